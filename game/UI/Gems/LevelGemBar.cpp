#include "UI/Gems/LevelGemBar.h"

#include "Tools/SaturatingCast.h"
#include "engine/core/Engine.h"

void LevelGemBar::Awake() {
  if (s_instance) {
    engine::Destroy(gameObject());
    return;
  }
  s_instance.Reset(this);
}

void LevelGemBar::OnDestroy() {
  if (s_instance.Get() == this) s_instance.Reset();
}

void LevelGemBar::ResetForNewLevel() { _displayNumber = 0; }

void LevelGemBar::CollectGem(int64_t gemValue) { _displayNumber = SaturatingCast::Add(_displayNumber, gemValue); }
