#pragma once
#include <array>
#include <string>

#include "UI/Gems/CollectGemAnimation.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

/// The seven-day sign-in: a week of day cells, Monday first, each with a gem award that grows
/// towards the weekend. Today's award is collected once, plainly or doubled by a rewarded video;
/// a missed day of this week can be made up by video, earliest first, three times a week. The
/// week's marks live in the play record and reach the store with the fly-in's save.
class SignInController : public engine::Component {
 public:
  ENGINE_CLONEABLE(SignInController)

  static constexpr int kDays = 7;
  static constexpr int kMaxResigns = 3;
  /// Indices into `_backgrounds`.
  enum Look {
    kDayToCome = 0,
    kToday = 1,
    kCollectOn = 2,
    kResignOn = 3,
    kButtonOff = 4,
    kDoubleOn = 5,
    kDoubleOff = 6
  };

  std::array<engine::Ref<engine::Image>, kDays> _background;
  std::array<engine::Ref<engine::GameObject>, kDays> _title1;
  /// The make-up title, shown on missed days.
  std::array<engine::Ref<engine::GameObject>, kDays> _title2;
  std::array<engine::Ref<engine::GameObject>, kDays> _shadow;
  std::array<engine::Ref<engine::GameObject>, kDays> _received;
  engine::Ref<engine::Button> _signIn;
  engine::Ref<engine::Button> _resign;
  engine::Ref<engine::Button> _doubleAward;
  engine::Ref<engine::Text> _resignNum;
  /// Sprite names by Look.
  std::array<std::string, kDays> _backgrounds;
  engine::Ref<CollectGemAnimation> _collectGemAnimation;
  engine::AudioClipRef _collectAudioClip;
  engine::AudioClipRef _doubleAudioClip;

  bool canSignIn = false;
  bool canResign = false;
  int todayInWeek = 0;
  /// The earliest missed day of this week, -1 when none.
  int firstResign = -1;
  std::array<int, kDays> awardNum{5, 10, 15, 20, 25, 30, 40};

  /// Recomputes the flags and redraws the week.
  void InitSignIn();

  void OnSignInClicked();
  void OnResignClicked();
  void OnDoubleClicked();

  void Start() override;
  void OnEnable() override;
  void RemapRefs(const engine::CloneMap& map) override;

 private:
  static void SetSprite(const engine::Ref<engine::Button>& button, const std::string& sprite);
  /// Marks `day` received and pays `gems`; false (and nothing paid) when the day is out of the
  /// week or was received already, so a late video reward never pays twice.
  bool Pay(int day, int gems, const engine::AudioClipRef& clip);
};
