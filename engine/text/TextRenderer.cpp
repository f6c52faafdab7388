/*
 * Turns laid-out lines of text into cached textures of one graphics backend and draws them as
 * tinted quads. DrawText splits and places the text, then asks GetLine for each line, which
 * rasterizes only when the key is not in the cache. A caller holding a handle can use Find instead
 * and skip building the key. Each use stamps the entry with the frame counter, and EndFrame and
 * EvictOldest pick what to drop by that stamp. Whatever removes entries also raises the
 * generation, so old handles stop matching.
 */
#include "engine/text/TextRenderer.h"

#include <algorithm>
#include <vector>

#include "engine/text/Utf8.h"

namespace engine {

TextRenderer& TextRenderer::Instance() {
  static TextRenderer renderer;
  return renderer;
}

bool TextRenderer::BackendAlive() const {
  // Only the installed backend is known to be alive; a texture of any other is left to it.
  Graphics* g = Graphics::Current();
  return g && g == backend_ && g->serial() == backendSerial_;
}

void TextRenderer::Adopt(Graphics& graphics) {
  // The serial is compared as well as the address, since a new backend can be allocated where an
  // old one stood.
  if (backend_ == &graphics && backendSerial_ == graphics.serial()) return;
  // Ids of another backend mean nothing here; that backend frees its own textures.
  lines_.clear();
  ++generation_;
  backend_ = &graphics;
  backendSerial_ = graphics.serial();
}

const TextTexture* TextRenderer::Find(Graphics& graphics, const LineHandle& handle) {
  // Must come before the generation check: a change of backend empties the cache, and only the
  // raised generation shows that the handle's pointer is dead.
  Adopt(graphics);
  if (!handle.entry || handle.generation != generation_) return nullptr;
  // Entries of a node-based map stay put until erased, and every erase changes the generation.
  auto* e = static_cast<Entry*>(const_cast<void*>(handle.entry));
  e->lastUsed = frame_;
  return &e->tex;
}

// The returned reference, like the handle, holds only until its line leaves the cache, and a later
// GetLine may evict it.
const TextTexture& TextRenderer::GetLine(Graphics& graphics, Font& font, std::u32string_view line, int size,
                                         FontStyle style, LineHandle* handle) {
  static const TextTexture kEmpty;
  if (line.empty() || size < Font::kMinSize) return kEmpty;
  Adopt(graphics);
  std::string key;
  key.reserve(line.size() * 3 + 24);
  key += std::to_string(font.id());
  key += '/';
  key += std::to_string(size);
  key += '/';
  key += static_cast<char>('0' + static_cast<int>(style));
  key += '/';
  // The text goes last, so a slash inside it cannot be mistaken for a separator: font 7, size 24,
  // style 0 and "a/b" give "7/24/0/a/b".
  key += utf8::Encode(line);
  auto it = lines_.find(key);
  if (it != lines_.end()) {
    it->second.lastUsed = frame_;
    if (handle) *handle = {&it->second, generation_};
    return it->second.tex;
  }
  // Evict before inserting, or the new line could be among those dropped.
  if (lines_.size() >= kMaxLines) EvictOldest();
  ++rasterized_;
  Entry e;
  e.lastUsed = frame_;
  // A surface that keeps no pixels needs only the line's size.
  RasterLine raster =
      graphics.keepsTexturePixels() ? font.RasterizeLine(line, size, style) : font.MeasureLine(line, size, style);
  e.tex.advance = raster.advance;
  e.tex.ascent = raster.ascent;
  // A line without pixels is still cached, with texture 0 and its advance, so it is not rasterized
  // again.
  if (raster.width > 0 && raster.height > 0) {
    e.tex.texture = graphics.CreateTexture(raster.width, raster.height, raster.rgba);
    e.tex.size = {raster.width, raster.height};
  }
  Entry& stored = lines_.emplace(std::move(key), e).first->second;
  if (handle) *handle = {&stored, generation_};
  return stored.tex;
}

void TextRenderer::DrawText(Graphics& graphics, Font& font, std::string_view utf8Text, int size, FontStyle style,
                            const Color& color, glm::vec2 position, TextAnchor anchor, float scale) {
  std::vector<TextLine> lines = BreakLines(font, utf8::Decode(utf8Text), size, style, 0);
  const float lineHeight = static_cast<float>(font.LineHeight(size, style)) * scale;
  const float blockHeight = lineHeight * static_cast<float>(lines.size());
  const float hx = HorizontalFactor(anchor), vy = VerticalFactor(anchor);
  // Three lines of height 20 centred on y = 100 make a block of 60, so the first starts at 70.
  float top = position.y - blockHeight * vy;
  const float ascent = static_cast<float>(font.Ascent(size, style)) * scale;
  for (const TextLine& line : lines) {
    const TextTexture& t = GetLine(graphics, font, line.text, size, style);
    if (t.texture) {
      const float left = position.x - static_cast<float>(line.advance) * scale * hx;
      // Lines up the baselines: with a font ascent of 20, a texture ascent of 14 and scale 1, the
      // quad starts 6 below the line's top.
      const float y0 = top + ascent - static_cast<float>(t.ascent) * scale;
      const glm::vec2 sz = glm::vec2(t.size) * scale;
      const glm::vec2 quad[4] = {{left, y0}, {left + sz.x, y0}, {left + sz.x, y0 + sz.y}, {left, y0 + sz.y}};
      graphics.DrawTexture(t.texture, quad, color);
    }
    top += lineHeight;
  }
}

void TextRenderer::EndFrame(int idleFrames) {
  ++frame_;
  if (!backend_ || frame_ % 30 != 0) return;  // a sweep now and then is enough
  // A negative count would become a huge unsigned limit and nothing would expire.
  const uint64_t limit = static_cast<uint64_t>(std::max(idleFrames, 1));
  for (auto it = lines_.begin(); it != lines_.end();) {
    // Sweeps run on multiples of 30, so with a limit of 300 a line last used in frame 1 survives
    // frame 300 (age 299) and goes at 330.
    if (frame_ - it->second.lastUsed > limit) {
      ++generation_;
      if (it->second.tex.texture && BackendAlive()) backend_->DestroyTexture(it->second.tex.texture);
      it = lines_.erase(it);
    } else {
      ++it;
    }
  }
}

void TextRenderer::EvictOldest() {
  std::vector<std::pair<uint64_t, std::string>> order;
  order.reserve(lines_.size());
  for (auto& [key, e] : lines_) order.emplace_back(e.lastUsed, key);
  std::sort(order.begin(), order.end());
  // Dropping a quarter at once, 512 of 2048, spares the next misses another sort.
  const size_t drop = std::max<size_t>(1, order.size() / 4);
  ++generation_;
  for (size_t i = 0; i < drop; ++i) {
    auto it = lines_.find(order[i].second);
    if (it->second.tex.texture && BackendAlive()) backend_->DestroyTexture(it->second.tex.texture);
    lines_.erase(it);
  }
}

void TextRenderer::Clear() {
  for (auto& [key, e] : lines_)
    if (e.tex.texture && BackendAlive()) backend_->DestroyTexture(e.tex.texture);
  lines_.clear();
  ++generation_;
}

}  // namespace engine
