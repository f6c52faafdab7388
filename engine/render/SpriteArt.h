#pragma once
#include <string>

#include "engine/render/Sprite.h"

namespace engine {

/// Art drawn in code for the flat UI look, registered in the sprite library under its name.
namespace SpriteArt {

/// A white rounded rectangle image of `size` pixels with corners of `radius` pixels and soft
/// edges, sliced at its corners so one image makes panels and buttons of any size. With
/// `outline` > 0 only a ring of that width is drawn (frames and highlights).
SpriteRef RoundedRect(const std::string& name, int radius, int outline = 0, const Color& color = Color::White());
/// A white disc of `diameter` pixels with a soft edge.
SpriteRef Disc(const std::string& name, int diameter);
/// A white vertical gradient, opaque at the bottom and clear at the top (shades over play).
SpriteRef VerticalFade(const std::string& name, int height);

}  // namespace SpriteArt
}  // namespace engine
