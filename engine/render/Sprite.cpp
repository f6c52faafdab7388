#include "engine/render/Sprite.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"

namespace engine {

TextureId Sprite::Texture(Graphics& graphics) const {
  if (!isImage()) return 0;
  if (upload_.backend != graphics.serial()) {
    upload_.backend = graphics.serial();
    upload_.texture = graphics.CreateTexture(pixelWidth, pixelHeight, pixels);
  }
  return upload_.texture;
}

TextureId Sprite::CachedTexture(Graphics& graphics, glm::ivec2 px) const {
  Cache& c = cache_;
  if (c.backend == graphics.serial() && c.pixels == px && c.partCount == parts.size() && c.size == size &&
      c.revision == revision)
    return c.texture;
  // The old texture must go back to its own backend, which is looked up by serial; if none is
  // found, nothing is freed.
  if (c.texture)
    if (Graphics* old = Graphics::FindLive(c.backend)) old->DestroyTexture(c.texture);
  c.backend = graphics.serial();
  c.pixels = px;
  c.partCount = parts.size();
  c.size = size;
  c.revision = revision;
  // The sprite's extent fills the texture; y points down in it.
  Frame2D frame;
  frame.origin = glm::vec2(px) * 0.5f;
  // Pixels per world unit: a width of 2 on 100 pixels gives 50. A zero size uses 1 to avoid
  // dividing by zero.
  frame.ax = {size.x != 0 ? static_cast<float>(px.x) / size.x : 1.0f, 0.0f};
  frame.ay = {0.0f, size.y != 0 ? -static_cast<float>(px.y) / size.y : -1.0f};
  c.texture = graphics.RenderToTexture(px.x, px.y, [&](Graphics& g) {
    for (const Part& part : parts) DrawShape2D(g, frame, part.shape, part.color);
  });
  return c.texture;
}

glm::ivec2 Sprite::CachedSize(glm::vec2 extent) {
  constexpr float kMaxPixels = 4096.0f;
  return {static_cast<int>(std::lround(std::clamp(extent.x, 1.0f, kMaxPixels))),
          static_cast<int>(std::lround(std::clamp(extent.y, 1.0f, kMaxPixels)))};
}

Sprite::Cache::~Cache() {
  if (texture)
    if (Graphics* g = Graphics::FindLive(backend)) g->DestroyTexture(texture);
}

}  // namespace engine
