#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/json/DataReader.h"
#include "engine/render/Shape2D.h"

namespace engine {

/// The one way designer data describes a flat shape, in the owner's own units:
///   { "shape": "circle" | "polygon" | "star" | "roundedRect" | "capsule" | "line",
///     "radius": 0.5, "sides": 6, "inner": 0.25, "rotation": 0, "offset": [0, 0], "size": [0.5, 0.5] }
/// A polygon is regular (`sides` corners on `radius`), a star has `sides` points with its inner
/// corners on `inner`, a rounded rectangle is `size` with corners of `radius`, a capsule and a
/// line run `size.x` long along `rotation` (a capsule `radius` thick, a line `size.y` wide).
struct ShapeDef {
  enum class Kind { Circle, Polygon, Star, RoundedRect, Capsule, Line };
  Kind kind = Kind::Circle;
  glm::vec2 offset{0.0f};
  float radius = 0.5f;
  /// Polygon sides or star points.
  int sides = 6;
  /// Star: the radius of the inner corners.
  float innerRadius = 0.25f;
  /// Degrees, counter-clockwise.
  float rotation = 0.0f;
  glm::vec2 size{0.5f, 0.5f};

  /// The same shape `factor` times as large.
  ShapeDef Scaled(float factor) const;
  /// The outline to draw, placed at `centre` plus the offset.
  Shape2D ToShape(glm::vec2 centre = {0.0f, 0.0f}) const;

  /// Reads the members above with `reader`; each bad member is logged and keeps its value.
  /// Returns false when "shape" names no kind (the kind then stays as it was).
  static bool Read(json::DataReader& reader, ShapeDef& out);

  static std::vector<glm::vec2> RegularPolygon(glm::vec2 centre, float radius, int sides, float rotationDeg);
  static std::vector<glm::vec2> Star(glm::vec2 centre, float outer, float inner, int points, float rotationDeg);
};

}  // namespace engine
