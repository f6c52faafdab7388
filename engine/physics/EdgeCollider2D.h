#pragma once
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

/// A chain of line segments through `points` (local units, the offset added), solid from both
/// sides. Two edge colliders never touch each other.
class EdgeCollider2D : public Collider2D {
 public:
  EdgeCollider2D() = default;
  explicit EdgeCollider2D(std::vector<glm::vec2> points);
  ENGINE_CLONEABLE(EdgeCollider2D)

  const std::vector<glm::vec2>& points() const { return points_; }
  /// At least two finite points; anything else is logged and ignored.
  void SetPoints(std::vector<glm::vec2> points);
  int pointCount() const { return static_cast<int>(points_.size()); }
  int edgeCount() const { return points_.empty() ? 0 : pointCount() - 1; }

 protected:
  void LocalGeometry(Geometry& out) const override;

 private:
  std::vector<glm::vec2> points_{{-0.5f, 0.0f}, {0.5f, 0.0f}};
};

}  // namespace engine
