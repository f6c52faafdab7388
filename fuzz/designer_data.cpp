// Every designer-data loader over the same bytes, as they are and nested deep inside a file's
// first member: each logs what it cannot use and falls back; none throws, crashes or leaves a
// table that the game cannot play with.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Collectable/Gem/GemSettings.h"
#include "Database/DatabaseLoader.h"
#include "Database/Gameplay.h"
#include "Localization/LanguageSource.h"
#include "Pet/PetTuning.h"
#include "PowerUp/PowerUpSettings.h"
#include "Screens/UiStyle.h"
#include "Theme/ThemeLook.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteLibrary.h"

namespace {

void LoadAll(const std::string& text) {
  Gameplay gameplay = Gameplay::FromJsonText(text, "fuzz");
  if (gameplay.baseBulletsPerSecond() < 1 || gameplay.topColorValue() < 1) std::abort();
  if (gameplay.enemySizeCounts().size() < gameplay.enemySizeValues().size()) std::abort();
  if (GemSettings::FromJsonText(text, "fuzz").gems.empty()) std::abort();
  for (const PetDefinition& pet : DatabaseLoader::ParsePets(text, "fuzz")) {
    if (pet.ability1maxLevel < 1 || pet.ability2maxLevel < 1) std::abort();
  }
  DatabaseLoader::ParseCharacters(text, "fuzz");
  DatabaseLoader::ParseThemes(text, "fuzz");
  ThemeLook::ParseLooks(text, "fuzz");
  UiStyle::FromJsonText(text, "fuzz");
  PowerUpSettings::FromJsonText(text, "fuzz");
  PetTuning::FromJsonText(text, "fuzz");
  engine::SpriteLibrary::LoadJson(text);
  engine::SpriteLibrary::Clear();
  {
    engine::Engine engine;
    engine::GameObject* holder = engine.CreateObject("Languages");
    LanguageSource::LoadSourcesFromText(*holder, text, "fuzz");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  const std::string text(reinterpret_cast<const char*>(bytes), size);
  LoadAll(text);
  // The same bytes as the first member of a file, nested as deeply as the first byte says (up to
  // about 130,000 levels): far beyond what a short input reaches by itself.
  if (size > 0) {
    const size_t depth = static_cast<size_t>(bytes[0]) * 512 + 1;
    LoadAll("{\"a\":" + std::string(depth, '[') + text + std::string(depth, ']') + "}");
  }
  return 0;
}
