/*
 * Stores a validated chain of points and turns it into edge geometry. A list rejected by SetPoints
 * leaves the earlier chain in place.
 */
#include "engine/physics/EdgeCollider2D.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine {

EdgeCollider2D::EdgeCollider2D(std::vector<glm::vec2> points) { SetPoints(std::move(points)); }

void EdgeCollider2D::SetPoints(std::vector<glm::vec2> points) {
  if (points.size() < 2) {
    Log::Warning("EdgeCollider2D: needs at least two points; ignored");
    return;
  }
  for (const glm::vec2& p : points) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
      Log::Warning("EdgeCollider2D: points must be finite; ignored");
      return;
    }
  }
  // Reached only after both checks pass, so points_ is replaced whole and the shape is marked
  // dirty only on a real update.
  points_ = std::move(points);
  MarkShapeDirty();
}

void EdgeCollider2D::LocalGeometry(Geometry& out) const {
  out.kind = Geometry::Kind::Edges;
  out.points.resize(points_.size());
  glm::vec2 o = offset();
  for (size_t i = 0; i < points_.size(); ++i) out.points[i] = points_[i] + o;
  out.radius = 0.0f;
}

}  // namespace engine
