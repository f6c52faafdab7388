#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/Font.h"

namespace engine {

/// Where text sits in its box.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

/// 0 left, 0.5 centre, 1 right.
float HorizontalFactor(TextAnchor anchor);
/// 0 top, 0.5 middle, 1 bottom.
float VerticalFactor(TextAnchor anchor);

struct TextLine {
  std::u32string text;
  int advance = 0;
};

/// Splits text at newlines and, when `wrapWidth` > 0, wraps it greedily at spaces and around
/// CJK characters (which may break anywhere); a word wider than the box is cut between
/// characters. Spaces at a wrap point are dropped.
std::vector<TextLine> BreakLines(Font& font, std::u32string_view text, int size, FontStyle style, float wrapWidth);

}  // namespace engine
