// Every designer-data loader over the same bytes: each logs what it cannot use and falls back;
// none throws, crashes or leaves a table that the game cannot play with.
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

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  const std::string text(reinterpret_cast<const char*>(bytes), size);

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
  return 0;
}
