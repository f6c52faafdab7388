#pragma once
#include "engine/render/Renderer.h"
#include "engine/render/ShapeGeometry.h"

namespace engine {

/// Draws one flat shape (circle, rounded rectangle, polygon, capsule or line) in the object's
/// local plane, in `color` tinted by the first material's "_Color".
class ShapeRenderer : public Renderer {
 public:
  ENGINE_CLONEABLE(ShapeRenderer)
  ShapeRenderer() = default;
  explicit ShapeRenderer(const Shape2D& s, const Color& c = Color::White()) : shape(s), color(c) {}

  Shape2D shape;
  Color color = Color::White();

  void Draw(const RenderContext& context) override;

 private:
  ShapeGeometry geometry_;
};

}  // namespace engine
