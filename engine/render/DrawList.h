#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/SoftRaster.h"

namespace engine {

/// One drawing call of a frame as it was made, with the clip it was made under and the pixels
/// it may touch: enough to draw it again, and to tell whether the next frame's call is the same.
struct DrawCommand {
  enum class Kind : uint8_t { Circle, Ring, Polygon, Triangles, Rect, Line, Texture };
  Kind kind = Kind::Rect;
  bool clipped = false;
  /// Drawn in a way that only holds for one frame (a picture stretched from a copy of another
  /// size while its size moves): never the same as the next frame's call, so it is drawn again.
  bool provisional = false;
  glm::ivec4 clip{0};  // logical x, y, width, height, when clipped
  float f[8] = {};     // the call's numbers: centre and radius, corners, a quad's four points...
  glm::vec4 uv{0.0f};
  Color color;
  uint32_t texture = 0;
  uint32_t pointsBegin = 0, pointsCount = 0;
  uint32_t trianglesBegin = 0, trianglesCount = 0;
  /// The surface pixels it may touch, inside its clip.
  PixelClip bounds;
  uint64_t hash = 0;
};

/// The drawing calls of one frame, in order. Two frames' lists tell where their pictures can
/// differ: a pixel that no call of either touches differently (every call touching it is the
/// same call, in the same order among the others) shows the same in both.
class DrawList {
 public:
  void Clear();
  void swap(DrawList& other) noexcept {
    commands_.swap(other.commands_);
    points_.swap(other.points_);
    triangles_.swap(other.triangles_);
  }
  /// Adds a call (its points and triangle indices copied in); works out its hash.
  void Add(DrawCommand command, const glm::vec2* points = nullptr, size_t pointCount = 0,
           const int* triangles = nullptr, size_t triangleCount = 0);
  size_t size() const { return commands_.size(); }
  bool empty() const { return commands_.empty(); }
  DrawCommand& operator[](size_t i) { return commands_[i]; }
  const DrawCommand& operator[](size_t i) const { return commands_[i]; }
  const glm::vec2* points(const DrawCommand& c) const { return points_.data() + c.pointsBegin; }
  const int* triangles(const DrawCommand& c) const { return triangles_.data() + c.trianglesBegin; }
  /// Whether call `i` of this list and call `j` of `other` draw the same pixels.
  bool Same(size_t i, const DrawList& other, size_t j) const;

  /// The pixel rectangles where `after` may show other pixels than `before`, merged into a few
  /// (none when the frames are the same). False when they differ in more than `maxEdits` calls
  /// (everything is then to be drawn again).
  static bool Changes(const DrawList& before, const DrawList& after, std::vector<PixelClip>& out, int maxEdits = 160);
  /// Merges overlapping or nearby rectangles, and all of them into one when many are left.
  static void Merge(std::vector<PixelClip>& rects);

 private:
  std::vector<DrawCommand> commands_;
  std::vector<glm::vec2> points_;
  std::vector<int> triangles_;
};

}  // namespace engine
