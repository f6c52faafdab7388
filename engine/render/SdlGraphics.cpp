#include "engine/render/SdlGraphics.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/render/Shapes.h"
#include "engine/render/SoftRaster.h"

namespace engine {
namespace {
SDL_Color ToSdl(const Color& c) { return SDL_Color{c.R8(), c.G8(), c.B8(), c.A8()}; }
// Packs as 0xAARRGGBB, the layout shared by the direct pixels and the prepared copies: opaque red
// is 0xFFFF0000.
uint32_t ToArgb(const Color& c) {
  return static_cast<uint32_t>(c.A8()) << 24 | static_cast<uint32_t>(c.R8()) << 16 |
         static_cast<uint32_t>(c.G8()) << 8 | c.B8();
}
}  // namespace

// Neither pointer is released by this class. A failed query leaves software_ false, which selects
// the triangle paths.
SdlGraphics::SdlGraphics(SDL_Renderer* renderer, SDL_Surface* surface) : renderer_(renderer), surface_(surface) {
  SDL_RendererInfo info{};
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  SetDrawBlend(SDL_BLENDMODE_BLEND);
}

// Skips the SDL call when the mode is already set. That holds only while every change of the
// renderer's draw blend mode goes through here; a direct SDL call elsewhere would leave drawBlend_
// stale.
void SdlGraphics::SetDrawBlend(int mode) {
  if (mode == drawBlend_) return;
  drawBlend_ = mode;
  SDL_SetRenderDrawBlendMode(renderer_, static_cast<SDL_BlendMode>(mode));
}

// Paints the runs collected in spans_ with one colour and empties the list for the next shape. A
// run is half-open: x0 = 10, x1 = 14 becomes a rectangle 4 wide over columns 10 to 13. The direct
// path is handed directClip_ because SDL's own clip has no effect on pixels written without it.
void SdlGraphics::FillSpans(const Color& color) {
  if (direct_.pixels) {
    BeforeDirect();
    softraster::FillSpans(direct_, directClip_, spans_, ToArgb(color));
    spans_.clear();
    return;
  }
  rows_.clear();
  for (const PixelSpan& r : spans_)
    rows_.push_back(
        SDL_FRect{static_cast<float>(r.x0), static_cast<float>(r.y), static_cast<float>(r.x1 - r.x0), 1.0f});
  spans_.clear();
  if (rows_.empty()) return;
  SetDrawBlend(color.A8() == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, color.R8(), color.G8(), color.B8(), color.A8());
  SDL_RenderFillRectsF(renderer_, rows_.data(), static_cast<int>(rows_.size()));
  SdlDrew();
}

// The points are mapped to the surface first, so coverage is decided in real pixels. False means
// nothing was drawn, and the callers go on to send triangles instead.
bool SdlGraphics::FillConvex(const std::vector<glm::vec2>& logical, const Color& color) {
  surfacePoints_.clear();
  for (const glm::vec2& p : logical) surfacePoints_.push_back(map_.ToSurface(p));
  spans_.clear();
  if (!spans::ConvexPolygon(surfacePoints_, spans_)) return false;
  FillSpans(color);
  return true;
}

// Takes the corners in either order and gives whole-pixel bounds, or false when no pixel centre is
// inside. Edges at 10.3 and 12.7 give ceil(9.8) = 10 and ceil(12.2) = 13, so columns 10 to 12;
// edges at 10.6 and 11.4 both give 11, so nothing. Rectangles that share an edge therefore neither
// overlap nor leave a gap.
bool SdlGraphics::CoveredPixels(glm::vec2 min, glm::vec2 max, SDL_FRect& out) const {
  const glm::vec2 a = map_.ToSurface(glm::min(min, max)), b = map_.ToSurface(glm::max(min, max));
  // A pixel is filled when its centre is inside, the rule the triangles follow.
  const float x0 = std::ceil(a.x - 0.5f), y0 = std::ceil(a.y - 0.5f);
  const float x1 = std::ceil(b.x - 0.5f), y1 = std::ceil(b.y - 0.5f);
  if (x1 <= x0 || y1 <= y0) return false;
  out = SDL_FRect{x0, y0, x1 - x0, y1 - y0};
  return true;
}

bool SdlGraphics::CopyUpright(TextureId id, SDL_Texture* texture, const glm::vec2 (&quad)[4], const Color& tint,
                              glm::vec4 uv) {
  const bool upright = quad[0].y == quad[1].y && quad[2].y == quad[3].y && quad[0].x == quad[3].x &&
                       quad[1].x == quad[2].x && quad[0].x < quad[1].x && quad[0].y < quad[3].y;
  if (!upright || uv.x >= uv.z || uv.y >= uv.w) return false;
  SDL_FRect dst;
  if (!CoveredPixels(quad[0], quad[2], dst)) return true;
  const glm::vec2 extent = (quad[2] - quad[0]) * map_.scale;
  int w = 0, h = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
  const SDL_Rect src{static_cast<int>(std::lround(uv.x * w)), static_cast<int>(std::lround(uv.y * h)),
                     static_cast<int>(std::lround((uv.z - uv.x) * w)),
                     static_cast<int>(std::lround((uv.w - uv.y) * h))};
  if (src.w <= 0 || src.h <= 0) return true;
  if (src.w == w && src.h == h) {
    // A whole picture takes its size from the quad's own, not from where each edge falls:
    // copies of one picture at one size (an outline's offset copies, a moving sprite) keep one
    // size and share one copy. Parts keep the pixels their edges cover, so the parts of one
    // picture laid side by side (a nine-sliced panel's slices) meet without a gap or an
    // overlap, which a translucent panel would show as a line.
    dst.w = std::max(1.0f, std::round(extent.x));
    dst.h = std::max(1.0f, std::round(extent.y));
  }
  const int dw = static_cast<int>(dst.w), dh = static_cast<int>(dst.h);
  const bool opaque = opaque_.count(id) && tint.A8() == 255;
  // The copies hold the tint's colour; its alpha is applied as they are drawn, so a picture
  // fading in or out is drawn from one copy rather than from a new one every frame.
  const uint32_t alpha = tint.A8();
  const Color colour(tint.r, tint.g, tint.b, 1.0f);
  const bool white = tint.R8() == 255 && tint.G8() == 255 && tint.B8() == 255;
  const bool plain = opaque && dw == src.w && dh == src.h && white;
  if (white && dw == src.w && dh == src.h && direct_.pixels) {
    // At its own size and untinted, a picture (laid out as the frame's pixels are) is drawn from
    // itself: no copy to make, nor to keep.
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) == 0) {
      const bool unclipped = directClip_.x0 <= region_.x0 && directClip_.y0 <= region_.y0 &&
                             directClip_.x1 >= region_.x1 && directClip_.y1 >= region_.y1;
      if (plain && unclipped && dst.x <= region_.x0 && dst.y <= region_.y0 && dst.x + dst.w >= region_.x1 &&
          dst.y + dst.h >= region_.y1)
        clearPending_ = false;
      BeforeDirect();
      const auto* from = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(pixels) + src.y * pitch) + src.x;
      softraster::Draw(direct_, directClip_, static_cast<int>(dst.x), static_cast<int>(dst.y), from, pitch / 4, dw, dh,
                       opaque_.count(id) && alpha == 255, alpha);
      SDL_UnlockTexture(texture);
      return true;
    }
  }
  if (plain && !direct_.pixels) {
    // A plain copy: a full-screen background would cost a blend of every pixel otherwise.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_RenderCopyF(renderer_, texture, &src, &dst);
    return true;
  }
  PreparedCopy* copy = nullptr;
  SDL_Rect part{0, 0, dw, dh};
  glm::ivec2 whole{dw, dh};  // the size of the picture the part is cut from
  if (src.w != w || src.h != h) {
    // A part of a picture (a pie's strip, a slice) scaled about as much as the whole would be
    // is cut from one copy of the whole at that scale: a strip that changes every frame then
    // makes no copy of its own. A part stretched far (a panel's edge) keeps its own copy.
    // The scale from the quad and uv as given (rounded sizes would make it wobble, and the
    // whole's size with it).
    const double sx = extent.x / ((uv.z - uv.x) * w), sy = extent.y / ((uv.w - uv.y) * h);
    const int fw = static_cast<int>(std::lround(w * sx)), fh = static_cast<int>(std::lround(h * sy));
    const int64_t fullArea = static_cast<int64_t>(fw) * fh, area = static_cast<int64_t>(dw) * dh;
    if (fw >= dw && fh >= dh && fw <= 4096 && fh <= 4096 && fullArea <= 4 * area + 65536) {
      copy = Prepared(id, texture, SDL_Rect{0, 0, w, h}, fw, fh, colour, true);
      if (copy) {
        part = SDL_Rect{std::clamp(static_cast<int>(std::lround(uv.x * fw)), 0, fw - dw),
                        std::clamp(static_cast<int>(std::lround(uv.y * fh)), 0, fh - dh), dw, dh};
        whole = {fw, fh};
      }
    }
  }
  // A part that is the same along an axis (a flat panel's middle and edges) is kept one pixel
  // across that axis and stretched as drawn: the same pixels, from a copy that does not grow
  // with the panel nor change with its size.
  bool flat = false;
  if (!copy && (src.w != w || src.h != h)) {
    const uint8_t same = SameAlong(id, texture, src);
    if (same) {
      copy = Prepared(id, texture, src, (same & 1) ? 1 : dw, (same & 2) ? 1 : dh, colour);
      flat = copy != nullptr;
    }
  }
  if (!copy) copy = Prepared(id, texture, src, dw, dh, colour, true);
  // A copy of another size (the picture's size is on the move) is scaled as it is drawn: the
  // whole picture placed where the part's top left falls, and clipped to the part.
  const bool scaled = copy && (copy->width != whole.x || copy->height != whole.y);
  drewStandIn_ = drewStandIn_ || (scaled && !flat);
  const SDL_Rect placed{static_cast<int>(dst.x) - part.x, static_cast<int>(dst.y) - part.y, whole.x, whole.y};
  if (copy && direct_.pixels) {
    // An opaque picture over the whole, unclipped frame leaves nothing of the clear to see.
    const bool unclipped = directClip_.x0 <= region_.x0 && directClip_.y0 <= region_.y0 &&
                           directClip_.x1 >= region_.x1 && directClip_.y1 >= region_.y1;
    if (copy->opaque && alpha == 255 && unclipped && dst.x <= region_.x0 && dst.y <= region_.y0 &&
        dst.x + dst.w >= region_.x1 && dst.y + dst.h >= region_.y1)
      clearPending_ = false;
    BeforeDirect();
    if (scaled) {
      const PixelClip within{std::max(directClip_.x0, static_cast<int>(dst.x)),
                             std::max(directClip_.y0, static_cast<int>(dst.y)),
                             std::min(directClip_.x1, static_cast<int>(dst.x) + dw),
                             std::min(directClip_.y1, static_cast<int>(dst.y) + dh)};
      softraster::DrawScaled(direct_, within, placed.x, placed.y, placed.w, placed.h, copy->pixels.data(), copy->width,
                             copy->width, copy->height, copy->opaque, alpha);
      return true;
    }
    softraster::Draw(direct_, directClip_, static_cast<int>(dst.x), static_cast<int>(dst.y),
                     copy->pixels.data() + static_cast<ptrdiff_t>(part.y) * copy->width + part.x, copy->width, dw, dh,
                     copy->opaque, alpha);
    return true;
  }
  SDL_Texture* drawn = copy ? TextureOf(*copy) : nullptr;
  if (!drawn) {
    SDL_SetTextureColorMod(texture, tint.R8(), tint.G8(), tint.B8());
    SDL_SetTextureAlphaMod(texture, tint.A8());
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_RenderCopyF(renderer_, texture, &src, &dst);
    SdlDrew();
    return true;
  }
  SDL_SetTextureAlphaMod(drawn, static_cast<Uint8>(alpha));
  SDL_SetTextureBlendMode(drawn, copy->opaque && alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  if (scaled) {
    // The renderer stretches the whole copy; a clip narrowed to the part keeps the rest out.
    SDL_Rect bounds{static_cast<int>(dst.x), static_cast<int>(dst.y), dw, dh};
    SDL_Rect current, within;
    if (SDL_RenderIsClipEnabled(renderer_)) {
      SDL_RenderGetClipRect(renderer_, &current);
      if (!SDL_IntersectRect(&bounds, &current, &within)) return true;
    } else {
      within = bounds;
    }
    SDL_RenderSetClipRect(renderer_, &within);
    SDL_RenderCopy(renderer_, drawn, nullptr, &placed);
    ApplyClip();
  } else {
    SDL_RenderCopyF(renderer_, drawn, &part, &dst);
  }
  SdlDrew();
  return true;
}

