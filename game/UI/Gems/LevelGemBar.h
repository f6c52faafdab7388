#pragma once
#include <cstdint>

#include "Tools/AdjustPositionByTextLength.h"
#include "Tools/Singleton/SceneSingleton.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/ui/RectTransform.h"

/// The counter of the gems picked up in the current level, one instance. Picked-up gems fly to
/// its icon and count on arrival; the results screen pays its number out to the wallet.
class LevelGemBar : public SceneSingleton<LevelGemBar> {
 public:
  ENGINE_CLONEABLE(LevelGemBar)

  /// A new level: the counter starts again from 0.
  void ResetForNewLevel();
  /// A gem's flying copy arrived: its value joins the level's gems, with a bump.
  void CollectGem(int64_t gemValue);
  /// Gems picked up in this level.
  int64_t GetGemNumber() const { return _displayNumber; }
  /// The icon the gems of level play fly to (a UI element), or nullptr.
  engine::GameObject* GetGemIcon() const { return _gemIcon.Get(); }
  bool bumping() const { return _bumping; }

  void Awake() override;
  void Update() override;
  void RemapRefs(const engine::CloneMap& map) override {
    map.Remap(_gemIcon);
    map.Remap(_positionAdjuster);
    map.Remap(_rectTransform);
  }

  /// Raised at each arrival, after the number has grown (the scene hangs the gem combo's sound on it).
  engine::Event<> onGemArrived;

  float bumpDuration = 0.4f;
  engine::Ref<AdjustPositionByTextLength> _positionAdjuster;
  engine::Ref<engine::GameObject> _gemIcon;

 private:
  void WriteNumber();

  bool _bumping = false;
  float _bumpStartTime = 0.0f;
  engine::Ref<engine::RectTransform> _rectTransform;
  int64_t _displayNumber = 0;
};
