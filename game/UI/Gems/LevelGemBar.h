#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"

/// The counter of the gems picked up in the current level, one instance. Picked-up gems fly to
/// its icon and count on arrival; the results screen pays its number out to the wallet.
class LevelGemBar : public engine::Component {
 public:
  ENGINE_CLONEABLE(LevelGemBar)

  /// The live counter, or nullptr.
  static LevelGemBar* instance() { return s_instance.Get(); }

  /// A new level: the counter starts again from 0.
  void ResetForNewLevel();
  /// A gem's flying copy arrived: its value joins the level's gems.
  void CollectGem(int64_t gemValue);
  /// Gems picked up in this level.
  int64_t GetGemNumber() const { return _displayNumber; }
  /// The icon the gems of level play fly to (a UI element), or nullptr.
  engine::GameObject* GetGemIcon() const { return _gemIcon.Get(); }

  void Awake() override;
  void OnDestroy() override;
  void RemapRefs(const engine::CloneMap& map) override { map.Remap(_gemIcon); }

  engine::Ref<engine::GameObject> _gemIcon;

 private:
  int64_t _displayNumber = 0;
  static inline engine::Ref<LevelGemBar> s_instance;
};