SdlGraphics::PreparedCopy* SdlGraphics::Prepared(TextureId id, SDL_Texture* texture, const SDL_Rect& src, int w, int h,
                                                 const Color& tint, bool mayStandIn) {
  const uint32_t rgba = static_cast<uint32_t>(tint.R8()) << 24 | static_cast<uint32_t>(tint.G8()) << 16 |
                        static_cast<uint32_t>(tint.B8()) << 8 | tint.A8();
  std::vector<PreparedCopy>& copies = prepared_[id];
  for (PreparedCopy& c : copies)
    if (c.Shows(src, rgba) && c.width == w && c.height == h) {
      if (c.lastUsed != frame_) c.usedBefore = c.lastUsed;
      c.lastUsed = frame_;
      return &c;
    }
  if (mayStandIn)
    if (PreparedCopy* near = StandInFor(id, copies, src, w, h, rgba)) return near;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return nullptr;
  SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(static_cast<uint8_t*>(pixels) + src.y * pitch + src.x * 4,
                                                         src.w, src.h, 32, pitch, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* sized = from;
  if (from && (w != src.w || h != src.h)) {
    sized = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (sized && SDL_SoftStretchLinear(from, nullptr, sized, nullptr) != 0) {
      SDL_FreeSurface(sized);
      sized = nullptr;
    }
  }
  PreparedCopy* made = nullptr;
  if (sized) {
    // Tinted once here and laid out as the window's pixels are, so drawing it is a plain blend
    // (no per-pixel tint, no channel shuffle).
    PreparedCopy c{src.x, src.y, src.w, src.h, w, h, rgba, {}, true, nullptr, frame_, ~uint64_t{0}};
    c.pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    // Each channel's tinted value looked up, not worked out per pixel.
    uint32_t red[256], green[256], blue[256], alphas[256];
    for (unsigned v = 0; v < 256; ++v) {
      red[v] = (v * tint.R8() + 127) / 255 << 16;
      green[v] = (v * tint.G8() + 127) / 255 << 8;
      blue[v] = (v * tint.B8() + 127) / 255;
      alphas[v] = (v * tint.A8() + 127) / 255 << 24;
    }
    bool opaque = true;
    for (int y = 0; y < h; ++y) {
      const auto* row =
          reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(sized->pixels) + y * sized->pitch);
      uint32_t* out = c.pixels.data() + static_cast<size_t>(y) * w;
      for (int x = 0; x < w; ++x) {
        const uint32_t p = row[x];
        const uint32_t al = alphas[p >> 24];
        out[x] = al | red[p >> 16 & 255] | green[p >> 8 & 255] | blue[p & 255];
        opaque = opaque && al == 0xFF000000u;
      }
    }
    c.opaque = opaque;
    preparedBytes_ += c.pixels.size() * sizeof(uint32_t);
    ++preparedMade_;
    copies.push_back(std::move(c));
    made = &copies.back();
  }
  if (sized != from) SDL_FreeSurface(sized);
  SDL_FreeSurface(from);
  SDL_UnlockTexture(texture);
  return made;
}

