/*
 * Measures and rasterises single lines of text by picking, for each character, the first face in a
 * font's list that has it. Lookup makes that choice and caches it with the metrics, and both the
 * advance functions and Line build on it, so measuring and drawing agree. Faces are opened on
 * demand per size and style, and the fallback faces are shared between fonts through shared
 * pointers. The caches and function-level statics have no locking, so calls must not overlap
 * across threads.
 */
#include "engine/text/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>

#include "engine/core/Log.h"
#include "engine/text/Utf8.h"

namespace engine {
namespace {

constexpr const char* kDejaVuDir = "/usr/share/fonts/truetype/dejavu";
constexpr const char* kWqyDir = "/usr/share/fonts/truetype/wqy";

std::string& AssetFontDirectory() {
  static std::string dir;
  return dir;
}

std::shared_ptr<Font>& DefaultFontSlot() {
  static std::shared_ptr<Font> font;
  return font;
}

// The outcome is remembered either way: a failed start is logged once and not tried again.
bool EnsureTtf() {
  static int state = 0;  // 0 unknown, 1 ready, -1 failed
  if (state == 0) {
    if (TTF_WasInit() || TTF_Init() == 0) {
      state = 1;
    } else {
      state = -1;
      Log::Error(std::string("Font library failed to start: ") + TTF_GetError());
    }
  }
  return state == 1;
}

// Logs each unusable path once, however often it is asked for.
void LogOnce(const std::string& line) {
  static std::set<std::string> seen;
  if (seen.insert(line).second) Log::Warning(line);
}

bool FileExists(const std::string& path) {
  std::error_code ec;
  // The error_code overload reports a path that cannot be examined as false instead of throwing.
  return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

int ClampSize(int size) { return std::clamp(size, Font::kMinSize, Font::kMaxSize); }

uint64_t NextFontId() {
  static uint64_t next = 0;
  return ++next;
}

}  // namespace

/// One typeface: a file per style where it ships one (bold and italic are otherwise made by
/// the font library), each opened lazily per pixel size.
struct Font::Family {
  std::string files[4];  // by FontStyle; [0] is required
  bool broken = false;
  std::map<int, TTF_Font*> opened;  // key: size * 4 + style

  ~Family() {
    for (auto& [key, font] : opened)
      if (font) TTF_CloseFont(font);
  }

