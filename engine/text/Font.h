#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

/// Bold and italic are bits, as the font library counts them.
enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

/// Metrics of one glyph at one size and style, in pixels (y up from the baseline).
struct CharacterInfo {
  char32_t index = 0;
  int size = 0;
  FontStyle style = FontStyle::Normal;
  int advance = 0;
  int minX = 0, maxX = 0, minY = 0, maxY = 0;
};

/// One line of text rasterised white on transparent, ready to become a texture and be tinted.
struct RasterLine {
  int width = 0;  // pixels of the image
  int height = 0;
  int ascent = 0;   // rows above the baseline
  int advance = 0;  // sum of the glyph advances (the laid-out width)
  std::vector<uint8_t> rgba;
};

/// A typeface: a primary font file and the faces it falls back to, glyph by glyph, when the
/// primary lacks a character (Chinese text in a Latin font still shows). Sizes are pixels.
/// Metrics ignore kerning: a text's width is the sum of its glyphs' advances, and text is drawn
/// that way too, so what is measured is what shows.
class Font {
 public:
  /// Loads a font file (.ttf/.otf, or the first face of a .ttc). A missing or unreadable file
  /// logs a line and the font uses the default faces instead, so text never disappears.
  static std::shared_ptr<Font> Load(const std::string& path);
  /// DejaVu Sans (with its bold and oblique files) for Latin, WenQuanYi Micro Hei for CJK.
  static std::shared_ptr<Font> Default();
  /// Folder searched for font files before the system folders (the game's <assets>/fonts);
  /// the default font is rebuilt at its next use.
  static void SetAssetFontDirectory(std::string directory);
  /// `fileName` in the asset font folder if it is there, else in `systemDirectory`.
  static std::string FindFontFile(std::string_view fileName, std::string_view systemDirectory);

  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const std::string& name() const { return name_; }
  /// Unique per font object for the life of the process (cache keys).
  uint64_t id() const { return id_; }
  /// False when no face at all could be opened: text then measures 0 and draws nothing.
  bool valid() const;

  /// Whether some face of this font has the character.
  bool HasCharacter(char32_t c);
  /// Prepares the metrics of the text's characters at this size and style.
  void RequestCharactersInTexture(std::string_view utf8, int size, FontStyle style = FontStyle::Normal);
  /// False (and an advance of 0) when no face has the character.
  bool GetCharacterInfo(char32_t c, CharacterInfo& info, int size, FontStyle style = FontStyle::Normal);
  int GetAdvance(char32_t c, int size, FontStyle style = FontStyle::Normal);
  /// Sum of the advances of the characters of one line (a newline counts 0).
  int MeasureAdvance(std::string_view utf8, int size, FontStyle style = FontStyle::Normal);
  int MeasureAdvance(std::u32string_view text, int size, FontStyle style = FontStyle::Normal);

  /// Pixels above the baseline of the primary face, below it, and from line to line.
  int Ascent(int size, FontStyle style = FontStyle::Normal);
  int Descent(int size, FontStyle style = FontStyle::Normal);
  int LineHeight(int size, FontStyle style = FontStyle::Normal);

  /// White glyphs of one line (no newlines) on transparent; empty for an empty line.
  RasterLine RasterizeLine(std::u32string_view text, int size, FontStyle style = FontStyle::Normal);
  /// What RasterizeLine would give, without the pixels (for a surface that keeps none).
  RasterLine MeasureLine(std::u32string_view text, int size, FontStyle style = FontStyle::Normal);

  /// Sizes are kept to this range.
  static constexpr int kMinSize = 1;
  static constexpr int kMaxSize = 512;

  struct Family;  // one typeface file set, defined in the source

 private:
  Font();
  struct Glyph {
    int family = -1;  // -1: no face has it
    CharacterInfo info;
  };
  const Glyph& Lookup(char32_t c, int size, FontStyle style);
  RasterLine Line(std::u32string_view text, int size, FontStyle style, bool pixels);
  int PrimaryFamily() const;

  std::string name_;
  uint64_t id_;
  std::vector<std::shared_ptr<Family>> families_;
  std::unordered_map<uint64_t, Glyph> glyphs_;
};

}  // namespace engine