uint8_t SdlGraphics::SameAlong(TextureId id, SDL_Texture* texture, const SDL_Rect& src) {
  std::vector<std::pair<SDL_Rect, uint8_t>>& known = sameAlong_[id];
  for (const auto& [r, same] : known)
    if (r.x == src.x && r.y == src.y && r.w == src.w && r.h == src.h) return same;
  uint8_t same = 0;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) == 0) {
    auto at = [&](int x, int y) {
      return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(pixels) + (src.y + y) * pitch)[src.x + x];
    };
    bool rows = src.w > 1, columns = src.h > 1;  // every row one colour; every column one colour
    for (int y = 0; y < src.h && (rows || columns); ++y)
      for (int x = 0; x < src.w && (rows || columns); ++x) {
        rows = rows && at(x, y) == at(0, y);
        columns = columns && at(x, y) == at(x, 0);
      }
    SDL_UnlockTexture(texture);
    same = static_cast<uint8_t>((rows ? 1 : 0) | (columns ? 2 : 0));
  }
  known.push_back({src, same});
  return same;
}

// Compares source rectangle and tint but not the size of the copy, so that StandInFor can look
// through every size of one picture.
bool SdlGraphics::PreparedCopy::Shows(const SDL_Rect& src, uint32_t rgba) const {
  return x == src.x && y == src.y && w == src.w && h == src.h && tint == rgba;
}

// Lends a copy of a nearby size while a picture's size keeps changing; null tells Prepared to make
// an exact one. Say a copy 100 wide was drawn in frame 10. Frame 11 asks for 104 and frame 12 for
// 108, and both get the 100 copy. If frame 13 asks for 108 again, the request is found in
// standInsBefore_ and a copy of that size is made. A picture not drawn in the previous frame gets
// its exact copy at once.
SdlGraphics::PreparedCopy* SdlGraphics::StandInFor(TextureId id, std::vector<PreparedCopy>& copies, const SDL_Rect& src,
                                                   int w, int h, uint32_t rgba) {
  const StandIn wanted{id, src.x, src.y, src.w, src.h, rgba, w, h};
  // Asked for at this size in the frame before too: the size holds, so it gets its own copy.
  if (std::find(standInsBefore_.begin(), standInsBefore_.end(), wanted) != standInsBefore_.end()) return nullptr;
  // In frame 0 this wraps round to the largest uint64_t, the very value usedBefore starts with,
  // hence the frame_ > 0 tests beside each use.
  const uint64_t before = frame_ - 1;
  bool drawnBefore = frame_ > 0 && std::any_of(standInsBefore_.begin(), standInsBefore_.end(),
                                               [&](const StandIn& s) { return s.SamePicture(wanted); });
  // The copy least off in width plus height wins, and the first found wins a tie. One 100 wide may
  // serve up to 150 (300 < 300 is false) but not 151 (300 < 302). A larger copy may be shrunk by
  // any amount.
  PreparedCopy* nearest = nullptr;
  int64_t best = 0;
  for (PreparedCopy& c : copies) {
    if (!c.Shows(src, rgba)) continue;
    drawnBefore =
        drawnBefore || (frame_ > 0 && (c.lastUsed == before || (c.lastUsed == frame_ && c.usedBefore == before)));
    const int64_t off = std::abs(int64_t{c.width} - w) + std::abs(int64_t{c.height} - h);
    if (!nearest || off < best) {
      nearest = &c;
      best = off;
    }
  }
  // Stretched more than half again, a copy would show its pixels: a growing picture makes a few
  // copies on its way instead of one a frame.
  if (!nearest || !drawnBefore || 3 * nearest->width < 2 * w || 3 * nearest->height < 2 * h) return nullptr;
  if (nearest->lastUsed != frame_) nearest->usedBefore = nearest->lastUsed;
  nearest->lastUsed = frame_;
  if (std::find(standIns_.begin(), standIns_.end(), wanted) == standIns_.end()) standIns_.push_back(wanted);
  return nearest;
}

// The texture is made the first time SDL has to draw the copy, so copies only written directly do
// without one. The pixel array is kept beside it, and the copy then counts double towards the
// budget.
SDL_Texture* SdlGraphics::TextureOf(PreparedCopy& copy) {
  if (copy.texture) return copy.texture;
  copy.texture =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, copy.width, copy.height);
  if (!copy.texture) return nullptr;
  SDL_UpdateTexture(copy.texture, nullptr, copy.pixels.data(), copy.width * 4);
  preparedBytes_ += copy.pixels.size() * sizeof(uint32_t);
  return copy.texture;
}

// Releases the texture and takes the copy off the byte count, but leaves its texture pointer set.
// The caller must remove the copy from its vector straight afterwards.
void SdlGraphics::DropCopy(PreparedCopy& copy) {
  if (copy.texture) {
    SDL_DestroyTexture(copy.texture);
    preparedBytes_ -= copy.pixels.size() * sizeof(uint32_t);
  }
  preparedBytes_ -= copy.pixels.size() * sizeof(uint32_t);
}

// Call before each write into direct_. The clear goes first because it belongs to the start of the
// frame: done after the flush, it would wipe out the drawing just flushed.
void SdlGraphics::BeforeDirect() {
  ClearIfPending();
  // The renderer's queued drawing goes onto the pixels first, so the order stays as submitted.
  if (!sdlPending_) return;
  SDL_RenderFlush(renderer_);
  sdlPending_ = false;
}

void SdlGraphics::ClearIfPending() {
  if (!clearPending_) return;
  clearPending_ = false;
  softraster::Clear(direct_, region_, clearColor_);
}

void SdlGraphics::FreePrepared(TextureId id) {
  auto it = prepared_.find(id);
  if (it == prepared_.end()) return;
  for (PreparedCopy& c : it->second) DropCopy(c);
  prepared_.erase(it);
}

