#include "engine/render/Sprite.h"

namespace engine {

TextureId Sprite::Texture(Graphics& graphics) const {
  if (!isImage()) return 0;
  if (uploadedTo_ != graphics.serial()) {
    uploadedTo_ = graphics.serial();
    texture_ = graphics.CreateTexture(pixelWidth, pixelHeight, pixels);
  }
  return texture_;
}

}  // namespace engine
