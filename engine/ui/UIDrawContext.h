#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Graphics.h"
#include "engine/render/Shape2D.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;
class RectTransform;

/// What a graphic draws with: shapes given in the element's own space (y up, relative to its
/// pivot) go through the element's transform and its canvas onto the drawing surface.
class UIDrawContext {
 public:
  UIDrawContext(Graphics& graphics, const Canvas* canvas);

  Graphics& graphics() const { return *graphics_; }
  const Canvas* canvas() const { return canvas_; }
  /// Opacity of the groups above the graphic being drawn.
  float alpha() const { return alpha_; }
  void SetAlpha(float a) { alpha_ = a; }
  /// Screen pixels per unit of the canvas root: text is rasterised at its size times this.
  float canvasPixelScale() const { return pixelScale_; }

  /// Makes `element` the one drawn next.
  void SetElement(const RectTransform& element);

  glm::vec2 ToScreen(glm::vec2 local) const;
  /// Drawing-surface point (y down).
  glm::vec2 ToSurface(glm::vec2 local) const;

  void FillRect(const Rect& local, const Color& color);
  void FillPolygon(const std::vector<glm::vec2>& local, const Color& color);
  /// The whole of `uv` of a texture over the local rectangle.
  void DrawTexture(TextureId texture, const Rect& local, glm::vec4 uv, const Color& color);
  /// Part of a picture laid over `local`: `part` is a sub-rectangle of [0, 1]^2 (y up) of the
  /// local rectangle, drawn with the matching part of `uv`.
  void DrawTexturePart(TextureId texture, const Rect& local, glm::vec4 uv, const Rect& part, const Color& color);
  /// A shape of a drawn (procedural) sprite: shape point p lands on local `origin + p * scale`.
  void DrawShape(const Shape2D& shape, glm::vec2 origin, glm::vec2 scale, const Color& color);

 private:
  /// A world offset as a screen offset, through a world canvas's projection.
  glm::vec2 Along(const glm::vec3& worldOffset) const;

  Graphics* graphics_;
  const Canvas* canvas_;
  float alpha_ = 1.0f;
  float pixelScale_ = 1.0f;
  // The element's own space onto the screen. Canvas projections are affine (orthographic), so an
  // origin and two axes, found once per element, map every point drawn.
  glm::vec2 origin_{0.0f};
  glm::vec2 axisX_{1.0f, 0.0f};
  glm::vec2 axisY_{0.0f, 1.0f};
  // A world canvas's projection: screen = screenOrigin_ + world axes times the offset from worldOrigin_.
  glm::vec3 worldOrigin_{0.0f};
  glm::vec2 screenOrigin_{0.0f};
  glm::vec2 worldX_{1.0f, 0.0f};
  glm::vec2 worldY_{0.0f, 1.0f};
  glm::vec2 worldZ_{0.0f};
};

}  // namespace engine