void SdlGraphics::TrimPrepared() {
  // A copy unused for a while goes; over the budget the least recently used go first, though
  // never one drawn in this frame or the last (a tween passing through many sizes keeps only
  // its last few, a nine-sliced panel all its slices). A picture still on screen but not drawn
  // again, as nothing changed around it, has its time stand still: its copies stay ready.
  constexpr uint64_t kIdleFrames = 300;
  constexpr size_t kBudgetBytes = size_t{16} << 20;
  const bool over = preparedBytes_ > kBudgetBytes;
  if (!over && frame_ % 60 != 0) return;
  std::vector<TextureId> listed;
  if (previousValid_)
    for (size_t i = 0; i < previous_.size(); ++i)
      if (previous_[i].kind == DrawCommand::Kind::Texture) listed.push_back(previous_[i].texture);
  std::sort(listed.begin(), listed.end());
  auto nowFor = [&](TextureId id) -> uint64_t {
    if (!std::binary_search(listed.begin(), listed.end(), id)) return frame_;
    auto it = replayedIn_.find(id);
    return it == replayedIn_.end() ? frame_ : std::min(frame_, it->second + 1);
  };
  // How many frames each copy has gone unused, in its picture's time.
  uint64_t cut = kIdleFrames;
  if (over) {
    std::vector<uint64_t> ages;
    for (auto& [id, copies] : prepared_) {
      const uint64_t now = nowFor(id);
      for (const PreparedCopy& c : copies) ages.push_back(now - std::min(now, c.lastUsed));
    }
    if (!ages.empty()) {
      std::sort(ages.begin(), ages.end());
      // Drop the older half of what is idle at least; the next frame looks again if still over.
      cut = std::min(cut, std::max<uint64_t>(ages[ages.size() / 2], 1));
    }
  }
  for (auto it = prepared_.begin(); it != prepared_.end();) {
    std::vector<PreparedCopy>& copies = it->second;
    const uint64_t now = nowFor(it->first);
    for (size_t i = 0; i < copies.size();) {
      if (now - std::min(now, copies[i].lastUsed) > cut) {
        DropCopy(copies[i]);
        copies.erase(copies.begin() + static_cast<std::ptrdiff_t>(i));
      } else {
        ++i;
      }
    }
    it = copies.empty() ? prepared_.erase(it) : std::next(it);
  }
}

SdlGraphics::~SdlGraphics() {
  for (auto& [id, copies] : prepared_)
    for (const PreparedCopy& c : copies)
      if (c.texture) SDL_DestroyTexture(c.texture);
  for (auto& [id, tex] : textures_) SDL_DestroyTexture(tex);
  for (const Reserved& r : reserved_)
    if (r.texture) SDL_DestroyTexture(r.texture);
  if (offscreen_) SDL_DestroyTexture(offscreen_);
}

// Returns the texture if it already has this size, otherwise replaces it through the reference,
// losing its old contents. Null, with a warning logged, when the renderer cannot provide a target;
// the reference is null then too.
SDL_Texture* SdlGraphics::TargetOfSize(SDL_Texture*& texture, glm::ivec2 size) {
  int w = 0, h = 0;
  if (texture && SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) == 0 && w == size.x && h == size.y) return texture;
  if (texture) SDL_DestroyTexture(texture);
  texture = nullptr;
  if (SDL_RenderTargetSupported(renderer_))
    texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, size.x, size.y);
  if (!texture) Log::Warning(std::string("No texture to draw the frame into: ") + SDL_GetError());
  return texture;
}

// Both sides must be above zero for offscreen drawing to be on, so a zero or negative size turns
// it off.
void SdlGraphics::DrawOffscreen(glm::ivec2 size) { offscreenSize_ = glm::max(size, glm::ivec2(0)); }

void SdlGraphics::Finish() {
  // Reading a pixel back makes the renderer run every queued command first.
  uint32_t pixel = 0;
  SDL_Rect one{0, 0, 1, 1};
  SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
}

// An empty result means the frame has to be drawn through SDL. The surface given to the
// constructor comes before the window's own.
PixelTarget SdlGraphics::DirectTarget() const {
  if (!software_) return {};
  SDL_Surface* frame = surface_;
  if (!frame)
    if (SDL_Window* window = SDL_RenderGetWindow(renderer_)) frame = SDL_GetWindowSurface(window);
  // Pixels of a surface that must be locked are valid only while it is. The pitch must divide by 4
  // because the target's stride is counted in 32-bit pixels.
  if (!frame || SDL_MUSTLOCK(frame) || !frame->pixels || frame->pitch % 4 != 0) return {};
  // Both formats keep red, green and blue in the bits where ToArgb puts them; they differ only in
  // whether the top byte means alpha.
  if (frame->format->format != SDL_PIXELFORMAT_ARGB8888 && frame->format->format != SDL_PIXELFORMAT_RGB888) return {};
  return PixelTarget{static_cast<uint32_t*>(frame->pixels), frame->w, frame->h, frame->pitch / 4};
}

void SdlGraphics::BeginFrame(const Color& clear) {
  inFrame_ = true;
  SDL_Texture* target = nullptr;
  const bool offscreen = offscreenSize_.x > 0 && offscreenSize_.y > 0;
  direct_ = DirectTarget();
  // Drawn "offscreen" onto the window's own pixels when they are the size asked for: a frame
  // that is not presented is not seen.
  if (offscreen && (direct_.width != offscreenSize_.x || direct_.height != offscreenSize_.y)) direct_ = {};
  if (offscreen && !direct_.pixels) target = TargetOfSize(offscreen_, offscreenSize_);
  SDL_SetRenderTarget(renderer_, target);
  glm::ivec2 size(0);
  if (target)
    SDL_QueryTexture(target, nullptr, nullptr, &size.x, &size.y);
  else if (direct_.pixels)
    size = {direct_.width, direct_.height};
  else
    SDL_GetRendererOutputSize(renderer_, &size.x, &size.y);
  map_ = Letterbox::Fit(size);
  clips_.clear();
  SDL_RenderSetClipRect(renderer_, nullptr);
  region_ = PixelClip{0, 0, size.x, size.y};
  directClip_ = region_;
  sdlPending_ = false;
  const bool covers = map_.Covers(size);
  // On the window's own pixels, which keep the last frame, only what changed is drawn again:
  // the frame's calls are kept and drawn when it ends.
  incremental_ = redrawChangesOnly_ && direct_.pixels && !offscreen && !surface_ && SDL_RenderGetWindow(renderer_);
  if (!incremental_ || direct_.pixels != lastPixels_ || size != lastSize_) previousValid_ = false;
  lastPixels_ = direct_.pixels;
  lastSize_ = size;
  recording_ = incremental_;
  list_.Clear();
  frameClear_ = clear;
  if (direct_.pixels) {
    // Cleared with the first drawing, unless that is an opaque picture over the whole frame
    // (a background): a pass over every pixel saved.
    clearPending_ = true;
    clearColor_ = covers ? ToArgb(clear) : 0;
  } else {
    SDL_SetRenderDrawColor(renderer_, covers ? clear.R8() : 0, covers ? clear.G8() : 0, covers ? clear.B8() : 0, 255);
    SDL_RenderClear(renderer_);
  }
  if (!covers) FillRect({0, 0}, {Screen::width(), Screen::height()}, Color(clear.r, clear.g, clear.b, 1.0f));
}

void SdlGraphics::EndFrame() {
  if (!inFrame_) return;
  if (incremental_) DrawChanges();
  inFrame_ = false;
  ++frame_;
  standInsBefore_.swap(standIns_);
  standIns_.clear();
  TrimPrepared();
  UpdateReserved();
  clips_.clear();
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (direct_.pixels) ClearIfPending();
  if (keepFrames_) KeepFrame();
  direct_ = {};
  sdlPending_ = false;
  if (offscreenSize_.x > 0 && offscreenSize_.y > 0) {
    SDL_RenderFlush(renderer_);
    SDL_SetRenderTarget(renderer_, nullptr);
    return;
  }
  if (incremental_) {
    incremental_ = false;
    for (TextureId id : destroyLater_) DestroyTexture(id);
    destroyLater_.clear();
    // Only the rectangles drawn again go to the display (none for a still frame).
    SDL_RenderFlush(renderer_);
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    if (presentWhole_ || drewWhole_) {
      SDL_UpdateWindowSurface(window);
    } else if (!dirty_.empty()) {
      presentRects_.clear();
      for (const PixelClip& r : dirty_) presentRects_.push_back(SDL_Rect{r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0});
      SDL_UpdateWindowSurfaceRects(window, presentRects_.data(), static_cast<int>(presentRects_.size()));
    }
    presentWhole_ = false;
    return;
  }
  SDL_RenderPresent(renderer_);
}

