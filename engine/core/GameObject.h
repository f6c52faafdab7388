#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Component;
class Engine;

/// A scene object: a name, a layer, a transform in a parent/child hierarchy, an own active flag
/// and the components attached to it. Owned by the engine; hold it by Ref<GameObject>.
class GameObject : public Object {
 public:
  /// Creates an active root object in the current engine.
  static GameObject* Create(std::string name = "GameObject");

  /// Scene index of stored templates, which are never part of a scene.
  static constexpr int kAssetScene = -2;

  explicit GameObject(Engine* engine, std::string name);
  ~GameObject() override;
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Engine* engine() const { return engine_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  /// Lifecycle hooks of the affected components run inside this call.
  void SetActive(bool active);

  template <typename T, typename... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  /// Attaches an already built component (used by copying).
  Component* Attach(std::unique_ptr<Component> component);

  template <typename T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested()) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested()) out.push_back(t);
    return out;
  }
  /// This object, then its parents.
  template <typename T>
  T* GetComponentInParent(bool includeInactive = false) const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
      GameObject* g = t->gameObject();
      if (!includeInactive && !g->activeInHierarchy()) continue;
      if (T* c = g->GetComponent<T>()) return c;
    }
    return nullptr;
  }
  /// This object, then its children depth first.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* c = GetComponent<T>()) return c;
    for (Transform* child : transform_.children())
      if (T* c = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return c;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  /// Changes whenever a component is attached, asked to be destroyed or removed, so a cached
  /// component lookup stays good while this stays the same. No two objects ever share a value.
  uint64_t componentsVersion() const { return componentsVersion_; }

  bool dontDestroyOnLoad() const { return dontDestroyOnLoad_; }
  bool destroyRequested() const { return destroyRequested_; }
  /// Scene the object belongs to (build index at its creation).
  int sceneIndex() const { return sceneIndex_; }
  bool isAsset() const { return sceneIndex_ == kAssetScene; }

 private:
  friend class Engine;
  friend class Transform;
  friend class Component;
  template <typename T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested()) out.push_back(t);
    for (Transform* child : transform_.children()) child->gameObject()->CollectInChildren<T>(out, includeInactive);
  }
  void OnParentChanged(bool wasActiveInHierarchy);
  void ComponentsChanged() {
    componentsVersion_ = NextComponentsVersion();
    transform_.TreeChanged();
  }
  static uint64_t NextComponentsVersion();
  void PropagateActivation(bool nowActive);

  Engine* engine_;
  std::string name_;
  std::string tag_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool dontDestroyOnLoad_ = false;
  bool destroyRequested_ = false;
  int sceneIndex_ = -1;
  size_t index_ = 0;  // slot in the engine's object list
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  uint64_t componentsVersion_ = NextComponentsVersion();
};

template <typename T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}

}  // namespace engine
