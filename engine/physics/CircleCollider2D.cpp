/*
 * Supplies a circle to Collider2D, which scales the local radius and builds the fixture.
 */
#include "engine/physics/CircleCollider2D.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine {

void CircleCollider2D::SetRadius(float radius) {
  // Zero is accepted; Rebuild then makes no fixture until the radius grows.
  if (!std::isfinite(radius) || radius < 0.0f) {
    Log::Warning("CircleCollider2D: radius must be a finite number >= 0; ignored");
    return;
  }
  if (radius == radius_) return;
  radius_ = radius;
  MarkShapeDirty();
}

void CircleCollider2D::LocalGeometry(Geometry& out) const {
  out.kind = Geometry::Kind::Circle;
  out.points.assign(1, offset());
  out.radius = radius_;
}

}  // namespace engine
