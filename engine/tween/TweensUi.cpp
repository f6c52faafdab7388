/*
 * Supplies To with a getter and setter for each UI property, so the start value is read when the
 * tween begins. The component itself, not its game object, is the target whose destruction ends
 * the tween.
 */
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Tween Tweens::AnchoredPosition(RectTransform& rect, glm::vec2 to, float duration) {
  RectTransform* r = &rect;
  return To<glm::vec2>(
      r, [r] { return r->anchoredPosition(); }, [r](const glm::vec2& v) { r->SetAnchoredPosition(v); }, to, duration);
}

Tween Tweens::OffsetMax(RectTransform& rect, glm::vec2 to, float duration) {
  RectTransform* r = &rect;
  return To<glm::vec2>(
      r, [r] { return r->offsetMax(); }, [r](const glm::vec2& v) { r->SetOffsetMax(v); }, to, duration);
}

Tween Tweens::Color(Graphic& graphic, ::engine::Color to, float duration) {
  Graphic* g = &graphic;
  // Qualified because inside Tweens the plain name Color means this function, not the colour type.
  return To<::engine::Color>(
      g, [g] { return g->color(); }, [g](const ::engine::Color& c) { g->SetColor(c); }, to, duration);
}

Tween Tweens::Alpha(CanvasGroup& group, float to, float duration) {
  CanvasGroup* c = &group;
  return To<float>(
      c, [c] { return c->alpha(); }, [c](const float& a) { c->SetAlpha(a); }, to, duration);
}

}  // namespace engine
