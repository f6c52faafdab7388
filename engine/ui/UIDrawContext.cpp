/*
 * Carries rectangles, polygons and textures from an element's local space to the render surface
 * and passes them to Graphics. The constructor measures once how the canvas lies on screen.
 * SetElement then reduces an element's matrix to a screen origin and two axes, and the drawing
 * calls use whichever element was set last. Outside overlay mode the projection is treated as
 * linear around the canvas origin, so single points need no projection of their own.
 */
#include "engine/ui/UIDrawContext.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/render/Shapes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

bool Near(float a, float b) { return std::abs(a - b) < 1e-3f; }

}  // namespace

UIDrawContext::UIDrawContext(Graphics& graphics, const Canvas* canvas) : graphics_(&graphics), canvas_(canvas) {
  if (canvas) {
    const glm::mat4& m = canvas->transform().localToWorldMatrix();
    glm::vec2 x(m[0]), y(m[1]);  // a screen canvas's world x and y are screen pixels
    if (canvas->renderMode() != RenderMode::ScreenSpaceOverlay) {
      // The world onto the screen near the canvas, found once for all its elements.
      worldOrigin_ = glm::vec3(m[3]);
      screenOrigin_ = canvas->WorldToScreenPoint(worldOrigin_);
      // Each difference is how far the screen point moves for one world unit along that axis.
      // Under perspective it is exact only near the canvas origin.
      worldX_ = canvas->WorldToScreenPoint(worldOrigin_ + glm::vec3(1, 0, 0)) - screenOrigin_;
      worldY_ = canvas->WorldToScreenPoint(worldOrigin_ + glm::vec3(0, 1, 0)) - screenOrigin_;
      worldZ_ = canvas->WorldToScreenPoint(worldOrigin_ + glm::vec3(0, 0, 1)) - screenOrigin_;
      x = Along(glm::vec3(m[0]));
      y = Along(glm::vec3(m[1]));
    }
    // The longer axis decides, so content rasterised at this scale has enough pixels in both
    // directions. A collapsed or non-finite scale falls back to 1, which keeps it usable as a
    // factor.
    const float s = std::max(glm::length(x), glm::length(y));
    pixelScale_ = std::isfinite(s) && s > 1e-4f ? s : 1.0f;
  }
}

// Takes a displacement, not a position: no origin is added, so callers subtract worldOrigin_ from
// points first.
glm::vec2 UIDrawContext::Along(const glm::vec3& d) const { return worldX_ * d.x + worldY_ * d.y + worldZ_ * d.z; }

void UIDrawContext::SetElement(const RectTransform& element) {
  const glm::mat4& m = element.transform().localToWorldMatrix();
  if (!canvas_ || canvas_->renderMode() == RenderMode::ScreenSpaceOverlay) {
    // World x and y are screen pixels here.
    origin_ = glm::vec2(m[3]);
    axisX_ = glm::vec2(m[0]);
    axisY_ = glm::vec2(m[1]);
    return;
  }
  origin_ = screenOrigin_ + Along(glm::vec3(m[3]) - worldOrigin_);
  axisX_ = Along(glm::vec3(m[0]));
  axisY_ = Along(glm::vec3(m[1]));
}

// With origin (200, 100) and axes (2, 0) and (0, 2), local (10, 5) lands on (220, 110).
glm::vec2 UIDrawContext::ToScreen(glm::vec2 local) const { return (axisX_ * local.x + axisY_ * local.y) + origin_; }

glm::vec2 UIDrawContext::ToSurface(glm::vec2 local) const {
  const glm::vec2 s = ToScreen(local);
  // Screen y runs up and surface y runs down: at a height of 600, y 110 becomes 490.
  return {s.x, static_cast<float>(Screen::height()) - s.y};
}

void UIDrawContext::FillRect(const Rect& r, const Color& color) {
  const glm::vec2 tl = ToSurface({r.xMin(), r.yMax()}), tr = ToSurface({r.xMax(), r.yMax()});
  const glm::vec2 br = ToSurface({r.xMax(), r.yMin()}), bl = ToSurface({r.xMin(), r.yMin()});
  // The rectangle still has level sides after no turn or a half turn (upright) or a quarter turn
  // (turned); other angles need the polygon.
  const bool upright = Near(tl.y, tr.y) && Near(bl.y, br.y) && Near(tl.x, bl.x) && Near(tr.x, br.x);
  const bool turned = Near(tl.x, tr.x) && Near(bl.x, br.x) && Near(tl.y, bl.y) && Near(tr.y, br.y);
  if (upright || turned) {
    // A turn or a mirrored scale can swap the corners, so the smaller and larger coordinates are
    // sorted out again.
    graphics_->FillRect(glm::min(tl, br), glm::max(tl, br), color);
  } else {
    graphics_->FillPolygon({tl, tr, br, bl}, color);
  }
}

