#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Graphics.h"
#include "engine/render/Letterbox.h"
#include "engine/render/SoftRaster.h"
#include "engine/render/Spans.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_FRect;
struct SDL_Rect;
struct SDL_Surface;

namespace engine {

/// Draws through an SDL renderer, straight onto the window at the window's own pixel size: the
/// logical 1080x1920 points are mapped (letterboxed) as they are submitted, so a small window
/// pays only for its own pixels. A frame asked to be kept is read back as drawn, so a
/// screenshot shows exactly what the window shows. Shapes go through SDL_RenderGeometry, which SDL batches. On SDL's
/// software renderer, whose triangles are slow (a blended one goes through a scratch surface), upright rectangles and
/// pictures are filled and copied as rectangles, shapes as rows of pixels, pictures are scaled and tinted once and
/// opaque ones copied unblended; where the frame's pixels can be reached (a window's surface, or the surface given)
/// those are written straight, past the renderer's command queue, and only what is left (turned pictures, concave
/// shapes) goes through SDL.
class SdlGraphics : public Graphics {
 public:
  /// Does not own the renderer; the caller must destroy this object before it. `surface` is the
  /// surface a software renderer made by SDL_CreateSoftwareRenderer draws on (a window's is
  /// found from its window), so its pixels can be written straight.
  explicit SdlGraphics(SDL_Renderer* renderer, SDL_Surface* surface = nullptr);
  ~SdlGraphics() override;
  SdlGraphics(const SdlGraphics&) = delete;
  SdlGraphics& operator=(const SdlGraphics&) = delete;

  void BeginFrame(const Color& clear) override;
  void EndFrame() override;
  void FillCircle(glm::vec2 center, float radius, const Color& color) override;
  void StrokeCircle(glm::vec2 center, float radius, float width, const Color& color) override;
  void FillPolygon(const std::vector<glm::vec2>& points, const Color& color) override;
  void FillTriangles(const std::vector<glm::vec2>& points, const std::vector<int>& triangles,
                     const Color& color) override;
  void FillRect(glm::vec2 min, glm::vec2 max, const Color& color) override;
  void DrawLine(glm::vec2 a, glm::vec2 b, float width, const Color& color) override;
  void DrawTexture(TextureId texture, const glm::vec2 (&quad)[4], const Color& tint, glm::vec4 uv) override;
  void PushClip(glm::vec2 min, glm::vec2 max) override;
  void PopClip() override;
  TextureId CreateTexture(int width, int height, const std::vector<uint8_t>& rgba) override;
  void DestroyTexture(TextureId texture) override;
  glm::ivec2 TextureSize(TextureId texture) const override;
  TextureId RenderToTexture(int width, int height, const std::function<void(Graphics&)>& draw) override;
  void ReserveTexture(int width, int height) override;
  /// Reserved textures made and not yet taken.
  size_t reservedTextures() const;
  float pixelScale() const override { return map_.scale; }
  /// While on, each frame's pixels are kept, as drawn, for SaveScreenshot.
  void KeepFrames(bool keep) override { keepFrames_ = keep; }
  bool SaveScreenshot(const std::string& path) override;
  /// The last kept frame: RGBA pixels row by row from the top (empty when none), and its size.
  const std::vector<uint8_t>& keptPixels() const { return kept_; }
  glm::ivec2 keptSize() const { return keptSize_; }
  /// Draws later frames into a texture of `size` pixels (as if it were a window of that size)
  /// and presents nothing; a zero size goes back to the window. For measuring the drawing.
  void DrawOffscreen(glm::ivec2 size);
  /// Waits until the renderer has finished every drawing command given so far.
  void Finish();
  /// Whether the renderer draws with the processor (SDL's software renderer).
  bool software() const { return software_; }
  /// Bytes held by the scaled, tinted copies of pictures the software renderer keeps.
  size_t preparedBytes() const { return preparedBytes_; }
  /// How many such copies were made so far (a copy made anew every frame is a cache that fails).
  uint64_t preparedMade() const { return preparedMade_; }
  /// Whether frames on a window's own pixels draw again only what changed since the last one
  /// (on by default); off, every frame is drawn whole.
  void SetRedrawChangesOnly(bool on) { redrawChangesOnly_ = on; }
  /// Pixels the last frame drew on a window's own pixels (0 for a frame like the one before).
  uint64_t redrawnPixels() const { return redrawnPixels_; }
  /// The window's content was lost (exposed again): the next frame presents all of it.
  void PresentWhole() { presentWhole_ = true; }