  // Returns the cached handle for this size and style, or opens one. The key leaves two bits for
  // the style: size 16 in bold gives 16 * 4 + 1 = 65. The family owns the handle, so callers must
  // not close it.
  TTF_Font* Get(int size, FontStyle style) {
    if (broken || !EnsureTtf()) return nullptr;
    const int s = static_cast<int>(style) & 3;
    const int key = size * 4 + s;
    auto it = opened.find(key);
    if (it != opened.end()) return it->second;
    const bool ownFile = !files[s].empty();
    const std::string& path = ownFile ? files[s] : files[0];
    TTF_Font* font = TTF_OpenFontIndex(path.c_str(), size, 0);
    if (!font) {
      LogOnce("Font file could not be opened: " + path + " (" + TTF_GetError() + ")");
      // Clearing the entry makes the second call take the regular file, so the recursion goes one
      // level deep at most. Later sizes skip the bad style file as well.
      if (ownFile && s != 0) {
        files[s].clear();  // make the style from the regular file instead
        return Get(size, style);
      }
      // Reached only when the regular file itself fails; from then on the family yields no face at
      // any size or style.
      broken = true;
      return nullptr;
    }
    TTF_SetFontKerning(font, 0);  // widths are sums of advances; drawing must agree
    // Only a style without a file of its own is synthesised; setting it on a real bold file would
    // embolden it twice.
    if (!ownFile && s != 0) TTF_SetFontStyle(font, s);
    opened[key] = font;
    return font;
  }
};

namespace {

std::shared_ptr<Font::Family> MakeFamily(const std::string& regular, const std::string& bold = "",
                                         const std::string& italic = "", const std::string& boldItalic = "") {
  if (!FileExists(regular)) {
    LogOnce("Font file not found: " + regular);
    return nullptr;
  }
  auto f = std::make_shared<Font::Family>();
  f->files[0] = regular;
  // An absent style file is stored as empty, which is what tells Get to derive that style from the
  // regular file.
  f->files[1] = FileExists(bold) ? bold : "";
  f->files[2] = FileExists(italic) ? italic : "";
  f->files[3] = FileExists(boldItalic) ? boldItalic : "";
  return f;
}

// The process-wide fallback faces, shared by every font (opened once).
std::vector<std::shared_ptr<Font::Family>>& DefaultFamilies() {
  static std::vector<std::shared_ptr<Font::Family>> families;
  // The starting value differs from the unset folder, so the first call builds the list; after
  // that it is rebuilt only when the folder has changed.
  static std::string builtFor = "\x01";
  if (builtFor != AssetFontDirectory()) {
    builtFor = AssetFontDirectory();
    // Fonts made earlier hold their own references to the old families, so clearing the list does
    // not take faces away from them.
    families.clear();
    auto latin = MakeFamily(Font::FindFontFile("DejaVuSans.ttf", kDejaVuDir),
                            Font::FindFontFile("DejaVuSans-Bold.ttf", kDejaVuDir),
                            Font::FindFontFile("DejaVuSans-Oblique.ttf", kDejaVuDir),
                            Font::FindFontFile("DejaVuSans-BoldOblique.ttf", kDejaVuDir));
    auto cjk = MakeFamily(Font::FindFontFile("wqy-microhei.ttc", kWqyDir));
    if (latin) families.push_back(latin);
    if (cjk) families.push_back(cjk);
    if (families.empty()) Log::Error("No default font could be found; text will not show");
  }
  return families;
}

}  // namespace

Font::Font() : id_(NextFontId()) {}
Font::~Font() = default;

std::string Font::FindFontFile(std::string_view fileName, std::string_view systemDirectory) {
  const std::string& assets = AssetFontDirectory();
  if (!assets.empty()) {
    std::string candidate = (std::filesystem::path(assets) / std::string(fileName)).string();
    if (FileExists(candidate)) return candidate;
  }
  // The system path is returned without checking that it exists; MakeFamily does that check and
  // logs a miss.
  return (std::filesystem::path(std::string(systemDirectory)) / std::string(fileName)).string();
}

void Font::SetAssetFontDirectory(std::string directory) {
  AssetFontDirectory() = std::move(directory);
  // Only the shared slot is dropped. Fonts already handed out keep the faces they were built with.
  DefaultFontSlot().reset();
}

std::shared_ptr<Font> Font::Default() {
  auto& slot = DefaultFontSlot();
  if (!slot) {
    slot.reset(new Font());
    slot->name_ = "Default";
    slot->families_ = DefaultFamilies();
  }
  return slot;
}

// The file's own face goes first in the list and the defaults after it, so the defaults serve only
// characters the file lacks, or everything when it is unusable. The result is never null.
std::shared_ptr<Font> Font::Load(const std::string& path) {
  std::shared_ptr<Font> font(new Font());
  font->name_ = std::filesystem::path(path).stem().string();
  if (FileExists(path)) {
    auto own = std::make_shared<Family>();
    own->files[0] = path;
    // A file that cannot be parsed is found out here rather than at the first draw.
    if (own->Get(16, FontStyle::Normal)) {
      font->families_.push_back(own);
    } else {
      Log::Warning("Font " + path + " is unusable; using the default font");
    }
  } else {
    Log::Warning("Font file not found: " + path + "; using the default font");
  }
  for (auto& f : DefaultFamilies()) font->families_.push_back(f);
  return font;
}

// A family is marked broken only by a failed open, so one that has not been tried yet counts as
// usable here.
bool Font::valid() const {
  return std::any_of(families_.begin(), families_.end(), [](const auto& f) { return !f->broken; });
}

int Font::PrimaryFamily() const {
  for (size_t i = 0; i < families_.size(); ++i)
    if (!families_[i]->broken) return static_cast<int>(i);
  return -1;
}

// Finds the face and metrics for one character, from the cache when possible. The key packs the
// code point into the low 21 bits, the size from bit 21 and the style from bit 40: 'A' (65) at
// size 16, normal, is 65 + 16 * 2^21 = 33554497. The returned reference survives later insertions,
// as unordered_map does not move its elements.
const Font::Glyph& Font::Lookup(char32_t c, int size, FontStyle style) {
  size = ClampSize(size);
  const uint64_t key = (static_cast<uint64_t>(c) & 0x1FFFFF) | (static_cast<uint64_t>(size) << 21) |
                       (static_cast<uint64_t>(static_cast<int>(style) & 3) << 40);
  auto it = glyphs_.find(key);
  if (it != glyphs_.end()) return it->second;
  Glyph g;
  g.info.index = c;
  g.info.size = size;
  g.info.style = style;
  for (size_t i = 0; i < families_.size(); ++i) {
    TTF_Font* f = families_[i]->Get(size, style);
    if (!f || !TTF_GlyphIsProvided32(f, static_cast<Uint32>(c))) continue;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(f, static_cast<Uint32>(c), &minx, &maxx, &miny, &maxy, &advance) != 0) continue;
    g.family = static_cast<int>(i);
    g.info.advance = advance;
    g.info.minX = minx, g.info.maxX = maxx, g.info.minY = miny, g.info.maxY = maxy;
    break;
  }
  // A character no face has is stored too, with family -1 and advance 0, so the faces are not
  // searched again for it.
  return glyphs_.emplace(key, g).first->second;
}

bool Font::HasCharacter(char32_t c) { return Lookup(c, 16, FontStyle::Normal).family >= 0; }

void Font::RequestCharactersInTexture(std::string_view utf8, int size, FontStyle style) {
  if (size < kMinSize) return;
  // The results are discarded; the call is made to fill the glyph cache.
  for (char32_t c : utf8::Decode(utf8)) Lookup(c, size, style);
}

bool Font::GetCharacterInfo(char32_t c, CharacterInfo& info, int size, FontStyle style) {
  if (size < kMinSize) {
    // Below the minimum size the caller still gets its own request echoed back, with all metrics
    // zero.
    info = CharacterInfo{c, size, style};
    return false;
  }
  const Glyph& g = Lookup(c, size, style);
  info = g.info;
  return g.family >= 0;
}

int Font::GetAdvance(char32_t c, int size, FontStyle style) {
  if (size < kMinSize || c == U'\n' || c == U'\r') return 0;
  return Lookup(c, size, style).info.advance;
}

int Font::MeasureAdvance(std::u32string_view text, int size, FontStyle style) {
  int sum = 0;
  for (char32_t c : text) sum += GetAdvance(c, size, style);
  return sum;
}

int Font::MeasureAdvance(std::string_view utf8, int size, FontStyle style) {
  return MeasureAdvance(std::u32string_view(utf8::Decode(utf8)), size, style);
}

int Font::Ascent(int size, FontStyle style) {
  int p = PrimaryFamily();
  TTF_Font* f = p >= 0 ? families_[static_cast<size_t>(p)]->Get(ClampSize(size), style) : nullptr;
  return f ? TTF_FontAscent(f) : 0;
}

int Font::Descent(int size, FontStyle style) {
  int p = PrimaryFamily();
  TTF_Font* f = p >= 0 ? families_[static_cast<size_t>(p)]->Get(ClampSize(size), style) : nullptr;
  // The font library gives the descent as a negative number; it is negated so that ascent +
  // descent is the height of a line.
  return f ? -TTF_FontDescent(f) : 0;
}

int Font::LineHeight(int size, FontStyle style) {
  int p = PrimaryFamily();
  TTF_Font* f = p >= 0 ? families_[static_cast<size_t>(p)]->Get(ClampSize(size), style) : nullptr;
  return f ? TTF_FontLineSkip(f) : 0;
}

RasterLine Font::RasterizeLine(std::u32string_view text, int size, FontStyle style) {
  return Line(text, size, style, true);
}

RasterLine Font::MeasureLine(std::u32string_view text, int size, FontStyle style) {
  return Line(text, size, style, false);
}

namespace {

/// Where a surface of the font library keeps each pixel's alpha: byte offset in a 32-bit pixel,
/// or -1 for another format (converted first).
int AlphaByte(const SDL_Surface* s) {
  const SDL_PixelFormat* f = s->format;
  if (f->BytesPerPixel != 4 || f->Amask == 0) return -1;
  const int shift = f->Ashift;
  if (shift % 8 != 0) return -1;
  // The shift counts bits within the pixel's integer value, so the byte depends on the machine: a
  // shift of 24 is byte 3 on little endian and byte 0 on big endian.
  return SDL_BYTEORDER == SDL_LIL_ENDIAN ? shift / 8 : 3 - shift / 8;
}

}  // namespace

// Does the work of both public line functions. It splits the text into runs per face, finds the
// common ascent and descent, sizes the image, and, when pixels are wanted, merges the alpha of
// each run into it.
RasterLine Font::Line(std::u32string_view text, int size, FontStyle style, bool pixels) {
  RasterLine out;
  if (size < kMinSize || text.empty()) return out;
  size = ClampSize(size);

  // Runs of characters drawn by the same face; characters no face has are left out.
  struct Run {
    int family;
    std::string utf8;
    int x;
    int advance = 0;
    SDL_Surface* surface = nullptr;
  };
  std::vector<Run> runs;
  int pen = 0;
  for (char32_t c : text) {
    if (c == U'\n' || c == U'\r') continue;
    const Glyph& g = Lookup(c, size, style);
    if (g.family < 0) continue;
    // A new run starts where the face changes, at the current pen position. Two Latin letters of
    // advance 8 followed by a Chinese one give runs at x 0 and x 16.
    if (runs.empty() || runs.back().family != g.family) runs.push_back({g.family, {}, pen});
    utf8::Append(runs.back().utf8, c);
    runs.back().advance += g.info.advance;
    pen += g.info.advance;
  }
  out.advance = pen;

  // Starting from the primary face keeps a line made only of fallback characters at least as tall
  // as an ordinary one; a taller fallback face can still raise it.
  int ascent = Ascent(size, style), descent = Descent(size, style);
  for (Run& r : runs) {
    TTF_Font* f = families_[static_cast<size_t>(r.family)]->Get(size, style);
    ascent = std::max(ascent, TTF_FontAscent(f));
    descent = std::max(descent, -TTF_FontDescent(f));
  }
  // The image is as wide as the font library draws each run (glyphs may reach past their
  // advance); measuring asks it the same size without drawing.
  int width = pen;
  for (Run& r : runs) {
    TTF_Font* f = families_[static_cast<size_t>(r.family)]->Get(size, style);
    if (!pixels) {
      int w = 0, h = 0;
      if (TTF_SizeUTF8(f, r.utf8.c_str(), &w, &h) == 0 && w > 0) width = std::max(width, r.x + w);
      continue;
    }
    SDL_Surface* raw = TTF_RenderUTF8_Blended(f, r.utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (!raw) continue;
    if (AlphaByte(raw) >= 0) {
      r.surface = raw;
    } else {
      r.surface = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(raw);
    }
    // With a pen of 20, a run at x 12 whose image is 10 wide extends the line's image to 22, while
    // the advance stays 20.
    if (r.surface) width = std::max(width, r.x + r.surface->w);
  }
  const int height = ascent + descent;
  if (width <= 0 || height <= 0) {
    // Surfaces may already have been drawn at this point and must be released; SDL_FreeSurface
    // ignores the null ones.
    for (Run& r : runs) SDL_FreeSurface(r.surface);
    return out;
  }
  out.width = width;
  out.height = height;
  out.ascent = ascent;
  if (!pixels) return out;

  // White everywhere, transparent: only the alpha bytes are drawn below.
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  out.rgba.resize(count * 4);
  constexpr uint8_t kClear[4] = {255, 255, 255, 0};
  uint32_t clear = 0;
  // Copying the bytes into a word keeps the R, G, B, A order in memory on either byte order, so
  // the fill can go a pixel at a time.
  std::memcpy(&clear, kClear, 4);
  std::fill_n(reinterpret_cast<uint32_t*>(out.rgba.data()), count, clear);

  bool first = true;  // the first run lands on a clear image: its alpha is copied as it is
  for (Run& r : runs) {
    if (!r.surface) continue;
    TTF_Font* f = families_[static_cast<size_t>(r.family)]->Get(size, style);
    // Lines up the baselines: in a line with ascent 20, a face with ascent 15 starts 5 rows down.
    const int top = ascent - TTF_FontAscent(f);
    SDL_Surface* s = r.surface;
    const int alpha = AlphaByte(s);
    // The part of the run's image that falls inside the line's.
    const int x0 = std::max(0, -r.x), x1 = std::min(s->w, width - r.x);
    const int y0 = std::max(0, -top), y1 = std::min(s->h, height - top);
    SDL_LockSurface(s);
    for (int y = y0; y < y1; ++y) {
      // Both pointers address the alpha byte of a pixel, so stepping by 4 goes from alpha to
      // alpha. Source rows are pitch bytes apart, which may be more than the width times 4.
      const auto* src = static_cast<const uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch + alpha;
      uint8_t* dst = out.rgba.data() + (static_cast<size_t>(top + y) * static_cast<size_t>(width)) * 4 + 3;
      uint8_t* row = dst + static_cast<ptrdiff_t>(r.x) * 4;
      if (first) {
        for (int x = x0; x < x1; ++x) row[x * 4] = src[x * 4];
      } else {
        for (int x = x0; x < x1; ++x) {  // neighbouring runs may overlap a little
          const unsigned a = src[x * 4];
          // The usual "over" rule for coverage: 128 on top of 128 gives 128 + 128 * 127 / 255 =
          // 191. The sum cannot pass 255.
          row[x * 4] = static_cast<uint8_t>(a + row[x * 4] * (255 - a) / 255);
        }
      }
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    first = false;
  }
  return out;
}

}  // namespace engine