void SdlGraphics::DrawChanges() {
  recording_ = false;
  clearPending_ = false;  // each region drawn clears itself; the rest keeps the last frame
  const PixelClip whole{0, 0, direct_.width, direct_.height};
  drewWhole_ = !previousValid_ || !(frameClear_ == previousClear_) || !DrawList::Changes(previous_, list_, dirty_);
  if (!drewWhole_) {
    // Clipped to the frame; a great part of it is drawn whole, in one pass.
    int64_t area = 0;
    for (PixelClip& r : dirty_) {
      r = PixelClip{std::max(r.x0, 0), std::max(r.y0, 0), std::min(r.x1, whole.x1), std::min(r.y1, whole.y1)};
      if (!r.empty()) area += static_cast<int64_t>(r.x1 - r.x0) * (r.y1 - r.y0);
    }
    std::erase_if(dirty_, [](const PixelClip& r) { return r.empty(); });
    drewWhole_ = 2 * area > static_cast<int64_t>(whole.x1) * whole.y1;
  }
  if (drewWhole_) dirty_.assign(1, whole);
  redrawnPixels_ = 0;
  for (const PixelClip& r : dirty_) {
    redrawnPixels_ += static_cast<uint64_t>(r.x1 - r.x0) * static_cast<uint64_t>(r.y1 - r.y0);
    region_ = r;
    clearPending_ = true;
    for (size_t i = 0; i < list_.size(); ++i) {
      DrawCommand& c = list_[i];
      const PixelClip& b = c.bounds;
      if (b.x1 <= r.x0 || b.x0 >= r.x1 || b.y1 <= r.y0 || b.y0 >= r.y1) continue;
      clips_.clear();
      if (c.clipped) clips_.push_back(Rect{c.clip.x, c.clip.y, c.clip.z, c.clip.w});
      ApplyClip();
      drewStandIn_ = false;
      Replay(c);
      c.provisional = c.provisional || drewStandIn_;
    }
    ClearIfPending();
  }
  BeforeDirect();
  region_ = whole;
  clips_.clear();
  ApplyClip();
  previous_.swap(list_);
  list_.Clear();
  previousValid_ = true;
  previousClear_ = frameClear_;
}

void SdlGraphics::Replay(const DrawCommand& c) {
  const float* f = c.f;
  switch (c.kind) {
    case DrawCommand::Kind::Circle:
      FillCircle({f[0], f[1]}, f[2], c.color);
      break;
    case DrawCommand::Kind::Ring:
      StrokeCircle({f[0], f[1]}, f[2], f[3], c.color);
      break;
    case DrawCommand::Kind::Polygon:
      replayPoints_.assign(list_.points(c), list_.points(c) + c.pointsCount);
      FillPolygon(replayPoints_, c.color);
      break;
    case DrawCommand::Kind::Triangles:
      replayPoints_.assign(list_.points(c), list_.points(c) + c.pointsCount);
      replayTriangles_.assign(list_.triangles(c), list_.triangles(c) + c.trianglesCount);
      FillTriangles(replayPoints_, replayTriangles_, c.color);
      break;
    case DrawCommand::Kind::Rect:
      FillRect({f[0], f[1]}, {f[2], f[3]}, c.color);
      break;
    case DrawCommand::Kind::Line:
      DrawLine({f[0], f[1]}, {f[2], f[3]}, f[4], c.color);
      break;
    case DrawCommand::Kind::Texture: {
      const glm::vec2 quad[4] = {{f[0], f[1]}, {f[2], f[3]}, {f[4], f[5]}, {f[6], f[7]}};
      DrawTexture(c.texture, quad, c.color, c.uv);
      break;
    }
  }
}

PixelClip SdlGraphics::ClipInSurface(const Rect& c) const {
  if (c.w <= 0 || c.h <= 0) return PixelClip{};
  const glm::vec2 lo = glm::floor(map_.ToSurface(glm::vec2(c.x, c.y)));
  const glm::vec2 hi = glm::ceil(map_.ToSurface(glm::vec2(c.x + c.w, c.y + c.h)));
  return PixelClip{static_cast<int>(lo.x), static_cast<int>(lo.y), static_cast<int>(hi.x), static_cast<int>(hi.y)};
}

void SdlGraphics::Record(DrawCommand c, glm::vec2 lo, glm::vec2 hi, float pad, const std::vector<glm::vec2>* points,
                         const std::vector<int>* triangles) {
  // The pixels it may touch, a little generous (shapes' and pictures' edges are rounded to
  // pixels every way), inside its clip and the frame.
  const glm::vec2 a = map_.ToSurface(glm::min(lo, hi)) - glm::vec2(pad * map_.scale + 2.0f);
  const glm::vec2 b = map_.ToSurface(glm::max(lo, hi)) + glm::vec2(pad * map_.scale + 2.0f);
  PixelClip bounds{static_cast<int>(std::floor(std::max(a.x, -1.0f))),
                   static_cast<int>(std::floor(std::max(a.y, -1.0f))), static_cast<int>(std::ceil(std::min(b.x, 1e6f))),
                   static_cast<int>(std::ceil(std::min(b.y, 1e6f)))};
  if (!clips_.empty()) {
    const Rect& r = clips_.back();
    c.clipped = true;
    c.clip = glm::ivec4(r.x, r.y, r.w, r.h);
    const PixelClip k = ClipInSurface(r);
    bounds = PixelClip{std::max(bounds.x0, k.x0), std::max(bounds.y0, k.y0), std::min(bounds.x1, k.x1),
                       std::min(bounds.y1, k.y1)};
  }
  c.bounds = bounds;
  list_.Add(c, points ? points->data() : nullptr, points ? points->size() : 0, triangles ? triangles->data() : nullptr,
            triangles ? triangles->size() : 0);
}

void SdlGraphics::RecordPoints(DrawCommand::Kind kind, const std::vector<glm::vec2>& points,
                               const std::vector<int>* triangles, const Color& color) {
  glm::vec2 lo = points.front(), hi = points.front();
  for (const glm::vec2& p : points) lo = glm::min(lo, p), hi = glm::max(hi, p);
  DrawCommand c;
  c.kind = kind;
  c.color = color;
  Record(c, lo, hi, 0.0f, &points, triangles);
}

// Appends one vertex as four floats, x, y, u, v, with the position already in surface pixels;
// Submit's stride and its uv offset of two floats rely on that layout. The colour is copied
// bytewise so that it can be read back as an SDL_Color.
void SdlGraphics::AddVertex(glm::vec2 logical, const Color& c, glm::vec2 uv) {
  const glm::vec2 p = map_.ToSurface(logical);
  vx_.insert(vx_.end(), {p.x, p.y, uv.x, uv.y});
  SDL_Color s = ToSdl(c);
  uint32_t packed;
  static_assert(sizeof(packed) == sizeof(SDL_Color));
  std::memcpy(&packed, &s, sizeof(packed));
  vc_.push_back(packed);
}

