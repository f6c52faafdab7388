#include "engine/ui/IconFont.h"

#include "engine/text/Utf8.h"

namespace engine {

// Loads the icon font once, keeping the first result for later calls, and encodes code points as
// UTF-8 text.
std::shared_ptr<Font> IconFont::Get() {
  static std::shared_ptr<Font> font = Font::Load(Font::FindFontFile(kFileName, kSystemDirectory));
  return font;
}

std::string IconFont::Glyph(char32_t codePoint) {
  std::string out;
  utf8::Append(out, codePoint);
  return out;
}

}  // namespace engine
