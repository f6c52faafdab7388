#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/render/ShapeGeometry.h"
#include "engine/render/Shapes.h"

namespace engine {
namespace {
// Far first, then by sorting order, then by creation.
bool DrawsBefore(const Renderer::DrawEntry& a, const Renderer::DrawEntry& b) {
  if (a.z != b.z) return a.z > b.z;
  if (a.order != b.order) return a.order < b.order;
  // Serials are unique, so no two entries tie and a stored key leads to a single place in the
  // list.
  return a.serial < b.serial;
}
std::vector<Renderer::DrawEntry>& Registry() {
  static std::vector<Renderer::DrawEntry> list;
  return list;
}
uint64_t NextSerial() {
  static uint64_t next = 0;
  return ++next;
}
}  // namespace

bool Frame2D::Uniform(float& scale) const {
  float lx = glm::length(ax), ly = glm::length(ay);
  scale = lx;
  // A collapsed x axis has no usable scale; returning early makes callers take the general path.
  if (lx < 1e-6f) return false;
  // Axes must match in length and be perpendicular, both within 0.1%; a mirrored frame still
  // passes.
  return std::fabs(lx - ly) <= 1e-3f * lx && std::fabs(glm::dot(ax, ay)) <= 1e-3f * lx * ly;
}

RenderContext::RenderContext(Graphics& graphics, const Camera& camera)
    : graphics_(graphics), camera_(camera), ppu_(camera.pixelsPerUnit()) {
  // Camera values are copied here, so a context does not follow a camera that moves later.
  camPos_ = camera.viewPosition();
  glm::quat q = camera.transform().rotation();
  right_ = q * glm::vec3(1, 0, 0);
  up_ = q * glm::vec3(0, 1, 0);
  screenHeight_ = static_cast<float>(Screen::height());
  halfScreen_ = glm::vec2(static_cast<float>(Screen::width()), screenHeight_) * 0.5f;
}

glm::vec2 RenderContext::ToGraphics(const glm::vec3& world) const {
  glm::vec3 d = world - camPos_;
  float sx = glm::dot(d, right_) * ppu_ + halfScreen_.x;
  float sy = glm::dot(d, up_) * ppu_ + halfScreen_.y;
  // World up is surface down: on a 1920 high surface, a point 100 pixels above the centre has sy
  // 1060 and lands at y 860.
  return {sx, screenHeight_ - sy};
}

glm::vec2 RenderContext::Direction(const glm::vec3& world) const {
  // A direction has no position, so the camera's place and the screen centre stay out; y is
  // flipped as in ToGraphics.
  return {glm::dot(world, right_) * ppu_, -glm::dot(world, up_) * ppu_};
}

Frame2D RenderContext::FrameOf(const Transform& transform) const {
  const glm::mat4& m = transform.localToWorldMatrix();
  Frame2D f;
  // Column 3 of the matrix is the object's position; columns 0 and 1 are its x and y axes with
  // scale included.
  f.origin = ToGraphics(glm::vec3(m[3]));
  f.ax = Direction(glm::vec3(m[0]));
  f.ay = Direction(glm::vec3(m[1]));
  return f;
}

void RenderContext::DrawShape(const Frame2D& f, const Shape2D& s, const Color& color, ShapeGeometry* geometry) const {
  DrawShape2D(graphics_, f, s, color, geometry);
}

void DrawShape2D(Graphics& graphics, const Frame2D& f, const Shape2D& s, const Color& color, ShapeGeometry* geometry) {
  if (color.a <= 0) return;
  float scale = 1.0f;
  bool uniform = f.Uniform(scale);
  // Reused between shapes, so drawing an outline allocates nothing once warmed up.
  static std::vector<glm::vec2> points;
  // The result refers to the shared buffer and holds only until the next call, so it must be
  // submitted at once.
  auto transformed = [&](const std::vector<glm::vec2>& pts) -> const std::vector<glm::vec2>& {
    points.resize(pts.size());
    for (size_t i = 0; i < pts.size(); ++i) points[i] = f.Apply(pts[i]);
    return points;
  };
  // An outline at `segments` of detail: kept in `geometry` when there is one, else made now.
  auto fill = [&](int segments, const auto& make) {
    if (geometry) {
      // Outline must run before triangles() is read, as the indices refer to the points it
      // returns.
      const std::vector<glm::vec2>& outline = geometry->Outline(s, segments);
      if (outline.size() >= 3) graphics.FillTriangles(transformed(outline), geometry->triangles(), color);
    } else {
      graphics.FillPolygon(transformed(make()), color);
    }
  };
  switch (s.kind) {
    case Shape2D::Kind::Circle:
      // A circle stays a circle only under a uniform frame; otherwise it is drawn as an outline
      // that can stretch into an ellipse.
      if (uniform) {
        graphics.FillCircle(f.Apply(s.center), std::fabs(s.radius) * scale, color);
      } else {
        float px = std::fabs(s.radius) * std::max(glm::length(f.ax), glm::length(f.ay));
        int seg = shapes::CircleSegments(px);
        fill(seg, [&] { return shapes::Circle(s.center, s.radius, seg); });
      }
      break;
    case Shape2D::Kind::RoundedRect: {
      float px = s.radius * std::max(glm::length(f.ax), glm::length(f.ay));
      // Detail grows with the square root of the radius in pixels: 100 gives 10 segments, and the
      // clamp holds it between 2 and 16.
      int seg = std::clamp(static_cast<int>(std::sqrt(std::max(px, 0.0f))), 2, 16);
      fill(seg, [&] { return shapes::RoundedRect(s.center, s.size, s.radius, seg); });
      break;
    }
    case Shape2D::Kind::Polygon:
      if (s.points.size() >= 3) fill(0, [&] { return s.points; });
      break;
    case Shape2D::Kind::Capsule: {
      float px = s.radius * std::max(glm::length(f.ax), glm::length(f.ay));
      int seg = std::clamp(static_cast<int>(std::sqrt(std::max(px, 0.0f)) * 2), 4, 32);
      fill(seg, [&] { return shapes::Capsule(s.a, s.b, s.radius, seg); });
      break;
    }
    case Shape2D::Kind::Line: {
      glm::vec2 a = f.Apply(s.a), b = f.Apply(s.b);
      // Width scales with the axis across the line.
      glm::vec2 d = s.b - s.a;
      // A line of no length has no normal, so local y stands in.
      glm::vec2 n = glm::length(d) > 1e-6f ? glm::normalize(glm::vec2(-d.y, d.x)) : glm::vec2(0, 1);
      // For ax (2, 0) and ay (0, 3), a line along x has the normal (0, 1), so its width is
      // tripled.
      float w = s.width * glm::length(f.ax * n.x + f.ay * n.y);
      graphics.DrawLine(a, b, w, color);
      break;
    }
  }
}

void RenderContext::DrawSprite(const Frame2D& frame, const Sprite& sprite, glm::vec2 size, const Color& tint,
                               bool flipX, bool flipY) const {
  Frame2D f = frame;
  if (flipX) f.ax = -f.ax;
  if (flipY) f.ay = -f.ay;
  if (sprite.isImage()) {
    TextureId tex = sprite.Texture(graphics_);
    if (!tex) return;
    glm::vec2 h = size * 0.5f;
    const glm::vec2 quad[4] = {f.Apply({-h.x, h.y}), f.Apply({h.x, h.y}), f.Apply({h.x, -h.y}), f.Apply({-h.x, -h.y})};
    graphics_.DrawTexture(tex, quad, tint);
    return;
  }
  // Procedural drawings are authored at the sprite's own size; stretch them to the asked size.
  glm::vec2 k(sprite.size.x != 0 ? size.x / sprite.size.x : 1.0f, sprite.size.y != 0 ? size.y / sprite.size.y : 1.0f);
  Frame2D g = f;
  g.ax *= k.x;
  g.ay *= k.y;
  if (sprite.cacheAsTexture && tint.a > 0) {
    // One texel per pixel of the surface, so the cached picture looks as the shapes drawn
    // directly would, and a small window keeps a small texture.
    glm::vec2 extent(glm::length(g.ax) * std::fabs(sprite.size.x), glm::length(g.ay) * std::fabs(sprite.size.y));
    extent *= graphics_.pixelScale();
    if (TextureId tex = sprite.CachedTexture(graphics_, Sprite::CachedSize(extent))) {
      glm::vec2 h = sprite.size * 0.5f;
      const glm::vec2 quad[4] = {g.Apply({-h.x, h.y}), g.Apply({h.x, h.y}), g.Apply({h.x, -h.y}),
                                 g.Apply({-h.x, -h.y})};
      graphics_.DrawTexture(tex, quad, tint);
      return;
    }
  }
  for (const Sprite::Part& part : sprite.parts) DrawShape(g, part.shape, part.color * tint);
}

Renderer::Renderer() : serial_(NextSerial()) {
  materials_.push_back(std::make_shared<Material>());
  owned_.push_back(true);
}

// The copy refers to the same materials but owns none, so its first material() call clones instead
// of editing the shared one. It takes a new serial and no registration from its source.
Renderer::Renderer(const Renderer& other)
    : Component(other),
      sortingOrder(other.sortingOrder),
      materials_(other.materials_),
      owned_(other.materials_.size(), false),
      serial_(NextSerial()) {}

Renderer::~Renderer() {
  // The list holds raw pointers, so an entry left behind would dangle.
  if (registered_) Unregister();
}

std::shared_ptr<Material> Renderer::material() {
  if (materials_.empty()) {
    materials_.push_back(std::make_shared<Material>());
    owned_.push_back(true);
  }
  if (!owned_[0]) {
    // An empty slot becomes a default material. Later calls return this same clone, so changes
    // made through it persist.
    materials_[0] = std::make_shared<Material>(materials_[0] ? *materials_[0] : Material());
    owned_[0] = true;
  }
  return materials_[0];
}

const std::vector<std::shared_ptr<Material>>& Renderer::materials() {
  for (size_t i = 0; i < materials_.size(); ++i) {
    if (owned_[i]) continue;
    materials_[i] = std::make_shared<Material>(materials_[i] ? *materials_[i] : Material());
    owned_[i] = true;
  }
  return materials_;
}

std::shared_ptr<Material> Renderer::sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  if (materials_.empty()) {
    materials_.push_back(std::move(material));
    owned_.push_back(false);
  } else {
    materials_[0] = std::move(material);
    // Marked as not owned, so a later material() call clones it and leaves the caller's object
    // unchanged.
    owned_[0] = false;
  }
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
  materials_ = std::move(materials);
  owned_.assign(materials_.size(), false);
}

