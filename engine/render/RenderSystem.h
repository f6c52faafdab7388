#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/System.h"

namespace engine {

class Renderer;

/// The world render pass: in the Render hook it draws every enabled renderer on an active
/// object of the current engine through Graphics::Current(), seen by Camera::main().
/// Order: larger world z first (farther from a camera looking along +z), then sortingOrder,
/// then creation order. Renderers outside the camera's near/far range are skipped.
class RenderSystem : public System {
 public:
  void Render() override;
  /// Renderers drawn by the last Render.
  size_t drawnLastFrame() const { return drawn_; }
  /// The renderers the next Render would draw, in drawing order (tests and tools).
  std::vector<Renderer*> CollectInDrawOrder() const;

 private:
  void Collect(std::vector<Renderer*>& items) const;
  size_t drawn_ = 0;
  // Kept between frames so a frame allocates nothing; a copy, since drawing may change the set.
  std::vector<Renderer*> items_;
};

}  // namespace engine
