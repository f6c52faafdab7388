#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace engine {

CanvasGroup::Effect CanvasGroup::Combined(const GameObject* object) {
  Effect e;
  for (const Transform* t = object ? &object->transform() : nullptr; t; t = t->parent()) {
    bool stop = false;
    // Asked by every button each frame: walk the components in place rather than list them.
    for (const auto& c : t->gameObject()->components()) {
      auto* g = dynamic_cast<CanvasGroup*>(c.get());
      if (!g || g->destroyRequested() || !g->enabled()) continue;
      e.alpha *= g->alpha();
      e.interactable = e.interactable && g->interactable();
      e.blocksRaycasts = e.blocksRaycasts && g->blocksRaycasts();
      stop = stop || g->ignoreParentGroups();
    }
    if (stop) break;
  }
  return e;
}

}  // namespace engine
