/*
 * Builds a material from JSON, starting from the defaults and overwriting just the members that
 * hold usable numbers, so the caller gets a complete material whatever the input.
 */
#include "engine/physics/PhysicsMaterial2D.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {

namespace {

void ReadNonNegative(const nlohmann::ordered_json& json, const char* key, float& out, const std::string& what) {
  auto it = json.find(key);
  if (it == json.end()) return;
  // The type is tested first because get<double>() throws on a value such as a string. On failure
  // `out` still holds the default.
  if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < 0.0) {
    Log::Warning("Physics " + what + ": \"" + key + "\" must be a number >= 0; keeping " + std::to_string(out));
    return;
  }
  out = it->get<float>();
}

}  // namespace

PhysicsMaterial2D PhysicsMaterial2D::FromJson(const nlohmann::ordered_json& json, const std::string& what) {
  PhysicsMaterial2D m;
  if (!json.is_object()) {
    Log::Warning("Physics " + what + ": not an object; using the default material");
    return m;
  }
  ReadNonNegative(json, "friction", m.friction, what);
  ReadNonNegative(json, "bounciness", m.bounciness, what);
  return m;
}

}  // namespace engine
