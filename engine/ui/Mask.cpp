/*
 * Folds the element's four screen corners into one min and max pair, after Require adds a
 * RectTransform if the object lacks one.
 */
#include "engine/ui/Mask.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Rect Mask::ScreenRect() const {
  RectTransform* rt = RectTransform::Require(gameObject());
  glm::vec2 c[4];
  rt->GetScreenCorners(c);
  glm::vec2 mn = c[0], mx = c[0];
  for (const auto& p : c) {
    mn = glm::min(mn, p);
    mx = glm::max(mx, p);
  }
  return Rect::MinMax(mn, mx);
}

}  // namespace engine
