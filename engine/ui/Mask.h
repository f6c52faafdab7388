#pragma once
#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

/// Clips everything below its element (and pointer hits on it) to the element's rectangle on
/// screen (its upright bounding box when the element is rotated).
class Mask : public Component {
 public:
  ENGINE_CLONEABLE(Mask)
  /// Whether graphics on the mask's own object are drawn (they still take pointer hits).
  bool showMaskGraphic() const { return showMaskGraphic_; }
  void SetShowMaskGraphic(bool v) { showMaskGraphic_ = v; }
  /// The clip in screen space (y up).
  Rect ScreenRect() const;

 private:
  bool showMaskGraphic_ = true;
};

}  // namespace engine
