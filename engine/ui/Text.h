#pragma once
#include <memory>
#include <string>

#include "engine/text/Font.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextRenderer.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };
/// A copy of the text drawn beneath it in another colour, for legibility over busy play:
/// a shadow offset by the distance, or an outline around every side.
enum class TextEffect { None, Shadow, Outline };

/// A label: UTF-8 text (Chinese included) in a font, size and style, aligned in its rectangle.
/// Lines break at newlines and, with Wrap, at the rectangle's width; with Truncate, lines that
/// do not fit below are left out (the first line always shows).
class Text : public Graphic {
 public:
  ENGINE_CLONEABLE(Text)
  Text();

  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  /// The font; never null (the default font when none was given).
  const std::shared_ptr<Font>& font() const { return font_; }
  void SetFont(std::shared_ptr<Font> font);
  int fontSize() const { return fontSize_; }
  void SetFontSize(int size) { fontSize_ = size; }
  FontStyle fontStyle() const { return fontStyle_; }
  void SetFontStyle(FontStyle style) { fontStyle_ = style; }
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor a) { alignment_ = a; }
  HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
  void SetHorizontalOverflow(HorizontalWrapMode m) { horizontalOverflow_ = m; }
  VerticalWrapMode verticalOverflow() const { return verticalOverflow_; }
  void SetVerticalOverflow(VerticalWrapMode m) { verticalOverflow_ = m; }
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float s) { lineSpacing_ = s; }

  TextEffect effect() const { return effect_; }
  void SetEffect(TextEffect e) { effect_ = e; }
  const Color& effectColor() const { return effectColor_; }
  void SetEffectColor(const Color& c) { effectColor_ = c; }
  /// Offset of the shadow (y up), or the outline's thickness on each axis; canvas units.
  glm::vec2 effectDistance() const { return effectDistance_; }
  void SetEffectDistance(glm::vec2 d) { effectDistance_ = d; }
  /// Shorthands: an outline (or shadow) of this colour and thickness.
  void SetOutline(const Color& c, float thickness);
  void SetShadow(const Color& c, glm::vec2 offset);

  /// Width of the widest line without wrapping (sum of glyph advances).
  float preferredWidth() const;
  /// Height of the lines as they wrap in the current rectangle.
  float preferredHeight() const;

  void Draw(UIDrawContext& ctx) override;

 private:
  /// Lines of the current text at a wrap width, kept until something they depend on changes.
  const std::vector<TextLine>& Lines(float wrapWidth) const;

  // The widest line's width, for the text, font, size and style it was measured at.
  mutable float width_ = 0;
  mutable std::string widthText_;
  mutable uint64_t widthFont_ = 0;
  mutable int widthSize_ = -1;
  mutable FontStyle widthStyle_ = FontStyle::Normal;

  mutable std::vector<TextLine> lines_;
  mutable std::string linesText_;
  mutable uint64_t linesFont_ = 0;
  mutable int linesSize_ = -1;
  mutable FontStyle linesStyle_ = FontStyle::Normal;
  mutable float linesWrap_ = -1;
  // The cached texture of each line at `texturesSize_` pixels; emptied when the lines change.
  mutable std::vector<TextRenderer::LineHandle> lineTextures_;
  int texturesSize_ = -1;

  std::string text_;
  std::shared_ptr<Font> font_;
  int fontSize_ = 14;
  FontStyle fontStyle_ = FontStyle::Normal;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
  float lineSpacing_ = 1.0f;
  TextEffect effect_ = TextEffect::None;
  Color effectColor_ = Color(0, 0, 0, 0.5f);
  glm::vec2 effectDistance_{1.0f, -1.0f};
};

}  // namespace engine