 private:
  struct Rect {
    int x, y, w, h;
  };
  void Submit(SDL_Texture* texture);
  void ApplyClip();
  void AddVertex(glm::vec2 p, const Color& c, glm::vec2 uv = {0, 0});
  void SetDrawBlend(int mode);
  /// Fills `spans_` with one colour (software renderer) and empties it.
  void FillSpans(const Color& color);
  /// The software renderer's fill of an outline in logical points as rows; false when it is not
  /// convex (the triangles then draw it).
  bool FillConvex(const std::vector<glm::vec2>& logical, const Color& color);
  /// The pixels whose centres a logical rectangle covers, as a triangle pair would fill them;
  /// false when it covers none.
  bool CoveredPixels(glm::vec2 min, glm::vec2 max, SDL_FRect& out) const;
  /// Draws a texture on an upright quad as a rectangle copy; false when the quad is not one.
  bool CopyUpright(TextureId id, SDL_Texture* texture, const glm::vec2 (&quad)[4], const Color& tint, glm::vec4 uv);
  struct PreparedCopy {
    int x, y, w, h;  // the part of the texture
    int width, height;
    uint32_t tint;                 // RGBA, 8 bits each
    std::vector<uint32_t> pixels;  // 0xAARRGGBB, straight alpha
    bool opaque;
    SDL_Texture* texture;  // made from the pixels when the renderer draws the copy
    uint64_t lastUsed;     // the frame it was last drawn in
    uint64_t usedBefore;   // the frame it was drawn in before that one
    bool Shows(const SDL_Rect& src, uint32_t rgba) const;
  };
  /// A picture drawn from a copy of another size, scaled as it is drawn, and the size it was.
  struct StandIn {
    TextureId id;
    int x, y, w, h;
    uint32_t tint;
    int width, height;
    bool operator==(const StandIn&) const = default;
    bool SamePicture(const StandIn& o) const {
      return id == o.id && x == o.x && y == o.y && w == o.w && h == o.h && tint == o.tint;
    }
  };
  /// Part `src` of a texture made `w` x `h` pixels and tinted, once, so drawing it is a plain
  /// blend (the software renderer otherwise scales a picture anew, through scratch surfaces, and
  /// tints it pixel by pixel every time it is drawn); nullptr when it cannot be made. Given
  /// `mayStandIn`, a picture whose size is on the move (drawn at another size the frame before)
  /// gets its nearest copy of another size instead, to be scaled as drawn, until the size holds.
  PreparedCopy* Prepared(TextureId id, SDL_Texture* texture, const SDL_Rect& src, int w, int h, const Color& tint,
                         bool mayStandIn = false);
  /// The copy of the picture nearest `w` x `h` to draw in its place, or nullptr when an exact
  /// copy is due (first show, a size held two frames, or a copy far too small to stretch).
  PreparedCopy* StandInFor(TextureId id, std::vector<PreparedCopy>& copies, const SDL_Rect& src, int w, int h,
                           uint32_t rgba);
  /// Whether part `src` of a picture is the same along x (bit 1: each row one colour) or along y
  /// (bit 2: each column one colour); worked out once per part.
  uint8_t SameAlong(TextureId id, SDL_Texture* texture, const SDL_Rect& src);
  /// The copy as a texture of the renderer (made on first use); nullptr when it cannot be.
  SDL_Texture* TextureOf(PreparedCopy& copy);
  void DropCopy(PreparedCopy& copy);
  void FreePrepared(TextureId id);
  /// The frame's pixels when they can be written straight (software renderer, 32-bit ARGB or
  /// XRGB surface that needs no lock), else none.
  PixelTarget DirectTarget() const;
  /// Before a straight write: the renderer's queued drawing goes first.
  void BeforeDirect();
  /// After drawing through the renderer while the pixels are written straight (its queue runs
  /// later, so a clear still owed is done now, before it).
  void SdlDrew() {
    if (!direct_.pixels) return;
    ClearIfPending();
    sdlPending_ = true;
  }
  /// Draws again, from the frame's calls, the parts of the frame that changed since the last.
  void DrawChanges();
  void Replay(const DrawCommand& command);
  /// A call made while recording, with the logical box it draws in and a margin (logical).
  void Record(DrawCommand command, glm::vec2 lo, glm::vec2 hi, float pad,
              const std::vector<glm::vec2>* points = nullptr, const std::vector<int>* triangles = nullptr);
  void RecordPoints(DrawCommand::Kind kind, const std::vector<glm::vec2>& points, const std::vector<int>* triangles,
                    const Color& color);
  /// A logical clip in the pixels of the surface being drawn.
  PixelClip ClipInSurface(const Rect& clip) const;
  /// RenderToTexture on the software renderer.
  TextureId RenderToPixels(int width, int height, const std::function<void(Graphics&)>& draw);
  /// A reserved, never drawn on texture of that size (taken out of the reserve), or nullptr.
  SDL_Texture* TakeReserved(int width, int height);
  /// Makes the reserved textures asked for before the last frame; gives back those left unused
  /// for too long.
  void UpdateReserved();
  /// Draws onto the given surface's pixels (logical points are its pixels), outside any frame.
  void DrawStraight(const std::function<void(Graphics&)>& draw);
  /// A streaming texture of ARGB pixels (the software renderer's), for CreateTexture.
  TextureId CreateArgbTexture(int width, int height, const uint32_t* argb);
  /// Copies the finished frame's pixels into kept_.
  void KeepFrame();
  /// Clears the frame's pixels if the frame has not been yet.
  void ClearIfPending();
  /// Frees the prepared copies idle for long, and the least recently used over a memory budget.
  void TrimPrepared();

