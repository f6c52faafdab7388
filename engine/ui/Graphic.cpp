/*
 * Ties a drawn element to its rectangle: the canvas lookup and the default hit test both go
 * through rectTransform(), and DrawColor mixes the final colour.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDrawContext.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
  GameObject* go = gameObject();
  if (!go) return nullptr;
  // Require is the slow path, reached only when the cached lookup finds no RectTransform.
  if (RectTransform* rt = rect_.Get(go)) return rt;
  return RectTransform::Require(go);
}

Canvas* Graphic::canvas() const {
  RectTransform* rt = rectTransform();
  return rt ? rt->canvas() : nullptr;
}

void Graphic::Awake() { RectTransform::Require(gameObject()); }

bool Graphic::Raycast(glm::vec2 screenPoint) const {
  RectTransform* rt = rectTransform();
  return rt && rt->ContainsScreenPoint(screenPoint);
}

Color Graphic::DrawColor(const UIDrawContext& ctx) const {
  Color c = color_ * stateTint_;
  c.a *= ctx.alpha();
  return c;
}

}  // namespace engine
