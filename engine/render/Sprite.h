#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Graphics.h"
#include "engine/render/Shape2D.h"

namespace engine {

/// A picture for sprite renderers and material textures: either an image (RGBA pixels, from a
/// PNG) or a procedural drawing made of coloured shapes. Centred on its object's origin; `size`
/// is its extent in world units at scale 1.
class Sprite {
 public:
  struct Part {
    Shape2D shape;
    Color color = Color::White();
  };

  std::string name;
  glm::vec2 size{1.0f};
  /// Procedural drawing, in world units around the centre; drawn in order.
  std::vector<Part> parts;
  /// Image pixels, RGBA8 rows from the top (empty for a procedural sprite).
  int pixelWidth = 0;
  int pixelHeight = 0;
  std::vector<uint8_t> pixels;
  /// Nine-slice borders of an image in pixels (left, bottom, right, top): a sliced image keeps
  /// these edges at their size and stretches only the middle, so rounded corners never distort.
  glm::vec4 border{0.0f};

  /// For a static procedural drawing of many parts: draw the parts once into a texture and then
  /// show that as one tinted quad. The texture is remade when the backend, the drawn size in
  /// pixels, the parts or `revision` change (bump it after editing parts in place).
  bool cacheAsTexture = false;
  uint32_t revision = 0;

  bool isImage() const { return !pixels.empty(); }
  /// The image uploaded to this backend (once per backend); 0 for a procedural sprite.
  TextureId Texture(Graphics& graphics) const;
  /// The parts drawn into a texture of `pixels` size on this backend (kept while nothing
  /// changes); 0 when the backend cannot draw into textures.
  TextureId CachedTexture(Graphics& graphics, glm::ivec2 pixels) const;
  /// The size of the texture a cached drawing shown `extent` pixels large is drawn into: one
  /// texel per pixel, each side at least 1 and at most 4096.
  static glm::ivec2 CachedSize(glm::vec2 extent);

 private:
  // Copies of a sprite make their own texture.
  struct Cache {
    uint64_t backend = 0;
    TextureId texture = 0;
    glm::ivec2 pixels{0};
    size_t partCount = 0;
    glm::vec2 size{0.0f};
    uint32_t revision = 0;
    Cache() = default;
    Cache(const Cache&) {}
    Cache& operator=(const Cache&) { return *this; }
    ~Cache();
  };
  // The image's upload; a copy (perhaps recoloured) uploads its own pixels.
  struct Upload {
    uint64_t backend = 0;
    TextureId texture = 0;
    Upload() = default;
    Upload(const Upload&) {}
    Upload& operator=(const Upload&) { return *this; }
  };
  mutable Upload upload_;
  mutable Cache cache_;
};

using SpriteRef = std::shared_ptr<const Sprite>;

}  // namespace engine
