/*
 * Supplies a rectangle to Collider2D, which builds the fixture later from LocalGeometry.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine {

void BoxCollider2D::SetSize(const glm::vec2& size) {
  if (!std::isfinite(size.x) || !std::isfinite(size.y) || size.x < 0.0f || size.y < 0.0f) {
    Log::Warning("BoxCollider2D: size must be finite and >= 0; ignored");
    return;
  }
  if (size == size_) return;
  size_ = size;
  MarkShapeDirty();
}

void BoxCollider2D::LocalGeometry(Geometry& out) const {
  out.kind = Geometry::Kind::Polygon;
  glm::vec2 h = size_ * 0.5f;
  glm::vec2 o = offset();
  // Corners run round the rectangle; Collider2D::Rebuild relies on points 1 and 3 being the
  // neighbours of point 0.
  out.points = {o + glm::vec2(-h.x, -h.y), o + glm::vec2(h.x, -h.y), o + glm::vec2(h.x, h.y), o + glm::vec2(-h.x, h.y)};
  out.radius = 0.0f;
}

}  // namespace engine
