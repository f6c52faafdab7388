#pragma once
#include <glm/glm.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/ui/CanvasGroup.h"

class LevelStats;

/// The warning banner at the start of a boss level: icon and text slide in from the sides, the
/// background grows, the banner shakes and fades away. Its two notifications tell the in-level
/// display when the banner shows and when it has gone (at once on a level without a boss).
class BossAppearAnimationController : public engine::Component {
 public:
  ENGINE_CLONEABLE(BossAppearAnimationController)

  void RemapRefs(const engine::CloneMap& map) override {
    map.Remap(bossPanel, textPanel, iconPanel, background);
    map.Remap(_cg);
  }

  engine::Event<> onBossUIAppear;
  engine::Event<> onBossUIDisappear;
  /// The banner; carries an opacity group.
  engine::Ref<engine::GameObject> bossPanel;
  /// Slides in along x.
  engine::Ref<engine::GameObject> textPanel;
  /// Slides in along x.
  engine::Ref<engine::GameObject> iconPanel;
  /// Grows along y.
  engine::Ref<engine::GameObject> background;
  /// Start delay of the slides and the growth.
  float _delayTime = 0.6f;
  float textPanelStartX = 671.9f;
  float iconStartX = -651.9f;
  float moveDuration = 0.5f;
  float scaleDuration = 0.5f;
  float shakeDuration = 1.0f;
  /// Wait between the end of the shake and the fade.
  float fadeoutDelay = 1.0f;
  float fadeoutDuration = 2.5f;
  /// Largest shake offset per axis, world units.
  glm::vec3 shakeMagnitude{1.0f, 1.0f, 1.0f};
  engine::AudioClipRef _appearAudioClip;
  engine::AudioClipRef _appearAudioClip2;

  /// Decides and starts the banner for the level about to start.
  void Reset();
  void PlayAppearAnimation();
  void PlayMoveXAnimaition(engine::GameObject* go, float duration, float startX);
  void PlayScaleYAnimaition(engine::GameObject* go, float duration, float startScaleY);
  void StartShakeAndFadeOut();
  void OnScaleCompleted() { StartShakeAndFadeOut(); }

 private:
  std::function<void()> Guarded(std::function<void()> fn);
  void Disappear();

  LevelStats* _currentLevel = nullptr;
  engine::Ref<engine::CanvasGroup> _cg;
};
