#pragma once
#include <cstdint>
#include <functional>

#include "UI/Animations/BaseAnimationController.h"
#include "UI/Gems/CollectGemAnimation.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/ui/Text.h"

/// The gems earned while the player was away, asked for each time the main menu comes in but
/// checked only once after start and once after each resume of a paused level. Small amounts,
/// and every amount before the first fire-rate upgrade, are credited quietly; larger ones show a
/// panel to collect them or double them by a rewarded video. The menu's finish action runs when
/// the check or the panel is done.
class OfflineIncomeController : public engine::Component {
 public:
  ENGINE_CLONEABLE(OfflineIncomeController)

  engine::Ref<engine::Text> gemEarnedText;
  /// Twice the income, on the double button.
  engine::Ref<engine::Text> doubleEarnedText;
  engine::AudioClipRef _collectAudioClip;
  engine::AudioClipRef _doubleAudioClip;
  /// The double-by-video button, shown whenever the controller is enabled.
  engine::Ref<engine::GameObject> _doubleButton;
  engine::Ref<BaseAnimationController> _animationController;
  engine::Ref<CollectGemAnimation> _collectGemAnimation;
  /// Set by the main menu before each check; run when the check or the panel is done.
  std::function<void()> OnFinishAction;

  /// A check is due: true at start, set again by the resume of a paused level.
  static inline bool payoutCheckNeeded = true;

  /// True when the panel is shown; false when the check ended at once (the finish action ran).
  bool CheckOfflineIncome();
  /// The collect button.
  void onGemEarnedButtonClick();
  /// The double-by-video button.
  void OnDoubleBonusButtonClick();
  void FadeIn();
  /// Records now as the time of the last payout, and saves.
  void PayoutDone();

  int64_t gemEarned() const { return _gemEarned; }
  /// Whether the panel now shown has paid out (collected or doubled).
  bool paid() const { return _paid; }

  void OnEnable() override;
  void RemapRefs(const engine::CloneMap& map) override {
    map.Remap(gemEarnedText, doubleEarnedText, _doubleButton, _animationController, _collectGemAnimation);
  }

 private:
  void Collect(int32_t flyingGems, const engine::AudioClipRef& clip);
  void FadeOut();
  void Finish();

  int64_t _gemEarned = 0;
  /// Counts the panels shown, so a video reward that arrives for an earlier showing pays nothing.
  int64_t _showing = 0;
  /// One payout per showing, whichever of collect and double comes first.
  bool _paid = true;
};
