#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace engine {

/// Surface values of a collider, designer data. Two touching colliders mix them the usual way:
/// friction as the geometric mean, bounciness as the larger of the two.
struct PhysicsMaterial2D {
  float friction = 0.4f;
  float bounciness = 0.0f;

  /// Reads {"friction": f, "bounciness": b}; a missing member keeps its default, a bad one (not a
  /// number, negative, not finite) is logged under `what` and keeps its default.
  static PhysicsMaterial2D FromJson(const nlohmann::ordered_json& json, const std::string& what = "material");
};

}  // namespace engine
