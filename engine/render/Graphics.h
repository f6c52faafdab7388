#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

/// Handle of a texture owned by a Graphics backend (0 = none).
using TextureId = uint32_t;

/// The drawing surface every renderer and the UI submit to, in logical pixels of the 1080x1920
/// portrait reference: origin at the top left, y pointing down. Calls are drawn in the order made.
/// The SDL backend rasterises them; the headless backend only records them for tests.
class Graphics {
 public:
  static constexpr int kLogicalWidth = 1080;
  static constexpr int kLogicalHeight = 1920;

  virtual ~Graphics() = default;

  /// Unique per backend instance, so caches of texture ids can tell a new backend from an old one.
  uint64_t serial() const { return serial_; }

  virtual void BeginFrame(const Color& clear) = 0;
  virtual void EndFrame() = 0;

  virtual void FillCircle(glm::vec2 center, float radius, const Color& color) = 0;
  virtual void StrokeCircle(glm::vec2 center, float radius, float width, const Color& color) = 0;
  /// Convex or concave simple polygon, filled.
  virtual void FillPolygon(const std::vector<glm::vec2>& points, const Color& color) = 0;
  virtual void FillRect(glm::vec2 min, glm::vec2 max, const Color& color) = 0;
  virtual void DrawLine(glm::vec2 a, glm::vec2 b, float width, const Color& color) = 0;
  /// Draws (part of) a texture onto an arbitrary quad (four corners: top-left, top-right,
  /// bottom-right, bottom-left), tinted; uv gives the source rectangle in [0, 1].
  virtual void DrawTexture(TextureId texture, const glm::vec2 (&quad)[4], const Color& tint,
                           glm::vec4 uv = {0, 0, 1, 1}) = 0;

  /// Clips later calls to a rectangle (intersected with the current clip) until PopClip.
  virtual void PushClip(glm::vec2 min, glm::vec2 max) = 0;
  virtual void PopClip() = 0;

  /// RGBA8 pixels, row by row from the top.
  virtual TextureId CreateTexture(int width, int height, const std::vector<uint8_t>& rgba) = 0;
  virtual void DestroyTexture(TextureId texture) = 0;
  virtual glm::ivec2 TextureSize(TextureId texture) const = 0;

  /// Saves what the last frame showed as a PNG; false when the backend cannot.
  virtual bool SaveScreenshot(const std::string& /*path*/) { return false; }

  /// The drawing surface of the running game (nullptr before a backend is installed).
  static Graphics* Current();
  static void SetCurrent(Graphics* graphics);

 private:
  static uint64_t NextSerial();
  uint64_t serial_ = NextSerial();
};

}  // namespace engine
