/*
 * Works out the opacity and input switches that reach an object by walking from it up through its
 * transform parents and folding in each group that counts. Both Combined overloads take the same
 * walk and give up at a group that ignores its parents. The cached one remembers which groups a
 * level holds but reads their values on each call, so a changed alpha needs no cache reset.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace engine {

namespace {

// Folds one group into the effect; true when the groups above are to be left out.
bool Fold(const CanvasGroup& g, CanvasGroup::Effect& e) {
  e.alpha *= g.alpha();
  e.interactable = e.interactable && g.interactable();
  e.blocksRaycasts = e.blocksRaycasts && g.blocksRaycasts();
  return g.ignoreParentGroups();
}

bool Counts(const CanvasGroup* g) { return g && !g->destroyRequested() && g->enabled(); }

}  // namespace

CanvasGroup::Effect CanvasGroup::Combined(const GameObject* object) {
  Effect e;
  for (const Transform* t = object ? &object->transform() : nullptr; t; t = t->parent()) {
    bool stop = false;
    for (const auto& c : t->gameObject()->components()) {
      auto* g = dynamic_cast<CanvasGroup*>(c.get());
      // Fold stands left of `||` so it still runs once stop is set: the groups sharing this object
      // all count before the walk ends.
      if (Counts(g)) stop = Fold(*g, e) || stop;
    }
    if (stop) break;
  }
  return e;
}

CanvasGroup::Effect CanvasGroup::Combined(const GameObject* object, ChainCache& cache) {
  Effect e;
  size_t i = 0;
  for (const Transform* t = object ? &object->transform() : nullptr; t; t = t->parent(), ++i) {
    if (i == cache.levels.size()) cache.levels.emplace_back();
    ChainCache::Level& level = cache.levels[i];
    const GameObject* go = t->gameObject();
    // Levels go by distance from the element, so after a reparent the object differs and the level
    // is refilled.
    if (level.object != go || level.version != go->componentsVersion()) {
      level.object = go;
      level.version = go->componentsVersion();
      level.groups.clear();
      for (const auto& c : go->components())
        if (auto* g = dynamic_cast<CanvasGroup*>(c.get())) level.groups.push_back(g);
    }
    bool stop = false;
    for (CanvasGroup* g : level.groups)
      if (Counts(g)) stop = Fold(*g, e) || stop;
    if (stop) break;
  }
  return e;
}

}  // namespace engine
