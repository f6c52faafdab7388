/*
 * Turns changes of an object's own flag, its parent or its component list into lifecycle calls.
 * SetActive and OnParentChanged compare the hierarchy state before and after, and only a real
 * difference reaches PropagateActivation, which walks the subtree. Attach brings a single new
 * component to the state its object is already in.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace engine {

GameObject* GameObject::Create(std::string name) { return Engine::Current().CreateObject(std::move(name)); }

GameObject::GameObject(Engine* engine, std::string name) : engine_(engine), name_(std::move(name)), transform_(this) {}

GameObject::~GameObject() = default;

uint64_t GameObject::NextComponentsVersion() {
  static uint64_t next = 0;
  return ++next;
}

bool GameObject::activeInHierarchy() const {
  if (sceneIndex_ == kAssetScene) return false;
  for (const Transform* t = &transform_; t; t = t->parent())
    if (!t->gameObject()->activeSelf_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  bool parentActive = !transform_.parent() || transform_.parent()->gameObject()->activeInHierarchy();
  // Taken before the flag changes. Under an inactive parent both was and now are false, so
  // flipping the flag runs no hooks.
  bool was = activeSelf_ && parentActive && sceneIndex_ != kAssetScene;
  activeSelf_ = active;
  transform_.TreeChanged();
  bool now = activeInHierarchy();
  if (was != now) PropagateActivation(now);
}

void GameObject::OnParentChanged(bool wasActiveInHierarchy) {
  bool now = activeInHierarchy();
  if (now != wasActiveInHierarchy) PropagateActivation(now);
}

void GameObject::PropagateActivation(bool nowActive) {
  if (nowActive) {
    // Awake and OnEnable per component, object by object, parents before children.
    for (size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i].get();
      if (!activeInHierarchy()) return;  // a hook switched us off again
      if (c->destroyRequested_) continue;
      c->CallAwake();
      if (c->enabled_ && activeInHierarchy()) c->CallEnable();
    }
    // A copy, so hooks that reparent children don't disturb this walk.
    std::vector<Transform*> kids = transform_.children();
    for (Transform* child : kids) {
      GameObject* g = child->gameObject();
      if (g->activeSelf_ && g->activeInHierarchy()) g->PropagateActivation(true);
    }
  } else {
    for (size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i].get();
      c->CallDisable();
      engine_->StopRoutinesOf(c);
    }
    std::vector<Transform*> kids = transform_.children();
    for (Transform* child : kids) {
      GameObject* g = child->gameObject();
      // A child whose own flag is off was already inactive, so its subtree is skipped.
      if (g->activeSelf_) g->PropagateActivation(false);
    }
  }
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  // Both pointers are set before the hooks below, which may use them.
  c->gameObject_ = this;
  c->transform_ = &transform_;
  components_.push_back(std::move(component));
  ComponentsChanged();
  if (activeInHierarchy()) {
    c->CallAwake();
    // Checked again because Awake may disable the component, deactivate the object or request
    // destruction.
    if (c->enabled_ && activeInHierarchy() && !c->destroyRequested_) c->CallEnable();
  }
  return c;
}

}  // namespace engine