// Sends the batch and empties it, even when it was too small to draw. Callers depend on this, as
// they number their indices from 0. A null texture means plain colour, for which SDL uses the
// renderer's draw blend mode.
void SdlGraphics::Submit(SDL_Texture* texture) {
  const int n = static_cast<int>(vc_.size());
  if (software_ && !texture) {
    // Unblended where every vertex is opaque: the same pixels, without the scratch surface.
    bool opaque = true;
    for (uint32_t packed : vc_) {
      SDL_Color c;
      std::memcpy(&c, &packed, sizeof c);
      opaque = opaque && c.a == 255;
    }
    SetDrawBlend(opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  }
  if (n >= 3 && !indices_.empty()) {
    const int stride = static_cast<int>(4 * sizeof(float));
    SDL_RenderGeometryRaw(renderer_, texture, vx_.data(), stride, reinterpret_cast<const SDL_Color*>(vc_.data()),
                          static_cast<int>(sizeof(uint32_t)), vx_.data() + 2, stride, n, indices_.data(),
                          static_cast<int>(indices_.size()), static_cast<int>(sizeof(int)));
    SdlDrew();
  }
  vx_.clear();
  vc_.clear();
  indices_.clear();
}

// Built once for each segment count, at radius 1 round the origin, so callers only scale and shift
// the points.
const std::vector<glm::vec2>& SdlGraphics::UnitCircle(int segments) {
  auto it = unitCircles_.find(segments);
  if (it == unitCircles_.end()) it = unitCircles_.emplace(segments, shapes::Circle({0, 0}, 1.0f, segments)).first;
  return it->second;
}

void SdlGraphics::FillCircle(glm::vec2 center, float radius, const Color& color) {
  if (radius <= 0 || color.a <= 0) return;
  if (recording_) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Circle;
    c.f[0] = center.x, c.f[1] = center.y, c.f[2] = radius;
    c.color = color;
    Record(c, center - radius, center + radius, 0.0f);
    return;
  }
  if (software_) {
    spans::Disc(map_.ToSurface(center), radius * map_.scale, spans_);
    FillSpans(color);
    return;
  }
  int segments = shapes::CircleSegments(radius);
  AddVertex(center, color);
  for (const glm::vec2& p : UnitCircle(segments)) AddVertex(center + radius * p, color);
  for (int i = 0; i < segments; ++i) indices_.insert(indices_.end(), {0, 1 + i, 1 + (i + 1) % segments});
  Submit(nullptr);
}

void SdlGraphics::StrokeCircle(glm::vec2 center, float radius, float width, const Color& color) {
  if (radius <= 0 || width <= 0 || color.a <= 0) return;
  if (recording_) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Ring;
    c.f[0] = center.x, c.f[1] = center.y, c.f[2] = radius, c.f[3] = width;
    c.color = color;
    const float outer = radius + width * 0.5f;
    Record(c, center - outer, center + outer, 0.0f);
    return;
  }
  int segments = shapes::CircleSegments(radius + width);
  float inner = std::max(0.0f, radius - width * 0.5f), outer = radius + width * 0.5f;
  if (software_) {
    spans::Ring(map_.ToSurface(center), inner * map_.scale, outer * map_.scale, spans_);
    FillSpans(color);
    return;
  }
  const std::vector<glm::vec2>& unit = UnitCircle(segments);
  for (const glm::vec2& p : unit) {
    AddVertex(center + inner * p, color);
    AddVertex(center + outer * p, color);
  }
  for (int i = 0; i < segments; ++i) {
    int a = 2 * i, b = 2 * i + 1, c = 2 * ((i + 1) % segments), d = c + 1;
    indices_.insert(indices_.end(), {a, b, d, a, d, c});
  }
  Submit(nullptr);
}

void SdlGraphics::FillPolygon(const std::vector<glm::vec2>& points, const Color& color) {
  if (points.size() < 3 || color.a <= 0) return;
  if (recording_) {
    RecordPoints(DrawCommand::Kind::Polygon, points, nullptr, color);
    return;
  }
  if (software_ && FillConvex(points, color)) return;
  for (const glm::vec2& p : points) AddVertex(p, color);
  indices_ = shapes::Triangulate(points);
  Submit(nullptr);
}

void SdlGraphics::FillTriangles(const std::vector<glm::vec2>& points, const std::vector<int>& triangles,
                                const Color& color) {
  if (points.size() < 3 || color.a <= 0) return;
  if (recording_) {
    RecordPoints(DrawCommand::Kind::Triangles, points, &triangles, color);
    return;
  }
  if (software_ && FillConvex(points, color)) return;
  for (const glm::vec2& p : points) AddVertex(p, color);
  indices_.assign(triangles.begin(), triangles.end());
  Submit(nullptr);
}

void SdlGraphics::FillRect(glm::vec2 min, glm::vec2 max, const Color& color) {
  if (color.a <= 0) return;
  if (recording_) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Rect;
    c.f[0] = min.x, c.f[1] = min.y, c.f[2] = max.x, c.f[3] = max.y;
    c.color = color;
    Record(c, min, max, 0.0f);
    return;
  }
  if (software_) {
    SDL_FRect r;
    if (!CoveredPixels(min, max, r)) return;
    if (direct_.pixels) {
      BeforeDirect();
      softraster::FillRect(direct_, directClip_, static_cast<int>(r.x), static_cast<int>(r.y),
                           static_cast<int>(r.x + r.w), static_cast<int>(r.y + r.h), ToArgb(color));
      return;
    }
    SetDrawBlend(color.A8() == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, color.R8(), color.G8(), color.B8(), color.A8());
    SDL_RenderFillRectF(renderer_, &r);
    SdlDrew();
    return;
  }
  AddVertex(min, color);
  AddVertex({max.x, min.y}, color);
  AddVertex(max, color);
  AddVertex({min.x, max.y}, color);
  indices_ = {0, 1, 2, 0, 2, 3};
  Submit(nullptr);
}

void SdlGraphics::DrawLine(glm::vec2 a, glm::vec2 b, float width, const Color& color) {
  if (color.a <= 0) return;
  if (recording_) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Line;
    c.f[0] = a.x, c.f[1] = a.y, c.f[2] = b.x, c.f[3] = b.y, c.f[4] = width;
    c.color = color;
    Record(c, a, b, std::max(width, 1.0f / map_.scale));
    return;
  }
  // At least a pixel of the surface wide, so a hairline does not vanish in a small window.
  const float thinnest = std::max(1.0f, 1.0f / map_.scale);
  const std::vector<glm::vec2> quad = shapes::ThickLine(a, b, std::max(width, thinnest));
  if (software_ && FillConvex(quad, color)) return;
  for (const glm::vec2& p : quad) AddVertex(p, color);
  indices_ = {0, 1, 2, 0, 2, 3};
  Submit(nullptr);
}

void SdlGraphics::DrawTexture(TextureId texture, const glm::vec2 (&quad)[4], const Color& tint, glm::vec4 uv) {
  auto it = textures_.find(texture);
  if (it == textures_.end() || tint.a <= 0) return;
  if (recording_) {
    DrawCommand d;
    d.kind = DrawCommand::Kind::Texture;
    glm::vec2 lo = quad[0], hi = quad[0];
    for (int i = 0; i < 4; ++i) {
      d.f[2 * i] = quad[i].x, d.f[2 * i + 1] = quad[i].y;
      lo = glm::min(lo, quad[i]), hi = glm::max(hi, quad[i]);
    }
    d.uv = uv;
    d.color = tint;
    d.texture = texture;
    Record(d, lo, hi, 0.0f);
    return;
  }
  if (incremental_) replayedIn_[texture] = frame_;
  Color c = tint;
  if (premultiplied_.count(texture)) c = Color(tint.r * tint.a, tint.g * tint.a, tint.b * tint.a, tint.a);
  if (software_ && CopyUpright(texture, it->second, quad, c, uv)) return;
  AddVertex(quad[0], c, {uv.x, uv.y});
  AddVertex(quad[1], c, {uv.z, uv.y});
  AddVertex(quad[2], c, {uv.z, uv.w});
  AddVertex(quad[3], c, {uv.x, uv.w});
  indices_ = {0, 1, 2, 0, 2, 3};
  Submit(it->second);
}

