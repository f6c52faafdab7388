#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"

namespace engine {
class GameObject;
}

/// The entry scene: the advice panel for a Chinese system language, a black panel otherwise, for
/// a moment of game time; then the game scene.
class EntranceController : public engine::Component {
 public:
  ENGINE_CLONEABLE(EntranceController)
  static constexpr int kGameSceneIndex = 3;

  engine::Ref<engine::GameObject> _advicePanel;
  engine::Ref<engine::GameObject> _blackPanel;
  float _duration = 1.5f;

  void Start() override;
  void RemapRefs(const engine::CloneMap& map) override {
    map.Remap(_advicePanel);
    map.Remap(_blackPanel);
  }

 private:
  engine::Routine StartShowAdvicePanel();
};