Color Renderer::MaterialColor(int slot) const {
  if (slot < 0 || slot >= static_cast<int>(materials_.size()) || !materials_[static_cast<size_t>(slot)])
    return Color::White();
  return materials_[static_cast<size_t>(slot)]->color();
}

Renderer::DrawEntry Renderer::Key() { return {transform().position().z, sortingOrder, serial_, this}; }

void Renderer::OnEnable() {
  if (registered_) return;
  auto& r = Registry();
  const DrawEntry key = Key();
  // Works because the list is always sorted by its stored keys, even when objects have moved
  // since.
  r.insert(std::upper_bound(r.begin(), r.end(), key, DrawsBefore), key);
  // Remembers the key as stored in the list; Unregister searches by it, since the current position
  // may differ.
  listed_ = key;
  registered_ = true;
}

void Renderer::OnDisable() {
  if (!registered_) return;
  Unregister();
  registered_ = false;
}

void Renderer::Unregister() {
  auto& r = Registry();
  auto it = std::lower_bound(r.begin(), r.end(), listed_, DrawsBefore);
  // The binary search normally lands on this entry; a full scan by pointer is the fallback.
  if (it == r.end() || it->renderer != this)
    it = std::find_if(r.begin(), r.end(), [&](const DrawEntry& e) { return e.renderer == this; });
  if (it != r.end()) r.erase(it);
}