void SdlGraphics::PushClip(glm::vec2 min, glm::vec2 max) {
  int x0 = static_cast<int>(std::floor(std::min(min.x, max.x)));
  int y0 = static_cast<int>(std::floor(std::min(min.y, max.y)));
  int x1 = static_cast<int>(std::ceil(std::max(min.x, max.x)));
  int y1 = static_cast<int>(std::ceil(std::max(min.y, max.y)));
  if (!clips_.empty()) {
    const Rect& p = clips_.back();
    x0 = std::max(x0, p.x);
    y0 = std::max(y0, p.y);
    x1 = std::min(x1, p.x + p.w);
    y1 = std::min(y1, p.y + p.h);
  }
  clips_.push_back({x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)});
  if (!recording_) ApplyClip();
}

void SdlGraphics::PopClip() {
  if (!clips_.empty()) clips_.pop_back();
  if (!recording_) ApplyClip();
}

void SdlGraphics::ApplyClip() {
  // Inside the region being drawn (the whole frame, or a changed part of it).
  PixelClip k = region_;
  if (!clips_.empty()) {
    const PixelClip c = ClipInSurface(clips_.back());
    k = PixelClip{std::max(k.x0, c.x0), std::max(k.y0, c.y0), std::min(k.x1, c.x1), std::min(k.y1, c.y1)};
  } else if (k.x0 <= 0 && k.y0 <= 0 && (!direct_.pixels || (k.x1 >= direct_.width && k.y1 >= direct_.height))) {
    directClip_ = k;
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  // An empty clip must hide everything; SDL treats a zero-size rect as "no clip", so use an
  // off-surface pixel instead.
  SDL_Rect r = !k.empty() ? SDL_Rect{k.x0, k.y0, k.x1 - k.x0, k.y1 - k.y0} : SDL_Rect{-10, -10, 1, 1};
  directClip_ = PixelClip{r.x, r.y, r.x + r.w, r.y + r.h};
  SDL_RenderSetClipRect(renderer_, &r);
}

TextureId SdlGraphics::CreateTexture(int width, int height, const std::vector<uint8_t>& rgba) {
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
    Log::Error("Texture not created: pixel data does not match " + std::to_string(width) + "x" +
               std::to_string(height));
    return 0;
  }
  if (software_) {
    std::vector<uint32_t> argb(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (size_t i = 0; i < argb.size(); ++i) {
      const uint8_t* p = rgba.data() + 4 * i;
      argb[i] = uint32_t{p[3]} << 24 | uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
    }
    return CreateArgbTexture(width, height, argb.data());
  }
  SDL_Texture* tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
  if (!tex) {
    Log::Error(std::string("Texture not created: ") + SDL_GetError());
    return 0;
  }
  SDL_UpdateTexture(tex, nullptr, rgba.data(), width * 4);
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  TextureId id = next_++;
  textures_[id] = tex;
  return id;
}

TextureId SdlGraphics::RenderToPixels(int width, int height, const std::function<void(Graphics&)>& draw) {
  // Drawn straight into the new picture's own pixels, by a backend of its own on them: one
  // buffer, where a render target, its read-back and the picture would be three (a flattened
  // background larger than the screen is tens of megabytes).
  SDL_Texture* tex = TakeReserved(width, height);
  if (!tex) tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
  void* pixels = nullptr;
  int pitch = 0;
  if (!tex || SDL_LockTexture(tex, nullptr, &pixels, &pitch) != 0) {
    Log::Error(std::string("Texture not drawn: ") + SDL_GetError());
    if (tex) SDL_DestroyTexture(tex);
    return 0;
  }
  // A new texture's pixels start transparent (SDL clears a new surface).
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, pitch, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* own = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (own) {
    SdlGraphics straight(own, surface);
    straight.DrawStraight(draw);
  }
  if (own) SDL_DestroyRenderer(own);
  if (surface) SDL_FreeSurface(surface);
  if (!own) {
    SDL_UnlockTexture(tex);
    SDL_DestroyTexture(tex);
    Log::Error(std::string("Texture not drawn: ") + SDL_GetError());
    return 0;
  }
  // Blending onto transparent pixels leaves premultiplied colour; the software renderer has no
  // blend for that, so the colour is divided back out once here (translucent parts would come
  // out dark otherwise).
  bool opaque = true;
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + y * pitch);
    for (int x = 0; x < width; ++x) {
      // Four at a time through what is all opaque or all clear (most of a flat drawing).
      if (x + 4 <= width && (x & 3) == 0) {
        const uint32_t all = row[x] & row[x + 1] & row[x + 2] & row[x + 3];
        const uint32_t any = row[x] | row[x + 1] | row[x + 2] | row[x + 3];
        if ((all >> 24) == 255 || (any >> 24) == 0) {
          opaque = opaque && (all >> 24) == 255;
          x += 3;
          continue;
        }
      }
      uint32_t& p = row[x];
      const unsigned a = p >> 24;
      opaque = opaque && a == 255;
      if (a == 0 || a == 255) continue;
      auto un = [&](unsigned c) { return std::min(255u, (c * 255u + a / 2) / a); };
      p = uint32_t{a} << 24 | un(p >> 16 & 255) << 16 | un(p >> 8 & 255) << 8 | un(p & 255);
    }
  }
  SDL_UnlockTexture(tex);
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  TextureId id = next_++;
  textures_[id] = tex;
  if (opaque) opaque_.insert(id);
  return id;
}

void SdlGraphics::ReserveTexture(int width, int height) {
  // Only the software renderer's textures are memory of the process, taken on first touch.
  if (!software_ || width <= 0 || height <= 0) return;
  // Asked for as a screen is built, most likely: made a frame later, so that frame stays light.
  reserved_.push_back({nullptr, width, height, frame_});
}

size_t SdlGraphics::reservedTextures() const {
  return static_cast<size_t>(
      std::count_if(reserved_.begin(), reserved_.end(), [](const Reserved& r) { return r.texture; }));
}

SDL_Texture* SdlGraphics::TakeReserved(int width, int height) {
  for (auto it = reserved_.begin(); it != reserved_.end(); ++it) {
    if (!it->texture || it->width != width || it->height != height) continue;
    SDL_Texture* tex = it->texture;
    reserved_.erase(it);
    return tex;
  }
  return nullptr;
}

void SdlGraphics::UpdateReserved() {
  // Long enough for the screen it was made for to come up (ten seconds at 60 frames a second).
  constexpr uint64_t kKeptFrames = 600;
  auto update = [this](Reserved& r) {
    if (!r.texture) {
      if (frame_ < r.frame + 2) return false;
      // A new texture's pixels are cleared as it is made, which takes in all of its memory now.
      r.texture =
          SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, r.width, r.height);
      if (!r.texture) {
        Log::Error(std::string("Texture not reserved: ") + SDL_GetError());
        return true;
      }
      r.frame = frame_ + kKeptFrames;
      return false;
    }
    if (frame_ <= r.frame) return false;
    SDL_DestroyTexture(r.texture);
    return true;
  };
  reserved_.erase(std::remove_if(reserved_.begin(), reserved_.end(), update), reserved_.end());
}

