#include "engine/render/SpriteArt.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/render/SpriteLibrary.h"

namespace engine::SpriteArt {
namespace {

// Coverage of a pixel by a shape given its signed distance (negative inside), over one pixel.
float Coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

// Signed distance from a point to a rounded box centred at c with half size h and radius r.
float RoundedBoxDistance(glm::vec2 p, glm::vec2 c, glm::vec2 h, float r) {
  const glm::vec2 q = glm::abs(p - c) - (h - glm::vec2(r));
  return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

std::shared_ptr<Sprite> WhiteImage(const std::string& name, int width, int height) {
  auto s = std::make_shared<Sprite>();
  s->name = name;
  s->pixelWidth = width;
  s->pixelHeight = height;
  s->pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 255);
  s->size = {static_cast<float>(width) / 100.0f, static_cast<float>(height) / 100.0f};
  return s;
}

void SetAlpha(Sprite& s, int x, int y, float a) {
  s.pixels[(static_cast<size_t>(y) * static_cast<size_t>(s.pixelWidth) + static_cast<size_t>(x)) * 4 + 3] =
      static_cast<uint8_t>(std::lround(std::clamp(a, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

SpriteRef RoundedRect(const std::string& name, int radius, int outline, const Color& color) {
  radius = std::clamp(radius, 1, 256);
  // Two corners and a few pixels of middle to stretch.
  const int side = 2 * radius + 4;
  auto s = WhiteImage(name, side, side);
  const glm::vec2 c(side * 0.5f), h(side * 0.5f);
  const float r = static_cast<float>(radius);
  // The box is symmetric about both middles (and the side even), so one quarter is worked out
  // and mirrored: the distances of mirrored pixel centres are the same to the bit.
  const int half = side / 2;
  for (int y = 0; y < half; ++y)
    for (int x = 0; x < half; ++x) {
      const glm::vec2 p(x + 0.5f, y + 0.5f);
      const float d = RoundedBoxDistance(p, c, h, r);
      float a = Coverage(d);
      if (outline > 0) a = std::min(a, Coverage(-d - static_cast<float>(outline)));
      for (const int my : {y, side - 1 - y})
        for (const int mx : {x, side - 1 - x}) SetAlpha(*s, mx, my, a);
    }
  const auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  const uint8_t red = byte(color.r), green = byte(color.g), blue = byte(color.b);
  for (size_t i = 0; i + 3 < s->pixels.size(); i += 4) {
    s->pixels[i] = red;
    s->pixels[i + 1] = green;
    s->pixels[i + 2] = blue;
  }
  const float b = r + 1.0f;
  s->border = {b, b, b, b};
  SpriteLibrary::Register(s);
  return s;
}

SpriteRef Disc(const std::string& name, int diameter) {
  diameter = std::clamp(diameter, 2, 1024);
  auto s = WhiteImage(name, diameter, diameter);
  const float r = diameter * 0.5f;
  for (int y = 0; y < diameter; ++y)
    for (int x = 0; x < diameter; ++x)
      SetAlpha(*s, x, y, Coverage(glm::length(glm::vec2(x + 0.5f, y + 0.5f) - glm::vec2(r)) - r));
  SpriteLibrary::Register(s);
  return s;
}

SpriteRef VerticalFade(const std::string& name, int height) {
  height = std::clamp(height, 2, 1024);
  auto s = WhiteImage(name, 4, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < 4; ++x) SetAlpha(*s, x, y, static_cast<float>(y) / static_cast<float>(height - 1));
  SpriteLibrary::Register(s);
  return s;
}

}  // namespace engine::SpriteArt