// Returns the live list, not a copy: enabling or disabling a renderer while iterating changes it
// underfoot.
const std::vector<Renderer::DrawEntry>& Renderer::InDrawOrder() {
  auto& r = Registry();
  size_t changed = 0;
  for (DrawEntry& e : r) {
    const float z = e.renderer->transform().position().z;
    const int order = e.renderer->sortingOrder;
    if (z != e.z || order != e.order) {
      e.z = z;
      e.order = order;
      // Both copies of the key must change together, or Unregister would search in the wrong
      // place.
      e.renderer->listed_ = e;
      ++changed;
    }
  }
  // Many moved keys get a full sort; up to 16 are handled by the insertion pass.
  if (changed > 16) {
    std::sort(r.begin(), r.end(), DrawsBefore);
  } else if (changed > 0) {
    // A few moved keys: an insertion pass costs little more than a look over the sorted list.
    for (size_t i = 1; i < r.size(); ++i) {
      if (!DrawsBefore(r[i], r[i - 1])) continue;
      DrawEntry moving = r[i];
      size_t j = i;
      // Shifts later-drawn entries up until the moved one fits: for z 9, 5, 7 the 5 moves up and 7
      // takes its place.
      for (; j > 0 && DrawsBefore(moving, r[j - 1]); --j) r[j] = r[j - 1];
      r[j] = moving;
    }
  }
  return r;
}

}  // namespace engine
