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

  bool isImage() const { return !pixels.empty(); }
  /// The image uploaded to this backend (once per backend); 0 for a procedural sprite.
  TextureId Texture(Graphics& graphics) const;

 private:
  mutable uint64_t uploadedTo_ = 0;
  mutable TextureId texture_ = 0;
};

using SpriteRef = std::shared_ptr<const Sprite>;

}  // namespace engine
