/*
 * Draws a UI picture whole, cut into nine slices, or partly filled as a bar or pie. Draw settles
 * the colour and sprite, then calls DrawAt for the shadow, if there is one, and again for the
 * image. DrawAt chooses between slices, one rectangle, a polygon and strips, and DrawPart paints a
 * single piece. Fill shapes and parts live in the element's unit square, y up, and become canvas
 * units only when drawn. Static buffers are reused between calls, so drawing must stay on one
 * thread.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/render/SpriteLibrary.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDrawContext.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// Where a ray from the centre at this angle leaves the unit square: dividing by the larger
// component puts that one exactly 0.5 from the centre. At 45 degrees the result is (1, 1), at 0
// degrees (1, 0.5).
glm::vec2 SquarePoint(float radians) {
  const glm::vec2 d(std::cos(radians), std::sin(radians));
  const float t = 0.5f / std::max(std::abs(d.x), std::abs(d.y));
  return glm::vec2(0.5f) + d * t;
}

// Calls `fn(x0, x1)` for each x range of a horizontal line inside a simple polygon (even-odd).
// A pie is drawn as many such lines each frame: the crossings reuse one buffer.
template <typename Fn>
void ForEachSpan(const std::vector<glm::vec2>& poly, float y, Fn&& fn) {
  static std::vector<float> xs;
  xs.clear();
  const size_t n = poly.size();
  for (size_t i = 0; i < n; ++i) {
    const glm::vec2 a = poly[i], b = poly[(i + 1) % n];
    // One end counts at y and the other only above it, so a vertex lying on the line is not
    // counted twice. Horizontal edges never pass, which keeps the division from being by zero.
    if ((a.y <= y && b.y > y) || (b.y <= y && a.y > y)) xs.push_back(a.x + (y - a.y) / (b.y - a.y) * (b.x - a.x));
  }
  std::sort(xs.begin(), xs.end());
  for (size_t i = 0; i + 1 < xs.size(); i += 2)
    if (xs[i + 1] > xs[i]) fn(xs[i], xs[i + 1]);
}

}  // namespace

// NaN is the one value not equal to itself; clamp would let it through, so it becomes 0 here.
void Image::SetFillAmount(float amount) { fillAmount_ = amount == amount ? std::clamp(amount, 0.0f, 1.0f) : 0.0f; }

void Image::SetNativeSize() {
  if (activeSprite().empty()) return;
  SpriteRef sprite = SpriteLibrary::Find(activeSprite());
  if (!sprite) return;
  RectTransform* rt = rectTransform();
  rt->SetAnchorMax(rt->anchorMin());
  rt->SetSizeDelta(sprite->isImage() ? glm::vec2(sprite->pixelWidth, sprite->pixelHeight)
                                     : sprite->size * kPixelsPerUnit);
}

// Angles run counterclockwise from the right, so the start is -90 for Bottom and 90 for Top. A
// quarter clockwise from Top sweeps 90 degrees: the centre, (0.5, 1), the corner (1, 1) at offset
// 45, then (1, 0.5).
std::vector<glm::vec2> Image::RadialShape(float amount, Origin360 origin, bool clockwise) {
  std::vector<glm::vec2> shape;
  amount = std::clamp(amount, 0.0f, 1.0f);
  if (amount <= 0) return shape;
  static constexpr float kStartDegrees[] = {-90.0f, 0.0f, 90.0f, 180.0f};
  const float start = kStartDegrees[std::clamp(static_cast<int>(origin), 0, 3)];
  const float sweep = amount * 360.0f;
  const float dir = clockwise ? -1.0f : 1.0f;
  shape.push_back({0.5f, 0.5f});
  shape.push_back(SquarePoint((start)*kPi / 180.0f));
  // Corners strictly inside the sweep, in sweep order.
  std::vector<float> offsets;
  for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
    // Degrees from the start to the corner in the sweep's direction; adding 720 keeps fmod's input
    // positive, as fmod keeps the sign of its input.
    float off = std::fmod((corner - start) * dir + 720.0f, 360.0f);
    // A corner that falls on the first or last point of the outline is skipped, since that point
    // is added anyway.
    if (off > 1e-4f && off < sweep - 1e-4f) offsets.push_back(off);
  }
  std::sort(offsets.begin(), offsets.end());
  for (float off : offsets) shape.push_back(SquarePoint((start + dir * off) * kPi / 180.0f));
  shape.push_back(SquarePoint((start + dir * sweep) * kPi / 180.0f));
  return shape;
}

std::vector<glm::vec2> Image::FillShape() const {
  if (type_ != Type::Filled || fillAmount_ >= 1.0f) return {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const float f = fillAmount_;
  if (f <= 0) return {};
  switch (fillMethod_) {
    case FillMethod::Horizontal: {
      // Filling 0.25 from the right shows x from 0.75 to 1; an origin other than Right grows from
      // the left.
      const float x0 = fillOrigin_ == static_cast<int>(OriginHorizontal::Right) ? 1 - f : 0;
      return {{x0, 0}, {x0 + f, 0}, {x0 + f, 1}, {x0, 1}};
    }
    case FillMethod::Vertical: {
      const float y0 = fillOrigin_ == static_cast<int>(OriginVertical::Top) ? 1 - f : 0;
      return {{0, y0}, {1, y0}, {1, y0 + f}, {0, y0 + f}};
    }
    case FillMethod::Radial360:
      return RadialShape(f, static_cast<Origin360>(std::clamp(fillOrigin_, 0, 3)), fillClockwise_);
  }
  return {};
}

void Image::DrawPart(UIDrawContext& ctx, const Sprite* sprite, const Rect& r, const Rect& part, const Color& c) {
  if (!sprite) {
    ctx.FillRect(Rect(r.x + r.width * part.x, r.y + r.height * part.y, r.width * part.width, r.height * part.height),
                 c);
  } else if (sprite->isImage()) {
    if (TextureId tex = sprite->Texture(ctx.graphics())) ctx.DrawTexturePart(tex, r, {0, 0, 1, 1}, part, c);
  } else {
    // A drawing: its shapes stretched over the rectangle, clipped to the part shown.
    const bool whole = part.x <= 0 && part.y <= 0 && part.xMax() >= 1 && part.yMax() >= 1;
    if (!whole) {
      // The mapping to the surface may swap which corner is lower, so the clip takes the minimum
      // and maximum of both. The same `whole` flag guards the pop, keeping pushes and pops paired.
      const glm::vec2 a = ctx.ToSurface(r.min() + part.min() * r.size());
      const glm::vec2 b = ctx.ToSurface(r.min() + part.max() * r.size());
      ctx.graphics().PushClip(glm::min(a, b), glm::max(a, b));
    }
    // A sprite 2 units wide on a rectangle 100 wide is scaled by 50; a zero size keeps scale 1
    // rather than dividing by zero.
    const glm::vec2 scale(sprite->size.x != 0 ? r.width / sprite->size.x : 1.0f,
                          sprite->size.y != 0 ? r.height / sprite->size.y : 1.0f);
    for (const Sprite::Part& p : sprite->parts) ctx.DrawShape(p.shape, r.center(), scale, p.color * c);
    if (!whole) ctx.graphics().PopClip();
  }
}

std::vector<Image::Slice> Image::Slices(const Rect& r, glm::vec2 pixelSize, glm::vec4 border, float scale,
                                        bool center) {
  std::vector<Slice> out;
  Slices(r, pixelSize, border, scale, center, out);
  return out;
}

void Image::Slices(const Rect& r, glm::vec2 pixelSize, glm::vec4 border, float scale, bool center,
                   std::vector<Slice>& out) {
  out.clear();
  if (pixelSize.x <= 0 || pixelSize.y <= 0 || r.width <= 0 || r.height <= 0) return;
  border = glm::max(border, glm::vec4(0.0f));
  // Edges in canvas units; when the two edges of an axis outgrow the element they share it.
  float l = border.x * scale, b = border.y * scale, rr = border.z * scale, t = border.w * scale;
  // With borders of 20 and 20 on a width of 30, k is 0.75 and each edge becomes 15, leaving the
  // middle column empty.
  if (l + rr > r.width) {
    const float k = r.width / (l + rr);
    l *= k;
    rr *= k;
  }
  if (b + t > r.height) {
    const float k = r.height / (b + t);
    b *= k;
    t *= k;
  }
  const float xs[4] = {r.xMin(), r.xMin() + l, r.xMax() - rr, r.xMax()};
  const float ys[4] = {r.yMin(), r.yMin() + b, r.yMax() - t, r.yMax()};
  // Source edges come from the unscaled border: 20 of 100 pixels gives 0.2. A shrunken corner
  // therefore still shows its whole border, only smaller.
  const float us[4] = {0, border.x / pixelSize.x, 1 - border.z / pixelSize.x, 1};
  const float vs[4] = {0, border.y / pixelSize.y, 1 - border.w / pixelSize.y, 1};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      if (!center && i == 1 && j == 1) continue;
      if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
      out.push_back(
          {Rect::MinMax({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}), Rect::MinMax({us[i], vs[j]}, {us[i + 1], vs[j + 1]})});
    }
}

void Image::Draw(UIDrawContext& ctx) {
  RectTransform* rt = rectTransform();
  const Rect r = rt->rect();
  const Color c = DrawColor(ctx);
  if (c.a <= 0) return;
  const std::string& name = activeSprite();
  SpriteRef sprite = name.empty() ? nullptr : SpriteLibrary::Get(name);  // unknown: the fallback, logged once
  if (shadowColor_.a > 0) {
    // The shadow's alpha is multiplied by the image's, so both fade together: 0.4 under an image
    // at 0.5 draws at 0.2.
    const Color sc(shadowColor_.r, shadowColor_.g, shadowColor_.b, shadowColor_.a * c.a);
    DrawAt(ctx, Rect(r.x + shadowOffset_.x, r.y + shadowOffset_.y, r.width, r.height), sc, sprite.get());
  }
  DrawAt(ctx, r, c, sprite.get());
}

void Image::DrawAt(UIDrawContext& ctx, const Rect& r, const Color& c, const Sprite* sprite) {
  // A sliced image without a picture sprite falls through and is drawn whole, as a simple one is.
  if (type_ == Type::Sliced && sprite && sprite->isImage()) {
    const TextureId tex = sprite->Texture(ctx.graphics());
    if (!tex) return;
    const glm::vec2 px(static_cast<float>(sprite->pixelWidth), static_cast<float>(sprite->pixelHeight));
    static std::vector<Slice> slices;  // every sliced image, every frame: one buffer
    Slices(r, px, sprite->border, sliceScale_, fillCenter_, slices);
    for (const Slice& s : slices) {
      // The source part as uv (rows run top-down).
      const glm::vec4 uv(s.source.xMin(), 1 - s.source.yMax(), s.source.xMax(), 1 - s.source.yMin());
      ctx.DrawTexture(tex, s.local, uv, c);
    }
    return;
  }

  if (type_ != Type::Filled || fillAmount_ >= 1.0f) {
    DrawPart(ctx, sprite, r, Rect(0, 0, 1, 1), c);
    return;
  }
  const std::vector<glm::vec2> shape = FillShape();
  if (shape.empty()) return;
  // Bars rely on the corner order of FillShape: points 0 and 2 are the lower-left and upper-right
  // corners.
  if (fillMethod_ != FillMethod::Radial360) {
    DrawPart(ctx, sprite, r, Rect::MinMax(shape[0], shape[2]), c);
    return;
  }
  if (!sprite) {
    std::vector<glm::vec2> local;
    local.reserve(shape.size());
    for (glm::vec2 p : shape) local.push_back(r.min() + p * r.size());
    ctx.FillPolygon(local, c);
    return;
  }
  // A pie of a picture: thin horizontal strips, each an exact part of the picture, so it never
  // stretches; strips about two pixels high make the stair edge invisible.
  const float screenHeight = glm::length(ctx.ToScreen({0, r.yMax()}) - ctx.ToScreen({0, r.yMin()}));
  const int most = sprite->isImage() ? 256 : 96;
  // A pie 300 screen pixels high gets 150 strips for an image but 96 for a drawing, whose every
  // piece sets a clip and draws all the shapes again.
  const int strips = std::clamp(static_cast<int>(std::ceil(screenHeight / 2.0f)), 4, most);
  for (int j = 0; j < strips; ++j) {
    const float y0 = static_cast<float>(j) / static_cast<float>(strips);
    const float h = 1.0f / static_cast<float>(strips);
    // Each strip is cut where its middle line crosses the pie. A pie over half full can be crossed
    // in two separate spans, and each is drawn as its own part.
    ForEachSpan(shape, y0 + h * 0.5f,
                [&](float x0, float x1) { DrawPart(ctx, sprite, r, Rect(x0, y0, x1 - x0, h), c); });
  }
}

}  // namespace engine