  /// The points of a unit circle with `segments` (made once per count).
  const std::vector<glm::vec2>& UnitCircle(int segments);

  /// The (re)made texture target of `size`, or nullptr when the renderer cannot.
  SDL_Texture* TargetOfSize(SDL_Texture*& texture, glm::ivec2 size);

  SDL_Renderer* renderer_;
  SDL_Surface* surface_;
  // The frame's pixels while they are written straight (none otherwise), and the clip in them.
  PixelTarget direct_;
  PixelClip directClip_;
  bool sdlPending_ = false;  // drawing queued in the renderer since the last straight write
  // Where drawing may land in this pass: the whole frame, or a part that changed.
  PixelClip region_;
  // Only the changes drawn: the frame's calls are recorded and drawn where they differ from
  // the last frame's, which the window's pixels still show.
  bool redrawChangesOnly_ = true;
  bool incremental_ = false;
  bool recording_ = false;
  bool previousValid_ = false;
  bool drewWhole_ = false;
  bool drewStandIn_ = false;
  bool presentWhole_ = false;
  Color frameClear_, previousClear_;
  uint32_t* lastPixels_ = nullptr;
  glm::ivec2 lastSize_{0};
  DrawList list_, previous_;
  std::vector<PixelClip> dirty_;
  std::vector<SDL_Rect> presentRects_;
  std::vector<TextureId> destroyLater_;
  // The frame each picture was last drawn in, for the copies' idle time.
  std::map<TextureId, uint64_t> replayedIn_;
  uint64_t redrawnPixels_ = 0;
  std::vector<glm::vec2> replayPoints_;
  std::vector<int> replayTriangles_;
  bool clearPending_ = false;
  uint32_t clearColor_ = 0;
  bool software_ = false;
  int drawBlend_ = -1;  // the renderer's draw blend mode as last set
  // Logical points to the pixels of the surface being drawn.
  Letterbox map_;
  bool keepFrames_ = false;
  // The last kept frame's pixels (RGBA, row by row from the top) and their size.
  std::vector<uint8_t> kept_;
  glm::ivec2 keptSize_{0};
  glm::ivec2 offscreenSize_{0};
  SDL_Texture* offscreen_ = nullptr;
  bool inFrame_ = false;
  std::map<TextureId, SDL_Texture*> textures_;
  // Textures drawn by RenderToTexture hold premultiplied colour and blend as such.
  std::set<TextureId> premultiplied_;
  // Textures without a translucent pixel (kept on the software renderer only).
  std::set<TextureId> opaque_;
  // Blank streaming textures made ahead for RenderToTexture (software renderer only). Asked for
  // with `texture` null and `frame` the frame it was asked in, made a frame later; once made,
  // `frame` is the frame after which it is given back unused.
  struct Reserved {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    uint64_t frame = 0;
  };
  std::vector<Reserved> reserved_;
  TextureId next_ = 1;
  std::vector<Rect> clips_;
  std::map<int, std::vector<glm::vec2>> unitCircles_;
  uint64_t frame_ = 0;  // frames ended so far
  size_t preparedBytes_ = 0;
  uint64_t preparedMade_ = 0;
  std::map<TextureId, std::vector<PreparedCopy>> prepared_;
  std::map<TextureId, std::vector<std::pair<SDL_Rect, uint8_t>>> sameAlong_;
  // Pictures drawn scaled from a stand-in in this frame and in the one before.
  std::vector<StandIn> standIns_, standInsBefore_;
  // Reused between calls so a frame of shapes allocates nothing.
  std::vector<float> vx_;  // x, y, u, v per vertex
  std::vector<uint32_t> vc_;
  std::vector<int> indices_;
  std::vector<PixelSpan> spans_;
  std::vector<glm::vec2> surfacePoints_;
  std::vector<SDL_FRect> rows_;
};

}  // namespace engine