void UIDrawContext::FillPolygon(const std::vector<glm::vec2>& local, const Color& color) {
  std::vector<glm::vec2> pts;
  pts.reserve(local.size());
  for (glm::vec2 p : local) pts.push_back(ToSurface(p));
  graphics_->FillPolygon(pts, color);
}

void UIDrawContext::DrawTexture(TextureId texture, const Rect& r, glm::vec4 uv, const Color& color) {
  const glm::vec2 quad[4] = {ToSurface({r.xMin(), r.yMax()}), ToSurface({r.xMax(), r.yMax()}),
                             ToSurface({r.xMax(), r.yMin()}), ToSurface({r.xMin(), r.yMin()})};
  graphics_->DrawTexture(texture, quad, color, uv);
}

void UIDrawContext::DrawTexturePart(TextureId texture, const Rect& local, glm::vec4 uv, const Rect& part,
                                    const Color& color) {
  // The part is in fractions of the rectangle. Rectangle and uv are cropped alike, so the image is
  // cut and not squeezed.
  const Rect sub(local.x + local.width * part.x, local.y + local.height * part.y, local.width * part.width,
                 local.height * part.height);
  // uv rows run top-down while the part runs bottom-up.
  auto u = [&](float fx) { return uv.x + (uv.z - uv.x) * fx; };
  auto v = [&](float fy) { return uv.w - (uv.w - uv.y) * fy; };
  // For a full uv of 0 to 1 and the bottom half as part, v runs from 0.5 at the top to 1 at the
  // bottom.
  const glm::vec4 subUv(u(part.xMin()), v(part.yMax()), u(part.xMax()), v(part.yMin()));
  DrawTexture(texture, sub, subUv, color);
}

void UIDrawContext::DrawShape(const Shape2D& s, glm::vec2 origin, glm::vec2 scale, const Color& color) {
  if (color.a <= 0) return;
  auto map = [&](glm::vec2 p) { return origin + p * scale; };
  // Outline detail follows the size on screen.
  const float pixels = std::max(glm::length(ToScreen(map({1, 0})) - ToScreen(map({0, 0}))),
                                glm::length(ToScreen(map({0, 1})) - ToScreen(map({0, 0}))));
  // Takes the points by value, so converting them in place leaves a polygon's stored points alone.
  auto fill = [&](std::vector<glm::vec2> pts) {
    for (auto& p : pts) p = ToSurface(map(p));
    graphics_->FillPolygon(pts, color);
  };
  switch (s.kind) {
    case Shape2D::Kind::Circle:
      fill(shapes::Circle(s.center, s.radius, shapes::CircleSegments(std::abs(s.radius) * pixels)));
      break;
    case Shape2D::Kind::RoundedRect: {
      // The square root adds detail slowly: a corner radius of 64 pixels gets 8 segments, and 400
      // would get 20 but stops at 16.
      const int seg = std::clamp(static_cast<int>(std::sqrt(std::max(s.radius * pixels, 0.0f))), 2, 16);
      fill(shapes::RoundedRect(s.center, s.size, s.radius, seg));
      break;
    }
    case Shape2D::Kind::Polygon:
      // Fewer than three points enclose no area.
      if (s.points.size() >= 3) fill(s.points);
      break;
    case Shape2D::Kind::Capsule: {
      // Twice the rounded rectangle's count: a radius of 64 pixels gives 16.
      const int seg = std::clamp(static_cast<int>(std::sqrt(std::max(s.radius * pixels, 0.0f)) * 2), 4, 32);
      fill(shapes::Capsule(s.a, s.b, s.radius, seg));
      break;
    }
    case Shape2D::Kind::Line:
      fill(shapes::ThickLine(s.a, s.b, s.width));
      break;
  }
}

}  // namespace engine