void SdlGraphics::DrawStraight(const std::function<void(Graphics&)>& draw) {
  direct_ = DirectTarget();
  map_ = Letterbox{};
  region_ = PixelClip{0, 0, direct_.width, direct_.height};
  directClip_ = region_;
  clips_.clear();
  clearPending_ = false;
  sdlPending_ = false;
  recording_ = false;
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (draw) draw(*this);
  BeforeDirect();
  direct_ = {};
}

TextureId SdlGraphics::CreateArgbTexture(int width, int height, const uint32_t* argb) {
  // On the software renderer a streaming texture is the same surface, laid out as the window's
  // pixels are: it can be read back to make its scaled copies, and an opaque picture shown at
  // its own size is copied from it straight, with no copy of its own.
  SDL_Texture* tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
  if (!tex) {
    Log::Error(std::string("Texture not created: ") + SDL_GetError());
    return 0;
  }
  SDL_UpdateTexture(tex, nullptr, argb, width * 4);
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  TextureId id = next_++;
  textures_[id] = tex;
  bool opaque = true;
  for (size_t i = 0, n = static_cast<size_t>(width) * static_cast<size_t>(height); opaque && i < n; ++i)
    opaque = (argb[i] >> 24) == 255;
  if (opaque) opaque_.insert(id);
  return id;
}

TextureId SdlGraphics::RenderToTexture(int width, int height, const std::function<void(Graphics&)>& draw) {
  if (width <= 0 || height <= 0) return 0;
  if (software_) return RenderToPixels(width, height, draw);
  if (!SDL_RenderTargetSupported(renderer_)) return 0;
  SDL_Texture* tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!tex) {
    Log::Error(std::string("Texture not created: ") + SDL_GetError());
    return 0;
  }
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  if (SDL_SetRenderTarget(renderer_, tex) != 0) {
    Log::Error(std::string("Texture not drawn: ") + SDL_GetError());
    SDL_DestroyTexture(tex);
    return 0;
  }
  // A texture target has its own viewport and scale and no clip; the caller's clips stay out.
  // It is also drawn in its own pixels, not mapped to the window.
  std::vector<Rect> clips;
  clips.swap(clips_);
  const Letterbox map = map_;
  map_ = Letterbox{};
  const PixelTarget direct = direct_;
  const bool pending = sdlPending_;
  const PixelClip region = region_;
  const bool recording = recording_;
  recording_ = false;
  region_ = PixelClip{0, 0, width, height};
  direct_ = {};
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  if (draw) draw(*this);
  // Blending onto transparent pixels leaves premultiplied colour; draw it back as such where
  // the renderer allows. Elsewhere the colour is divided back out once here, so translucent
  // pixels do not come out dark.
  const SDL_BlendMode premultiplied =
      SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                 SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
  const bool keepsPremultiplied = SDL_SetTextureBlendMode(tex, premultiplied) == 0;
  std::vector<uint8_t> straight;
  if (!keepsPremultiplied) {
    straight.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, straight.data(), width * 4) == 0) {
      for (size_t i = 0; i < straight.size(); i += 4) {
        const unsigned a = straight[i + 3];
        if (a == 0 || a == 255) continue;
        for (size_t k = i; k < i + 3; ++k)
          straight[k] = static_cast<uint8_t>(std::min(255u, (straight[k] * 255u + a / 2) / a));
      }
    } else {
      straight.clear();
    }
  }
  SDL_SetRenderTarget(renderer_, previous);
  map_ = map;
  direct_ = direct;
  sdlPending_ = pending;
  region_ = region;
  recording_ = recording;
  clips_.swap(clips);
  ApplyClip();
  if (!keepsPremultiplied) {
    SDL_DestroyTexture(tex);
    if (straight.empty()) {
      Log::Error(std::string("Texture not drawn: ") + SDL_GetError());
      return 0;
    }
    return CreateTexture(width, height, straight);
  }
  TextureId id = next_++;
  textures_[id] = tex;
  premultiplied_.insert(id);
  return id;
}

void SdlGraphics::DestroyTexture(TextureId texture) {
  auto it = textures_.find(texture);
  if (it == textures_.end()) return;
  if (incremental_) {
    // A call of this frame may still draw it.
    destroyLater_.push_back(texture);
    return;
  }
  replayedIn_.erase(texture);
  sameAlong_.erase(texture);
  SDL_DestroyTexture(it->second);
  textures_.erase(it);
  premultiplied_.erase(texture);
  opaque_.erase(texture);
  FreePrepared(texture);
}

glm::ivec2 SdlGraphics::TextureSize(TextureId texture) const {
  auto it = textures_.find(texture);
  if (it == textures_.end()) return {0, 0};
  int w = 0, h = 0;
  SDL_QueryTexture(it->second, nullptr, nullptr, &w, &h);
  return {w, h};
}

void SdlGraphics::KeepFrame() {
  // The frame's own pixels, as the window shows them: read before presenting, after which an
  // accelerated renderer's back buffer is undefined.
  if (sdlPending_) SDL_RenderFlush(renderer_);
  glm::ivec2 size(0);
  if (direct_.pixels) {
    size = {direct_.width, direct_.height};
    kept_.resize(static_cast<size_t>(size.x) * size.y * 4);
    for (int y = 0; y < size.y; ++y) {
      const uint32_t* row = direct_.pixels + static_cast<ptrdiff_t>(y) * direct_.stride;
      uint8_t* out = kept_.data() + static_cast<size_t>(y) * size.x * 4;
      for (int x = 0; x < size.x; ++x) {
        const uint32_t p = row[x];
        out[4 * x] = static_cast<uint8_t>(p >> 16);
        out[4 * x + 1] = static_cast<uint8_t>(p >> 8);
        out[4 * x + 2] = static_cast<uint8_t>(p);
        out[4 * x + 3] = 255;
      }
    }
  } else {
    if (SDL_Texture* t = SDL_GetRenderTarget(renderer_))
      SDL_QueryTexture(t, nullptr, nullptr, &size.x, &size.y);
    else
      SDL_GetRendererOutputSize(renderer_, &size.x, &size.y);
    kept_.resize(static_cast<size_t>(std::max(size.x, 0)) * std::max(size.y, 0) * 4);
    if (kept_.empty() ||
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, kept_.data(), size.x * 4) != 0) {
      Log::Error(std::string("Frame not kept: ") + SDL_GetError());
      kept_.clear();
      size = {0, 0};
    }
    // What the window shows is opaque, whatever the alpha a read-back carries.
    for (size_t i = 3; i < kept_.size(); i += 4) kept_[i] = 255;
  }
  keptSize_ = size;
}

bool SdlGraphics::SaveScreenshot(const std::string& path) {
  if (kept_.empty()) {
    Log::Error("Screenshot not saved: no frame was kept");
    return false;
  }
  std::vector<uint8_t>& pixels = kept_;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), keptSize_.x, keptSize_.y, 32,
                                                            keptSize_.x * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    Log::Error(std::string("Screenshot not saved: ") + SDL_GetError());
    return false;
  }
  int saved = IMG_SavePNG(surface, path.c_str());
  SDL_FreeSurface(surface);
  if (saved != 0) {
    Log::Error("Screenshot not saved to " + path + ": " + IMG_GetError());
    return false;
  }
  Log::Info("Screenshot saved to " + path);
  return true;
}

}  // namespace engine
