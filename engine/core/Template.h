#pragma once
#include <functional>
#include <string>
#include <unordered_map>

#include "engine/core/Engine.h"

namespace engine {

/// Maps objects and components of a template tree to their copies while a tree is copied.
class CloneMap {
 public:
  void Add(const Object* original, Object* copy) { map_[original] = copy; }
  /// The copy of `original` when it was inside the copied tree, else `original` itself.
  template <typename T>
  T* Map(T* original) const {
    if (!original) return nullptr;
    auto it = map_.find(original);
    return it == map_.end() ? original : static_cast<T*>(it->second);
  }
  template <typename T>
  void Remap(Ref<T>& ref) const {
    if (T* raw = ref.Get()) ref.Reset(Map(raw));
  }
  template <typename T>
  void Remap(T*& ptr) const {
    ptr = Map(ptr);
  }
  template <typename T>
  void Remap(std::vector<T>& list) const {
    for (auto& item : list) Remap(item);
  }
  template <typename First, typename Second, typename... Rest>
  void Remap(First& first, Second& second, Rest&... rest) const {
    Remap(first);
    Remap(second);
    (Remap(rest), ...);
  }

 private:
  std::unordered_map<const Object*, Object*> map_;
};

/// Copies a tree of objects and components (the copy keeps the original's active state).
/// Components copy through Clone(); references into the tree are re-pointed through RemapRefs.
GameObject* Instantiate(const GameObject& original);
GameObject* Instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation);
GameObject* Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays = false);

/// A template (prefab): either a recipe that builds the tree, or a stored tree that is copied.
class Template {
 public:
  using Recipe = std::function<void(GameObject& root)>;

  Template() = default;
  /// `build` fills an inactive root placed at its final pose; the root becomes active after if
  /// `startsActive`, so Awake and OnEnable see the finished tree.
  static Template FromRecipe(std::string name, Recipe build, bool startsActive = true);
  static Template FromObject(GameObject* stored);

  explicit operator bool() const { return static_cast<bool>(recipe_) || static_cast<bool>(stored_); }
  const std::string& name() const { return name_; }

  /// At the template's own pose.
  GameObject* Instantiate() const;
  GameObject* Instantiate(const glm::vec3& position, const glm::quat& rotation = glm::quat(1, 0, 0, 0)) const;
  GameObject* Instantiate(Transform* parent, bool worldPositionStays = false) const;

 private:
  GameObject* Make(Transform* parent, bool worldPositionStays, const glm::vec3* position,
                   const glm::quat* rotation) const;

  std::string name_;
  Recipe recipe_;
  bool startsActive_ = true;
  Ref<GameObject> stored_;
};

}  // namespace engine
