/*
 * Creates object trees, either by running a recipe on a fresh root or by deep-copying an existing
 * tree. A copy goes in two passes: CopyTree clones objects and components and records each
 * original with its copy in a CloneMap, then CopyWithPlacement sets the pose and re-points
 * references through that map. The root is activated last on both paths. The public Instantiate
 * functions only choose which parent and pose to pass on.
 */
#include "engine/core/Template.h"

#include "engine/core/Log.h"

namespace engine {
namespace {

GameObject* CopyTree(const GameObject& src, Transform* parent, CloneMap& map, std::vector<Component*>& copies) {
  Engine& engine = Engine::Current();
  GameObject* dst = engine.CreateObject(src.name());
  map.Add(&src, dst);
  dst->SetLayer(src.layer());
  dst->SetTag(src.tag());
  // Built inactive; the root's state is applied at the end so hooks see a finished tree.
  dst->SetActive(false);
  if (parent) dst->transform().SetParent(parent, false);
  dst->transform().SetLocalPosition(src.transform().localPosition());
  dst->transform().SetLocalRotation(src.transform().localRotation());
  // Rebuilds the rotation from the angles and keeps them as written: 370 degrees stays 370, where
  // angles derived from the quaternion would read 10.
  dst->transform().SetLocalEulerAngles(src.transform().localEulerAngles());
  dst->transform().SetLocalScale(src.transform().localScale());
  for (auto& c : src.components()) {
    if (c->destroyRequested()) continue;
    std::unique_ptr<Component> copy = c->Clone();
    if (!copy) {
      Log::Warning("Component on '" + src.name() + "' cannot be copied; the copy goes without it");
      continue;
    }
    // Must come before the move below, which leaves `copy` null.
    map.Add(c.get(), copy.get());
    copies.push_back(dst->Attach(std::move(copy)));
  }
  for (Transform* child : src.transform().children()) {
    GameObject* childCopy = CopyTree(*child->gameObject(), &dst->transform(), map, copies);
    // The parent copy is still inactive, so this sets the child's own flag without making it
    // active in the hierarchy yet.
    childCopy->SetActive(child->gameObject()->activeSelf());
  }
  return dst;
}

GameObject* CopyWithPlacement(const GameObject& original, Transform* parent, bool worldPositionStays,
                              const glm::vec3* position, const glm::quat* rotation) {
  CloneMap map;
  std::vector<Component*> copies;
  GameObject* root = CopyTree(original, nullptr, map, copies);
  root->SetName(original.name() + "(Clone)");
  if (!original.transform().parent() || !worldPositionStays) {
    // Local pose is what was copied.
  } else {
    // The root has no parent yet, so these become its local values. An original at local x 2 under
    // an unrotated, unscaled parent at x 10 gets 12 here, and SetParent below then keeps 12.
    root->transform().SetPosition(original.transform().position());
    root->transform().SetRotation(original.transform().rotation());
  }
  if (parent) root->transform().SetParent(parent, worldPositionStays);
  // Applied after parenting, so an explicit pose is in world space whatever the parent is.
  if (position) root->transform().SetPosition(*position);
  if (rotation) root->transform().SetRotation(*rotation);
  // Waits until the whole tree is copied, since a component may refer to one cloned after it, and
  // comes before activation so that hooks don't see references into the original tree.
  for (Component* c : copies) c->RemapRefs(map);
  root->SetActive(original.activeSelf());
  return root;
}

}  // namespace

GameObject* Instantiate(const GameObject& original) {
  return CopyWithPlacement(original, nullptr, false, nullptr, nullptr);
}

GameObject* Instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation) {
  return CopyWithPlacement(original, nullptr, false, &position, &rotation);
}

GameObject* Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
  return CopyWithPlacement(original, parent, worldPositionStays, nullptr, nullptr);
}

Template Template::FromRecipe(std::string name, Recipe build, bool startsActive) {
  Template t;
  t.name_ = std::move(name);
  t.recipe_ = std::move(build);
  t.startsActive_ = startsActive;
  return t;
}

// Holds the object only weakly. If it is null or destroyed later, Make logs an error and returns
// null.
Template Template::FromObject(GameObject* stored) {
  Template t;
  if (stored) {
    t.name_ = stored->name();
    t.stored_ = stored;
  }
  return t;
}

GameObject* Template::Make(Transform* parent, bool worldPositionStays, const glm::vec3* position,
                           const glm::quat* rotation) const {
  if (recipe_) {
    GameObject* root = Engine::Current().CreateObject(name_ + "(Clone)");
    root->SetActive(false);
    if (parent) root->transform().SetParent(parent, worldPositionStays);
    recipe_(*root);
    if (position) root->transform().SetPosition(*position);
    if (rotation) root->transform().SetRotation(*rotation);
    // Otherwise the root is returned inactive and the caller decides when to activate it.
    if (startsActive_) root->SetActive(true);
    return root;
  }
  if (GameObject* src = stored_.Get()) {
    GameObject* root = CopyWithPlacement(*src, parent, worldPositionStays, position, rotation);
    return root;
  }
  Log::Error("Template '" + name_ + "' is empty or gone; nothing was created");
  return nullptr;
}

GameObject* Template::Instantiate() const { return Make(nullptr, false, nullptr, nullptr); }
GameObject* Template::Instantiate(const glm::vec3& position, const glm::quat& rotation) const {
  return Make(nullptr, false, &position, &rotation);
}
GameObject* Template::Instantiate(Transform* parent, bool worldPositionStays) const {
  return Make(parent, worldPositionStays, nullptr, nullptr);
}

}  // namespace engine
