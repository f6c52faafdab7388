#pragma once
#include <deque>
#include <string>

#include "UI/Animations/BaseAnimationController.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

/// Announces what has newly reached its unlock threshold, one pop-up after the other:
/// characters first, then themes, then pets. A character or a theme is offered and unlocked
/// only by a rewarded video; a pet is unlocked by the check itself, becomes the active pet and
/// its pop-up closes by itself. The collection profiles are saved when the last pop-up closes.
class UnlockSuccessController : public engine::Component {
 public:
  ENGINE_CLONEABLE(UnlockSuccessController)

  enum class UnlockType { Character = 0, Theme = 1, Pet = 2 };
  struct UnlockInfo {
    UnlockType unlockType = UnlockType::Character;
    std::string id;
    bool operator==(const UnlockInfo&) const = default;
  };

  engine::Ref<engine::Text> _title;
  engine::Ref<engine::Image> _icon;
  /// Shown for characters and pets.
  engine::Ref<engine::Image> _characterBg;
  engine::Ref<engine::Image> _themeBg;
  engine::Ref<engine::Image> _shadowBg;
  /// Seconds a pet pop-up stays.
  float _nextTime = 5.0f;
  engine::Ref<BaseAnimationController> _animationController;
  engine::Ref<engine::Text> conditionText;
  engine::AudioClipRef _unlockAudioClip;
  /// Raised when a new pet becomes active; the pet controller reloads.
  engine::Event<> _reloadPetEvent;
  /// Unlock by rewarded video.
  engine::Ref<engine::Button> _unlockButton;

  /// Starts a sequence of pop-ups for everything newly reachable.
  void Show();
  /// Closes the current pop-up and goes on with the sequence.
  void Hide();
  /// The unlock-by-video button.
  void OnUnlockButtonClicked();

  const std::deque<UnlockInfo>& queue() const { return _unlockInfos; }
  const UnlockInfo& currentUnlock() const { return _currentUnlock; }
  bool hiding() const { return _hiding; }

  void Start() override;
  void RemapRefs(const engine::CloneMap& map) override {
    map.Remap(_title, _icon, _characterBg, _themeBg, _shadowBg, _animationController, conditionText, _unlockButton);
  }

 private:
  void ShowFirst();
  void AfterHide();
  engine::Routine HideAfter(float seconds);

  std::deque<UnlockInfo> _unlockInfos;
  UnlockInfo _currentUnlock;
  /// Counts the pop-ups shown, so a video reward meant for an earlier one unlocks nothing here.
  int64_t _shown = 0;
  /// An out-animation is running: a second Hide (the close button and the pet timer) waits for it.
  bool _hiding = false;
  engine::RoutineHandle _petTimer;
};
