#include "Pet/PetTuning.h"

#include <cmath>
#include <functional>

#include "Tools/ResourceLoader.h"
#include "engine/core/Log.h"
#include "engine/json/Json.h"

namespace {

using engine::Json;

class Reader {
 public:
  Reader(const Json& json, std::string source) : json_(json), source_(std::move(source)) {}

  void Number(const char* name, float& out, float min) const {
    const Json* v = Member(name);
    if (!v) return;
    if (!v->is_number() || !std::isfinite(v->get<double>()) || v->get<double>() < min) {
      Bad(name, "is not a number of at least " + Trim(min));
      return;
    }
    out = v->get<float>();
  }
  void Count(const char* name, int& out, int min) const {
    const Json* v = Member(name);
    if (!v) return;
    if (!v->is_number_integer() || v->get<int64_t>() < min || v->get<int64_t>() > 1000) {
      Bad(name, "is not a whole number from " + std::to_string(min) + " to 1000");
      return;
    }
    out = v->get<int>();
  }
  void Point(const char* name, glm::vec2& out) const {
    const Json* v = Member(name);
    if (!v) return;
    if (!v->is_array() || v->size() != 2 || !(*v)[0].is_number() || !(*v)[1].is_number()) {
      Bad(name, "is not a pair of numbers");
      return;
    }
    out = {(*v)[0].get<float>(), (*v)[1].get<float>()};
  }

 private:
  const Json* Member(const char* name) const {
    if (!json_.is_object()) return nullptr;
    auto it = json_.find(name);
    return it == json_.end() || it->is_null() ? nullptr : &*it;
  }
  void Bad(const char* name, const std::string& why) const {
    engine::Log::Warning(source_ + "." + name + " " + why + "; the default is used");
  }
  static std::string Trim(float v) {
    std::string s = std::to_string(v);
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
  }

  const Json& json_;
  std::string source_;
};

void ReadAbility(const Json& json, const std::string& source, PetTuning::Ability& a) {
  Reader r(json, source);
  r.Number("coolDown", a.coolDown, 0.0f);
  r.Number("duration", a.duration, 0.0f);
  r.Number("wakeUpVfxTime", a.wakeUpVfxTime, 0.0f);
  r.Count("arrowsPerWave", a.arrowsPerWave, 0);
  r.Count("totalWaves", a.totalWaves, 0);
  r.Number("waveAngle", a.waveAngle, -360.0f);
  r.Number("arrowSpeed", a.arrowSpeed, 0.0f);
  r.Number("bossFireBallMultipler", a.bossFireBallMultipler, 0.0f);
  r.Number("initialRadius", a.initialRadius, 0.01f);
  r.Point("holePosition", a.holePosition);
  r.Number("maxHeight", a.maxHeight, 0.01f);
  r.Number("stickSpeed", a.stickSpeed, 0.01f);
  r.Number("stickMaxY", a.stickMaxY, -1000.0f);
}

}  // namespace

const PetTuning::Ability& PetTuning::For(std::string_view templateName) const {
  static const Ability defaults;
  auto it = abilities.find(templateName);
  return it == abilities.end() ? defaults : it->second;
}

PetTuning PetTuning::FromJsonText(const std::string& text, std::string_view source) {
  PetTuning tuning;
  Json json;
  try {
    json = Json::parse(text);
  } catch (const engine::JsonException&) {
    engine::Log::Error(std::string(source) + " is not valid JSON; the pets take their default settings");
    return tuning;
  }
  if (!json.is_object()) {
    engine::Log::Error(std::string(source) + " holds no object; the pets take their default settings");
    return tuning;
  }
  const std::string where(source);
  Reader r(json, where);
  r.Point("followOffset", tuning.followOffset);
  r.Number("followDuration", tuning.followDuration, 0.0f);
  r.Number("invincibleTime", tuning.invincibleTime, 0.0f);
  r.Number("safeZoneTopY", tuning.safeZoneTopY, -1000.0f);
  if (auto it = json.find("pets"); it != json.end() && it->is_object()) {
    for (auto pet = it->begin(); pet != it->end(); ++pet) {
      Ability a;
      ReadAbility(*pet, where + ".pets." + pet.key(), a);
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
