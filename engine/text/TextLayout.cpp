#include "engine/text/TextLayout.h"

namespace engine {
namespace {

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// Ideographs, kana, hangul and full-width forms: a line may break before or after each.
bool BreaksAnywhere(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

void TrimTrailingSpaces(TextLine& line, Font& font, int size, FontStyle style) {
  while (!line.text.empty() && IsSpace(line.text.back())) {
    line.advance -= font.GetAdvance(line.text.back(), size, style);
    line.text.pop_back();
  }
}

}  // namespace

float HorizontalFactor(TextAnchor anchor) {
  switch (static_cast<int>(anchor) % 3) {
    case 0:
      return 0.0f;
    case 1:
      return 0.5f;
    default:
      return 1.0f;
  }
}

float VerticalFactor(TextAnchor anchor) {
  switch (static_cast<int>(anchor) / 3) {
    case 0:
      return 0.0f;
    case 1:
      return 0.5f;
    default:
      return 1.0f;
  }
}

std::vector<TextLine> BreakLines(Font& font, std::u32string_view text, int size, FontStyle style, float wrapWidth) {
  std::vector<TextLine> lines;
  TextLine line;
  // Index in line.text after which the line may break, and the advance up to there.
  size_t breakAt = std::u32string::npos;
  for (size_t i = 0; i < text.size(); ++i) {
    const char32_t c = text[i];
    if (c == U'\r') continue;
    if (c == U'\n') {
      lines.push_back(std::move(line));
      line = {};
      breakAt = std::u32string::npos;
      continue;
    }
    const int adv = font.GetAdvance(c, size, style);
    if (wrapWidth > 0 && !IsSpace(c) && !line.text.empty() && line.advance + adv > wrapWidth) {
      TextLine next;
      if (BreaksAnywhere(c) || breakAt == std::u32string::npos) {
        // Break right here: before a CJK character, or inside a word too long for the box.
        next = {};
      } else {
        next.text = line.text.substr(breakAt);
        next.advance = font.MeasureAdvance(std::u32string_view(next.text), size, style);
        line.text.resize(breakAt);
        line.advance -= next.advance;
      }
      TrimTrailingSpaces(line, font, size, style);
      lines.push_back(std::move(line));
      line = std::move(next);
      // Leading spaces of a wrapped line go with the break.
      while (!line.text.empty() && IsSpace(line.text.front())) {
        line.advance -= font.GetAdvance(line.text.front(), size, style);
        line.text.erase(line.text.begin());
      }
      breakAt = std::u32string::npos;
    }
    if (BreaksAnywhere(c) && !line.text.empty()) breakAt = line.text.size();
    line.text.push_back(c);
    line.advance += adv;
    if (IsSpace(c) || BreaksAnywhere(c)) breakAt = line.text.size();
  }
  lines.push_back(std::move(line));
  return lines;
}

}  // namespace engine
