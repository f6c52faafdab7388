/*
 * Turns drawing calls into entries of a list that lasts until the next BeginFrame, so a test can
 * read what a frame submitted. The fill, stroke, line and texture methods pack their arguments
 * into a Call and pass it to Record, which adds the clip state. Textures are only ids with a size,
 * kept across frames until destroyed.
 */
#include "engine/render/HeadlessGraphics.h"

namespace engine {

void HeadlessGraphics::BeginFrame(const Color& clear) {
  calls_.clear();
  clips_.clear();
  clear_ = clear;
}

void HeadlessGraphics::Record(Call c) {
  // Tells only that some clip was open, not whether the shape falls inside it.
  c.clipped = !clips_.empty();
  calls_.push_back(c);
}

void HeadlessGraphics::FillCircle(glm::vec2 center, float radius, const Color& color) {
  Record({Kind::Circle, center, {radius, 0}, color});
}

void HeadlessGraphics::StrokeCircle(glm::vec2 center, float radius, float width, const Color& color) {
  Record({Kind::CircleOutline, center, {radius, width}, color});
}

void HeadlessGraphics::FillPolygon(const std::vector<glm::vec2>& points, const Color& color) {
  // Only the first and last points are kept; an empty polygon records zeros and a pointCount of 0.
  Call c{Kind::Polygon, points.empty() ? glm::vec2(0) : points.front(), points.empty() ? glm::vec2(0) : points.back(),
         color};
  c.pointCount = points.size();
  Record(c);
}

void HeadlessGraphics::FillRect(glm::vec2 min, glm::vec2 max, const Color& color) {
  Record({Kind::Rect, min, max, color});
}

void HeadlessGraphics::DrawLine(glm::vec2 a, glm::vec2 b, float, const Color& color) {
  Record({Kind::Line, a, b, color});
}

void HeadlessGraphics::DrawTexture(TextureId texture, const glm::vec2 (&quad)[4], const Color& tint, glm::vec4) {
  Call c{Kind::Texture, quad[0], quad[2], tint};
  c.texture = texture;
  Record(c);
}

void HeadlessGraphics::PushClip(glm::vec2 min, glm::vec2 max) { clips_.push_back({min, max}); }
void HeadlessGraphics::PopClip() {
  // A pop without a matching push is ignored.
  if (!clips_.empty()) clips_.pop_back();
}

TextureId HeadlessGraphics::CreateTexture(int width, int height, const std::vector<uint8_t>&) {
  // Ids count up from 1 and are not reused after DestroyTexture, so 0 keeps meaning "none".
  TextureId id = next_++;
  textures_[id] = {width, height};
  return id;
}

TextureId HeadlessGraphics::RenderToTexture(int width, int height, const std::function<void(Graphics&)>&) {
  if (width <= 0 || height <= 0) return 0;
  ++textureRenders_;
  return CreateTexture(width, height, {});
}

void HeadlessGraphics::DestroyTexture(TextureId texture) { textures_.erase(texture); }

glm::ivec2 HeadlessGraphics::TextureSize(TextureId texture) const {
  auto it = textures_.find(texture);
  return it == textures_.end() ? glm::ivec2(0) : it->second;
}

}  // namespace engine
