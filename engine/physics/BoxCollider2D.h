#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

/// A rectangle of `size` centred on the offset, turned and scaled with the object.
class BoxCollider2D : public Collider2D {
 public:
  BoxCollider2D() = default;
  explicit BoxCollider2D(const glm::vec2& size) : size_(size) {}
  ENGINE_CLONEABLE(BoxCollider2D)

  glm::vec2 size() const { return size_; }
  void SetSize(const glm::vec2& size);

 protected:
  void LocalGeometry(Geometry& out) const override;

 private:
  glm::vec2 size_{1.0f, 1.0f};
};

}  // namespace engine
