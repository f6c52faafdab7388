/*
 * Turns the pet settings text into a PetTuning, starting from the defaults and overwriting what
 * the text supplies. LoadAsset fetches the text and FromJsonText parses it, handing each entry
 * under "pets" to ReadAbility. Each failure on the way, such as an absent asset or text that does
 * not parse, ends in usable default settings, so callers need no error path.
 */
#include "Pet/PetTuning.h"

#include <optional>

#include "Tools/ResourceLoader.h"
#include "engine/core/Log.h"
#include "engine/json/DataReader.h"

namespace {

using engine::Json;
using engine::json::DataReader;

void ReadAbility(DataReader r, PetTuning::Ability& a) {
  r.Number("coolDown", a.coolDown, 0.0);
  r.Number("duration", a.duration, 0.0);
  r.Number("wakeUpVfxTime", a.wakeUpVfxTime, 0.0);
  r.Integer("arrowsPerWave", a.arrowsPerWave, 0, 1000);
  r.Integer("totalWaves", a.totalWaves, 0, 1000);
  r.Number("waveAngle", a.waveAngle, -360.0);
  r.Number("arrowSpeed", a.arrowSpeed, 0.0);
  r.Number("bossFireBallMultipler", a.bossFireBallMultipler, 0.0);
  r.Number("initialRadius", a.initialRadius, 0.01);
  r.Pair("holePosition", a.holePosition.x, a.holePosition.y);
  r.Number("maxHeight", a.maxHeight, 0.01);
  r.Number("stickSpeed", a.stickSpeed, 0.01);
  r.Number("stickMaxY", a.stickMaxY, -1000.0);
}

}  // namespace

const PetTuning::Ability& PetTuning::For(std::string_view templateName) const {
  // Static, so the returned reference stays valid after the call. A reference to a named entry
  // lives only as long as this tuning and its map entry.
  static const Ability defaults;
  auto it = abilities.find(templateName);
  return it == abilities.end() ? defaults : it->second;
}

PetTuning PetTuning::FromJsonText(const std::string& text, std::string_view source) {
  PetTuning tuning;
  std::optional<Json> parsed = engine::json::ParseDataText(text, source, "the pets take their default settings");
  if (!parsed) return tuning;
  const Json& json = *parsed;
  if (!json.is_object()) {
    engine::Log::Error(std::string(source) + " holds no object; the pets take their default settings");
    return tuning;
  }
  const std::string where(source);
  DataReader r(json, where);
  r.Pair("followOffset", tuning.followOffset.x, tuning.followOffset.y);
  r.Number("followDuration", tuning.followDuration, 0.0);
  r.Number("invincibleTime", tuning.invincibleTime, 0.0);
  r.Number("safeZoneTopY", tuning.safeZoneTopY, -1000.0);
  // A missing "pets" member is accepted silently; one of another type is reported below.
  if (auto it = json.find("pets"); it != json.end() && it->is_object()) {
    for (auto pet = it->begin(); pet != it->end(); ++pet) {
      // A fresh Ability for each pet, so a member left out falls back to its default and not to
      // the previous pet's value.
      Ability a;
      ReadAbility(r.Member(*pet, "pets." + pet.key()), a);
      tuning.abilities[pet.key()] = a;
    }
  } else if (it != json.end()) {
    engine::Log::Warning(where + ".pets is not an object; every pet takes its default settings");
  }
  return tuning;
}

PetTuning PetTuning::LoadAsset() {
  const char* name = "pet_abilities.json";
  std::optional<std::string> text = ResourceLoader::LoadText(name);
  if (!text) return PetTuning();
  return FromJsonText(*text, name);
}
