/*
 * Checks text handling from bytes to textures: UTF-8 decoding, glyph advances, font lookup, line
 * breaking, rasterising and the cache of drawn lines. Many expected widths are literal pixel
 * counts for the default font at 40 px, so another font file would change them. Measuring and
 * rasterising are compared with each other because both must describe the same box. TextRenderer
 * is one shared instance, so each of its tests clears it at the start and at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/render/HeadlessGraphics.h"
#include "engine/text/Font.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextRenderer.h"
#include "engine/text/Utf8.h"

using namespace engine;

namespace {

TEST(FontTest, WidthIsTheSumOfAdvancesOfTheShippedFont) {
  auto font = Font::Default();
  ASSERT_TRUE(font->valid());
  // DejaVu Sans at 40 px: digits 25, '.' 13, 'k' 23; CJK glyphs of the fallback face are 1 em.
  struct Case {
    const char* text;
    FontStyle style;
    int width;
  } cases[] = {
      {"999", FontStyle::Normal, 75},  {"1.00k", FontStyle::Normal, 111}, {"Hello", FontStyle::Normal, 101},
      {"你好", FontStyle::Normal, 80}, {"", FontStyle::Normal, 0},
  };
  // "1.00k" adds up as 25 + 13 + 25 + 25 + 23 = 111, and the two CJK glyphs as 40 + 40 = 80.
  for (const Case& c : cases) EXPECT_EQ(font->MeasureAdvance(c.text, 40, c.style), c.width) << c.text;
  // Per glyph, as the game's text-width helper reads them.
  CharacterInfo info;
  font->RequestCharactersInTexture("9.k", 40);
  ASSERT_TRUE(font->GetCharacterInfo(U'9', info, 40));
  EXPECT_EQ(info.advance, 25);
  ASSERT_TRUE(font->GetCharacterInfo(U'.', info, 40));
  EXPECT_EQ(info.advance, 13);
  // Mixed scripts add up across the two faces.
  EXPECT_EQ(font->MeasureAdvance("得分 999", 40), 80 + font->GetAdvance(U' ', 40) + 75);
  // Bold is wider than normal; size scales the width.
  EXPECT_GT(font->MeasureAdvance("Hello", 40, FontStyle::Bold), 101);
  // Half of 75 is not a whole number, so the expected width adds the advances of the 20 px glyphs
  // and does not halve the 40 px width.
  EXPECT_EQ(font->MeasureAdvance("999", 20), 3 * font->GetAdvance(U'9', 20));
  EXPECT_LT(font->MeasureAdvance("999", 20), 75);
}

TEST(FontTest, UnknownGlyphsAndBadSizesMeasureZero) {
  auto font = Font::Default();
  CharacterInfo info;
  EXPECT_FALSE(font->GetCharacterInfo(0x10FFFD, info, 40));  // private-use plane: no face has it
  // A failed lookup must leave a zero advance, so a caller that adds it up regardless gets no
  // stray width.
  EXPECT_EQ(info.advance, 0);
  // Zero and negative sizes give no width, whereas sizes that are too large are clamped, as
  // checked at the end.
  EXPECT_EQ(font->MeasureAdvance("999", 0), 0);
  EXPECT_EQ(font->MeasureAdvance("999", -5), 0);
  EXPECT_EQ(font->GetAdvance(U'\n', 40), 0);
  // Absurd sizes are held to the supported range rather than failing.
  EXPECT_EQ(font->MeasureAdvance("9", 100000), font->MeasureAdvance("9", Font::kMaxSize));
}

TEST(FontTest, ALineMeasuresAsItRasterises) {
  auto font = Font::Default();
  // Glyphs reaching past their advance (italic, 'j', 'W'), two faces in one line, sizes up to the
  // score's, a size held to the range.
  struct Case {
    const char* text;
    int size;
    FontStyle style;
  } cases[] = {
      {"12345", 132, FontStyle::Bold}, {"Wj,|", 13, FontStyle::Normal},  {"得分 999", 40, FontStyle::Normal},
      {"fly", 48, FontStyle::Italic},  {"x", 100000, FontStyle::Normal}, {"\n", 40, FontStyle::Normal},
  };
  for (const Case& c : cases) {
    const std::u32string text = utf8::Decode(c.text);
    // RasterizeLine is the reference; MeasureLine has to reach the same box and advance without
    // producing pixels.
    RasterLine drawn = font->RasterizeLine(text, c.size, c.style);
    RasterLine measured = font->MeasureLine(text, c.size, c.style);
    EXPECT_EQ(measured.width, drawn.width) << c.text;
    EXPECT_EQ(measured.height, drawn.height) << c.text;
    EXPECT_EQ(measured.ascent, drawn.ascent) << c.text;
    EXPECT_EQ(measured.advance, drawn.advance) << c.text;
    EXPECT_TRUE(measured.rgba.empty()) << c.text;
    // Four bytes per pixel. This is an ASSERT because the loop below reads in steps of four and
    // would run past the end of a buffer of another length. The casts come before the
    // multiplication so that large lines do not overflow int.
    ASSERT_EQ(drawn.rgba.size(), static_cast<size_t>(drawn.width) * static_cast<size_t>(drawn.height) * 4) << c.text;
    // White, shaped by alpha alone: some pixels show, the corners do not.
    bool shows = false, white = true;
    for (size_t i = 0; i < drawn.rgba.size(); i += 4) {
      shows = shows || drawn.rgba[i + 3] > 0;
      white = white && drawn.rgba[i] == 255 && drawn.rgba[i + 1] == 255 && drawn.rgba[i + 2] == 255;
    }
    // A line without width, such as the lone newline, has no pixels, so nothing may show and white
    // keeps its starting value.
    EXPECT_EQ(shows, drawn.width > 0) << c.text;
    EXPECT_TRUE(white) << c.text;
    if (!drawn.rgba.empty()) {
      EXPECT_EQ(drawn.rgba[3], 0) << c.text;
    }
  }
}

TEST(FontTest, MissingFontFileLogsAndFallsBackToTheDefault) {
  LogCapture log;
  auto font = Font::Load("/nonexistent/Fancy.ttf");
  EXPECT_TRUE(log.Contains("Font file not found: /nonexistent/Fancy.ttf"));
  ASSERT_TRUE(font->valid());
  // These are the default font's widths from the first test, which proves that the fallback took
  // place and still includes the CJK face.
  EXPECT_EQ(font->MeasureAdvance("1.00k", 40), 111);
  EXPECT_EQ(font->MeasureAdvance("你好", 40), 80);
}

TEST(FontTest, GarbageFontFileIsRejectedWithALogLine) {
  const std::string path = (std::filesystem::path(::testing::TempDir()) / "not-a-font.ttf").string();
  FILE* f = fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  fputs("this is not a font", f);
  fclose(f);
  LogCapture log;
  auto font = Font::Load(path);
  EXPECT_TRUE(log.Contains("unusable"));
  // 75 is the default font's width for three digits, so the rejected file was replaced by it.
  EXPECT_EQ(font->MeasureAdvance("999", 40), 75);
  remove(path.c_str());
}

TEST(FontTest, AssetFontFolderIsSearchedFirst) {
  const std::string dir = (std::filesystem::path(::testing::TempDir()) / "splitfire-fonts").string();
  std::filesystem::create_directories(dir);
  // Needs the DejaVu fonts installed in this system folder.
  EXPECT_EQ(Font::FindFontFile("DejaVuSans.ttf", "/usr/share/fonts/truetype/dejavu"),
            "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  Font::SetAssetFontDirectory(dir);
  // The lookup goes by file name, so an empty file is enough here.
  FILE* f = fopen((dir + "/Shipped.ttf").c_str(), "wb");
  ASSERT_NE(f, nullptr);
  fclose(f);
  EXPECT_EQ(Font::FindFontFile("Shipped.ttf", "/usr/share/fonts"), dir + "/Shipped.ttf");
  // A name that the asset folder lacks is still found in the folder passed in.
  EXPECT_EQ(Font::FindFontFile("DejaVuSans.ttf", "/usr/share/fonts/truetype/dejavu"),
            "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  // The asset folder is global state, so it is reset before the directory goes; otherwise later
  // tests would search a deleted folder.
  Font::SetAssetFontDirectory("");
  std::filesystem::remove_all(dir);
}

TEST(Utf8Test, DecodesValidTextAndReplacesInvalidBytes) {
  // The last four bytes encode one code point above U+FFFF, which must become a single char32_t
  // and not a surrogate pair.
  EXPECT_EQ(utf8::Decode("a你\xF0\x9F\x98\x80"), (std::u32string{U'a', 0x4F60, 0x1F600}));
  EXPECT_EQ(utf8::Encode(utf8::Decode("得分 1.00k")), "得分 1.00k");
  const char32_t r = utf8::kReplacement;
  // Some literals below are split in two because a hex escape swallows the hex digits that follow
  // it: \xFF directly followed by a would be read as one escape.
  struct Case {
    std::string bytes;
    std::u32string expected;
  } cases[] = {
      {"\xFF"
       "a",
       {r, U'a'}},        // not a lead byte
      {"\xE4\xBD", {r}},  // truncated at the end
      {"\xE4"
       "a",
       {r, U'a'}},                // broken by an ASCII byte, which survives
      {"\xC0\xAF", {r}},          // overlong '/'
      {"\xED\xA0\x80", {r}},      // surrogate
      {"\xF4\x90\x80\x80", {r}},  // above U+10FFFF
  };
  // A broken sequence gives one replacement and not one per byte: the four bytes F4 90 80 80
  // become a single mark.
  for (const Case& c : cases) EXPECT_EQ(utf8::Decode(c.bytes), c.expected);
}

TEST(TextLayoutTest, BreaksAtNewlinesSpacesAndBetweenCjkCharacters) {
  auto font = Font::Default();
  // Breaks at 40 px and encodes the lines again so they compare as plain strings. A wrap width of
  // 0 turns wrapping off, leaving only the newlines.
  auto lines = [&](const char* text, float wrap) {
    std::vector<std::string> out;
    for (auto& l : BreakLines(*font, utf8::Decode(text), 40, FontStyle::Normal, wrap))
      out.push_back(utf8::Encode(l.text));
    return out;
  };
  using V = std::vector<std::string>;
  EXPECT_EQ(lines("one\ntwo", 0), (V{"one", "two"}));
  EXPECT_EQ(lines("999 999 999", 0), (V{"999 999 999"}));
  EXPECT_EQ(lines("999 999 999", 170), (V{"999 999", "999"}));  // 75 + space + 75 fits
  EXPECT_EQ(lines("你好世界", 100), (V{"你好", "世界"}));       // 40 px each
  // Digits are 25 px wide, so two take 50 and a third would make 75, past the limit of 60.
  EXPECT_EQ(lines("99999", 60), (V{"99", "99", "9"}));          // a word wider than the box
  // Empty text still gives one line, not an empty list.
  EXPECT_EQ(lines("", 100), (V{""}));
  auto wrapped = BreakLines(*font, utf8::Decode("999 999 999"), 40, FontStyle::Normal, 170);
  EXPECT_EQ(wrapped[0].advance, font->MeasureAdvance("999 999", 40));  // no trailing space
}

TEST(TextRendererTest, LinesAreRasterisedOncePerTextSizeAndStyle) {
  HeadlessGraphics g;
  TextRenderer& r = TextRenderer::Instance();
  r.Clear();
  auto font = Font::Default();
  // The value a is read again after other lines have been cached, so it must survive additions to
  // the cache.
  const TextTexture& a = r.GetLine(g, *font, U"得分 999", 40, FontStyle::Normal);
  ASSERT_NE(a.texture, 0u);
  EXPECT_EQ(a.advance, font->MeasureAdvance("得分 999", 40));
  // The texture may be wider than the advance, since glyphs can reach past it.
  EXPECT_GE(a.size.x, a.advance);
  EXPECT_EQ(a.size.y, a.ascent + font->Descent(40));
  const TextureId first = a.texture;
  EXPECT_EQ(r.GetLine(g, *font, U"得分 999", 40, FontStyle::Normal).texture, first);
  EXPECT_NE(r.GetLine(g, *font, U"得分 999", 41, FontStyle::Normal).texture, first);
  EXPECT_NE(r.GetLine(g, *font, U"得分 999", 40, FontStyle::Bold).texture, first);
  // Three textures stand for 40 px normal, 41 px normal and 40 px bold; the repeated request added
  // none.
  EXPECT_EQ(g.textureCount(), 3u);
  // Empty text gets texture 0, meaning that there is nothing to draw.
  EXPECT_EQ(r.GetLine(g, *font, U"", 40, FontStyle::Normal).texture, 0u);

  // Drawing in two colours uses the same texture, tinted.
  Graphics::SetCurrent(&g);
  g.BeginFrame(Color::Black());
  r.DrawText(g, *font, "得分 999", 40, FontStyle::Normal, Color(1, 0, 0), {540, 960});
  r.DrawText(g, *font, "得分 999", 40, FontStyle::Normal, Color(0, 1, 0), {540, 960});
  ASSERT_EQ(g.calls().size(), 2u);
  EXPECT_EQ(g.calls()[0].texture, first);
  EXPECT_EQ(g.calls()[1].texture, first);
  EXPECT_EQ(g.calls()[1].color, Color(0, 1, 0));
  // Centred on the point.
  EXPECT_NEAR((g.calls()[0].a.x + g.calls()[0].a.x + a.advance) / 2, 540, 1);

  // Unused lines are freed after the idle time; used ones stay.
  for (int i = 0; i < 60; ++i) {
    // This line is used in every round, while the 41 px and bold lines stay idle for 60 frames of
    // length 10, or 600 in all, and expire.
    r.GetLine(g, *font, U"得分 999", 40, FontStyle::Normal);
    r.EndFrame(10);
  }
  EXPECT_EQ(r.cachedLines(), 1u);
  // Dropping a cached line must also delete its texture: the count falls from 3 to 1.
  EXPECT_EQ(g.textureCount(), 1u);
  // The surface g is a local, so the global pointer to it and the lines cached on it are removed
  // before it is destroyed.
  Graphics::SetCurrent(nullptr);
  r.Clear();
}

TEST(TextRendererTest, ANewBackendGetsItsOwnTextures) {
  TextRenderer& r = TextRenderer::Instance();
  r.Clear();
  auto font = Font::Default();
  auto first = std::make_unique<HeadlessGraphics>();
  r.GetLine(*first, *font, U"999", 40, FontStyle::Normal);
  // The first surface goes while its line is still cached. The same text, size and style must then
  // get a new texture and not the id that belonged to the old surface.
  first.reset();
  HeadlessGraphics second;
  const TextTexture& t = r.GetLine(second, *font, U"999", 40, FontStyle::Normal);
  EXPECT_EQ(second.TextureSize(t.texture), t.size);
  EXPECT_EQ(second.textureCount(), 1u);
  r.Clear();
}

TEST(TextRendererTest, ASurfaceWithoutPixelsGetsTexturesOfTheRasterisedSize) {
  TextRenderer& r = TextRenderer::Instance();
  r.Clear();
  auto font = Font::Default();
  HeadlessGraphics g;
  // A precondition: this surface keeps no pixels, so the renderer may skip rasterising, but size,
  // ascent and advance must equal those of a line that was really drawn.
  ASSERT_FALSE(g.keepsTexturePixels());
  const TextTexture& t = r.GetLine(g, *font, U"Wj 得分", 48, FontStyle::Bold);
  RasterLine drawn = font->RasterizeLine(U"Wj 得分", 48, FontStyle::Bold);
  EXPECT_EQ(t.size, glm::ivec2(drawn.width, drawn.height));
  EXPECT_EQ(g.TextureSize(t.texture), t.size);
  EXPECT_EQ(t.ascent, drawn.ascent);
  EXPECT_EQ(t.advance, drawn.advance);
  r.Clear();
}

}  // namespace
