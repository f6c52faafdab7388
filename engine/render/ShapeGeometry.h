#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/Shape2D.h"

namespace engine {

/// A shape's outline in its own plane at one level of detail, with the triangles that fill it,
/// kept between frames: a renderer drawing the same shape at the same size builds it once.
/// The triangles stay valid under the frame's affine map, so only the points move each frame.
class ShapeGeometry {
 public:
  /// The outline of `shape` with `segments` of detail (rebuilt only when either changed).
  const std::vector<glm::vec2>& Outline(const Shape2D& shape, int segments);
  /// Indices into the last outline, three per triangle.
  const std::vector<int>& triangles() const { return triangles_; }
  /// Outline builds so far (to tell a kept outline from a rebuilt one).
  int builds() const { return builds_; }

 private:
  Shape2D shape_;
  int segments_ = -1;
  int builds_ = 0;
  std::vector<glm::vec2> outline_;
  std::vector<int> triangles_;
};

}  // namespace engine
