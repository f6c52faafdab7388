#pragma once
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

/// Handle of a texture owned by a Graphics backend (0 = none).
using TextureId = uint32_t;

/// The drawing surface every renderer and the UI submit to, in logical pixels (Screen: 1080 wide,
/// 1920 high on 9:16, taller on a taller window): origin at the top left, y pointing down. Calls are drawn in the order
/// made. The SDL backend rasterises them; the headless backend only records them for tests.
class Graphics {
 public:
  /// The 9:16 reference size of the logical surface.
  static constexpr int kLogicalWidth = 1080;
  static constexpr int kLogicalHeight = 1920;

  Graphics();
  Graphics(const Graphics&);
  Graphics& operator=(const Graphics&) { return *this; }
  virtual ~Graphics();

  /// Unique per backend instance, so caches of texture ids can tell a new backend from an old one.
  uint64_t serial() const { return serial_; }
  /// The live backend with that serial, or nullptr once it is gone (so a cache can free its
  /// texture only while the backend that made it still exists).
  static Graphics* FindLive(uint64_t serial);

  virtual void BeginFrame(const Color& clear) = 0;
  virtual void EndFrame() = 0;

  virtual void FillCircle(glm::vec2 center, float radius, const Color& color) = 0;
  virtual void StrokeCircle(glm::vec2 center, float radius, float width, const Color& color) = 0;
  /// Convex or concave simple polygon, filled.
  virtual void FillPolygon(const std::vector<glm::vec2>& points, const Color& color) = 0;
  /// The polygon `points` filled with triangles already worked out (indices into `points`,
  /// three per triangle), so a backend need not triangulate a shape it has seen before.
  virtual void FillTriangles(const std::vector<glm::vec2>& points, const std::vector<int>& /*triangles*/,
                             const Color& color) {
    FillPolygon(points, color);
  }
  virtual void FillRect(glm::vec2 min, glm::vec2 max, const Color& color) = 0;
  virtual void DrawLine(glm::vec2 a, glm::vec2 b, float width, const Color& color) = 0;
  /// Draws (part of) a texture onto an arbitrary quad (four corners: top-left, top-right,
  /// bottom-right, bottom-left), tinted; uv gives the source rectangle in [0, 1].
  virtual void DrawTexture(TextureId texture, const glm::vec2 (&quad)[4], const Color& tint,
                           glm::vec4 uv = {0, 0, 1, 1}) = 0;

  /// Clips later calls to a rectangle (intersected with the current clip) until PopClip.
  virtual void PushClip(glm::vec2 min, glm::vec2 max) = 0;
  virtual void PopClip() = 0;

  /// False for a surface that shows nothing and so keeps no texture pixels (headless): makers
  /// of textures may then pass empty pixels of the right size and skip working them out.
  virtual bool keepsTexturePixels() const { return true; }
  /// False when nothing will ever look at the frames (a headless run with no screenshot): the
  /// render passes then skip their drawing, though layout still runs as it would.
  virtual bool drawsFrames() const { return true; }
  /// RGBA8 pixels, row by row from the top.
  virtual TextureId CreateTexture(int width, int height, const std::vector<uint8_t>& rgba) = 0;
  virtual void DestroyTexture(TextureId texture) = 0;
  virtual glm::ivec2 TextureSize(TextureId texture) const = 0;
  /// A new width x height texture holding what `draw` draws on the graphics it is given, in the
  /// texture's own pixels (origin top left, y down, starting transparent); clips of the caller do
  /// not apply inside. Lets a static drawing of many shapes be drawn later as one quad. 0 when
  /// the backend cannot (the caller then draws the shapes directly).
  virtual TextureId RenderToTexture(int /*width*/, int /*height*/, const std::function<void(Graphics&)>& /*draw*/) {
    return 0;
  }
  /// Makes ready, ahead of time, the memory of one texture of this size for a later
  /// RenderToTexture of the same size: a picture larger than the screen is tens of megabytes of
  /// fresh memory, slow to take in the frame that first shows it. One reserve serves one
  /// texture; one left unused for a few seconds is given back.
  virtual void ReserveTexture(int /*width*/, int /*height*/) {}

  /// Pixels of the surface being drawn per logical pixel (below 1 in a small window), so a
  /// picture cached as a texture can be made at the resolution it is shown at.
  virtual float pixelScale() const { return 1.0f; }
  /// While on, the backend keeps a copy of each frame's pixels, as the window shows them, so
  /// SaveScreenshot can save it (a window otherwise keeps nothing).
  virtual void KeepFrames(bool /*keep*/) {}
  /// Saves the last kept frame as a PNG, at the size it was drawn; false when there is none.
  virtual bool SaveScreenshot(const std::string& /*path*/) { return false; }

  /// The drawing surface of the running game (nullptr before a backend is installed).
  static Graphics* Current();
  static void SetCurrent(Graphics* graphics);

 private:
  uint64_t serial_;
};

}  // namespace engine
