/*
 * Breaks a string into lines, has them rasterised to textures and draws those as quads aligned in
 * the element's rectangle. Draw gets the lines from Lines, works out how many fit, then walks down
 * them from the top. The broken lines, the widest width and a texture handle per line are kept
 * between frames. The setters clear none of these; the line and width caches compare their inputs
 * when asked, so a new property that affects layout has to join those comparisons.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/text/TextRenderer.h"
#include "engine/text/Utf8.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDrawContext.h"

namespace engine {

Text::Text() : font_(Font::Default()) { SetColor(Color(0.196f, 0.196f, 0.196f, 1.0f)); }

void Text::SetOutline(const Color& c, float thickness) {
  effect_ = TextEffect::Outline;
  effectColor_ = c;
  effectDistance_ = {thickness, thickness};
}

void Text::SetShadow(const Color& c, glm::vec2 offset) {
  effect_ = TextEffect::Shadow;
  effectColor_ = c;
  effectDistance_ = offset;
}

// Null falls back to the default font, which lets the rest of the class use font_ without checking
// it.
void Text::SetFont(std::shared_ptr<Font> font) { font_ = font ? std::move(font) : Font::Default(); }

const std::vector<TextLine>& Text::Lines(float wrapWidth) const {
  // One layout is kept at a time, so asking for another wrap width replaces it and changes what an
  // earlier returned reference shows.
  if (linesText_ != text_ || linesFont_ != font_->id() || linesSize_ != fontSize_ || linesStyle_ != fontStyle_ ||
      linesWrap_ != wrapWidth) {
    lines_ = BreakLines(*font_, utf8::Decode(text_), fontSize_, fontStyle_, wrapWidth);
    linesText_ = text_;
    linesFont_ = font_->id();
    linesSize_ = fontSize_;
    linesStyle_ = fontStyle_;
    linesWrap_ = wrapWidth;
    // Handles belong to lines by index, and Draw compares only counts and raster size. Without
    // this, a new text with as many lines would show the old textures.
    lineTextures_.clear();
  }
  return lines_;
}

float Text::preferredWidth() const {
  // Rows that fit their texts ask every frame; the lines are broken again only for a change.
  if (widthSize_ == fontSize_ && widthFont_ == font_->id() && widthStyle_ == fontStyle_ && widthText_ == text_)
    return width_;
  // Breaks the lines here instead of through Lines, whose single entry would otherwise flip
  // between the wrapped and the unwrapped layout.
  float widest = 0;
  for (const TextLine& line : BreakLines(*font_, utf8::Decode(text_), fontSize_, fontStyle_, 0))
    widest = std::max(widest, static_cast<float>(line.advance));
  width_ = widest;
  widthText_ = text_;
  widthFont_ = font_->id();
  widthSize_ = fontSize_;
  widthStyle_ = fontStyle_;
  return widest;
}

float Text::preferredHeight() const {
  const float wrap = horizontalOverflow_ == HorizontalWrapMode::Wrap ? rectTransform()->rect().width : 0.0f;
  const size_t n = Lines(std::max(wrap, 0.0f)).size();
  // Counts the lines before any truncation: 3 lines of height 16 at a spacing of 1.5 give 72.
  return static_cast<float>(n) * static_cast<float>(font_->LineHeight(fontSize_, fontStyle_)) * lineSpacing_;
}

void Text::Draw(UIDrawContext& ctx) {
  if (text_.empty() || fontSize_ < Font::kMinSize) return;
  const Color c = DrawColor(ctx);
  if (c.a <= 0) return;
  const Rect r = rectTransform()->rect();
  // A wrap width of zero or less means the box cannot hold anything: no wrapping then.
  const float wrap = horizontalOverflow_ == HorizontalWrapMode::Wrap && r.width > 0 ? r.width : 0.0f;
  const std::vector<TextLine>& all = Lines(wrap);
  const float lineHeight = static_cast<float>(font_->LineHeight(fontSize_, fontStyle_)) * lineSpacing_;
  size_t count = all.size();
  if (verticalOverflow_ == VerticalWrapMode::Truncate && lineHeight > 0) {
    // The small addition absorbs float error, so a ratio of 2.9999 counts as 3 lines. The lower
    // limit of 1 keeps the first line even in a box that is too short.
    const float fit = std::max(1.0f, std::floor(r.height / lineHeight + 1e-3f));
    if (static_cast<float>(count) > fit) count = static_cast<size_t>(fit);
  }
  const float block = lineHeight * static_cast<float>(count);
  const float hf = HorizontalFactor(alignment_), vf = VerticalFactor(alignment_);
  // Y runs up, so the block starts at the upper edge and drops by its share of the spare height:
  // height 100, block 40 and a factor of 0.5 start it 30 lower. A block taller than the box makes
  // the spare negative and rises above the edge.
  float top = r.yMax() - (r.height - block) * vf;
  const float ascent = static_cast<float>(font_->Ascent(fontSize_, fontStyle_));

  // Rasterised at the size it shows on screen (world canvases are small in canvas units), then
  // drawn back at the layout size.
  const int rasterSize =
      std::clamp(static_cast<int>(std::lround(static_cast<float>(fontSize_) * ctx.canvasPixelScale())), Font::kMinSize,
                 Font::kMaxSize);
  // Converts texture pixels to layout units: size 14 rasterised at 28 gives 0.5. It uses the
  // clamped size, so reaching a font limit changes sharpness but not the size drawn.
  const float k = static_cast<float>(fontSize_) / static_cast<float>(rasterSize);
  // The effect's copies go first, so the text itself lies on top; they fade with the text.
  std::vector<glm::vec2> effectOffsets;
  const Color effectColor(effectColor_.r, effectColor_.g, effectColor_.b, effectColor_.a * c.a);
  if (effect_ == TextEffect::Shadow) {
    effectOffsets.push_back(effectDistance_);
  } else if (effect_ == TextEffect::Outline) {
    const glm::vec2 d = effectDistance_;
    effectOffsets = {{-d.x, 0}, {d.x, 0}, {0, -d.y}, {0, d.y}, {-d.x, -d.y}, {d.x, -d.y}, {-d.x, d.y}, {d.x, d.y}};
  }
  if (effectColor.a <= 0) effectOffsets.clear();
  TextRenderer& renderer = TextRenderer::Instance();
  // Each line is rasterised once; later frames find its texture through the handle kept here.
  if (lineTextures_.size() != all.size() || texturesSize_ != rasterSize) {
    // Textures made at another size would be drawn with the wrong factor, so their handles are
    // dropped and GetLine is asked again.
    lineTextures_.assign(all.size(), {});
    texturesSize_ = rasterSize;
  }
  for (size_t i = 0; i < count; ++i) {
    const TextLine& line = all[i];
    if (!line.text.empty()) {
      const TextTexture* found = renderer.Find(ctx.graphics(), lineTextures_[i]);
      const TextTexture& t =
          found ? *found
                : renderer.GetLine(ctx.graphics(), *font_, line.text, rasterSize, fontStyle_, &lineTextures_[i]);
      if (t.texture) {
        // The advance was measured at the layout size, so unlike the texture's size it is not
        // multiplied by k.
        const float left = r.xMin() + (r.width - static_cast<float>(line.advance)) * hf;
        const float baseline = top - ascent;
        const float texTop = baseline + static_cast<float>(t.ascent) * k;
        // The quad is given by its lower left corner, hence the texture's height taken off its
        // top.
        const Rect quad(left, texTop - static_cast<float>(t.size.y) * k, static_cast<float>(t.size.x) * k,
                        static_cast<float>(t.size.y) * k);
        for (glm::vec2 offset : effectOffsets) {
          const Rect moved(quad.x + offset.x, quad.y + offset.y, quad.width, quad.height);
          ctx.DrawTexture(t.texture, moved, {0, 0, 1, 1}, effectColor);
        }
        ctx.DrawTexture(t.texture, quad, {0, 0, 1, 1}, c);
      }
    }
    // Done for empty lines too, so a blank line keeps its space.
    top -= lineHeight;
  }
}

}  // namespace engine
