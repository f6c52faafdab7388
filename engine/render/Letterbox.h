#pragma once
#include <glm/glm.hpp>

namespace engine {

/// How the logical surface (Screen) sits in a surface of another size: scaled uniformly to fit
/// and centred, with bars on the two sides that are too long. Drawing maps logical points out
/// with it; input maps window points back.
struct Letterbox {
  float scale = 1.0f;
  glm::vec2 offset{0.0f};

  /// The fit of the logical surface into `size` (the identity when a side is not positive).
  static Letterbox Fit(glm::ivec2 size);
  glm::vec2 ToSurface(glm::vec2 logical) const { return logical * scale + offset; }
  glm::vec2 ToLogical(glm::vec2 surface) const { return (surface - offset) / scale; }
  /// True when the logical surface covers the whole of `size` (no bars).
  bool Covers(glm::ivec2 size) const;
};

}  // namespace engine
