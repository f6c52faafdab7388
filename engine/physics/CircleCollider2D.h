#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

/// A circle; its world radius is `radius` times the larger of the object's |lossy scale| x, y.
class CircleCollider2D : public Collider2D {
 public:
  CircleCollider2D() = default;
  explicit CircleCollider2D(float radius) : radius_(radius) {}
  ENGINE_CLONEABLE(CircleCollider2D)

  /// The radius in the object's local units (before scale).
  float radius() const { return radius_; }
  void SetRadius(float radius);

 protected:
  void LocalGeometry(Geometry& out) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
