#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

/// Opacity and input switches for a whole subtree: `alpha` multiplies into every graphic below
/// (groups nest by multiplying), `interactable` false disables the controls below,
/// `blocksRaycasts` false lets pointers pass through the subtree. `ignoreParentGroups` starts
/// afresh from this group.
class CanvasGroup : public Component {
 public:
  ENGINE_CLONEABLE(CanvasGroup)

  float alpha() const { return alpha_; }
  /// Kept to [0, 1]; tweens that overshoot (or bad values) never make it negative or above 1.
  void SetAlpha(float a) { alpha_ = a == a ? std::clamp(a, 0.0f, 1.0f) : 0.0f; }
  bool interactable() const { return interactable_; }
  void SetInteractable(bool v) { interactable_ = v; }
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool v) { blocksRaycasts_ = v; }
  bool ignoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool v) { ignoreParentGroups_ = v; }

  /// What the groups on and above `object` add up to (alpha product, interactable, blocks).
  struct Effect {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  static Effect Combined(const GameObject* object);
  /// Which groups each object from an element up holds, kept until that object's components
  /// change (controls ask every frame, and the objects above them rarely change).
  struct ChainCache {
    struct Level {
      const GameObject* object = nullptr;
      uint64_t version = 0;
      std::vector<CanvasGroup*> groups;
    };
    std::vector<Level> levels;
  };
  static Effect Combined(const GameObject* object, ChainCache& cache);

 private:
  float alpha_ = 1.0f;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace engine
