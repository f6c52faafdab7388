#include "UI/SignInController.h"

#include "Common/SaturatingCast.h"
#include "Localization/LocalizationManager.h"
#include "Tools/AdsManager.h"
#include "Tools/AudioController.h"
#include "UserData/PlayData.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"

namespace {
constexpr const char* kSceneKey = "SignIn_UI";
constexpr const char* kResignKey = "AD_ReSigning";
constexpr const char* kDoubleKey = "AD_2XGift";
constexpr const char* kResignCountTerm = "SignInResignCount";
constexpr const char* kResignCountFallback = "补签({0}/3)";

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* go = object.Get()) go->SetActive(shown);
}

// Guards the indexing by day: 0 to 6 pass, while -1 (no missed day) and 7 do not.
bool ValidDay(int day) { return day >= 0 && day < SignInController::kDays; }
}  // namespace

void SignInController::Start() {
  InitSignIn();
  engine::Ref<SignInController> self(this);
  // The listener holds a Ref instead of `this` and looks the controller up at each click, so a
  // click after it is gone does nothing.
  auto bind = [self](const engine::Ref<engine::Button>& button, void (SignInController::*handler)()) {
    if (engine::Button* b = button.Get()) {
      b->onClick.AddListener([self, handler] {
        if (SignInController* me = self.Get()) (me->*handler)();
      });
    }
  };
  // Bound in Start, because binding in OnEnable would add the handlers again at each opening and
  // one click would then run them several times.
  bind(_signIn, &SignInController::OnSignInClicked);
  bind(_resign, &SignInController::OnResignClicked);
  bind(_doubleAward, &SignInController::OnDoubleClicked);
}

void SignInController::OnEnable() {
  if (AdsManager* ads = AdsManager::Instance()) {
    ads->SendEvent(kSceneKey);
    ads->OnEnterAdsScene(kSceneKey);
  }
  InitSignIn();
}

void SignInController::SetSprite(const engine::Ref<engine::Button>& button, const std::string& sprite) {
  if (engine::Button* b = button.Get()) {
    if (auto* image = b->gameObject()->GetComponent<engine::Image>()) image->SetSprite(sprite);
  }
}

// With today = 2 and only day 0 marked, day 0 is drawn as received, day 1 becomes firstResign and
// sets canResign, day 2 sets canSignIn, and days 3 to 6 are drawn as still to come.
void SignInController::InitSignIn() {
  PlayData* play = PlayData::instance();
  const int today = PlayData::GetDayOfWeek(engine::Clock::Current().Now());
  todayInWeek = today;
  canResign = false;
  firstResign = -1;
  canSignIn = false;
  for (int i = 0; i < kDays; ++i) {
    const bool slotReceived = play && play->receivedSignInAward[static_cast<size_t>(i)] != 0;
    bool received = false;
    const size_t at = static_cast<size_t>(i);
    if (i == today) {
      if (engine::Image* bg = _background[at].Get()) bg->SetSprite(_backgrounds[kToday]);
      Show(_title1[at], true);
      Show(_title2[at], false);
      received = slotReceived;
      canSignIn = !slotReceived;
      SetSprite(_signIn, _backgrounds[slotReceived ? kButtonOff : kCollectOn]);
      SetSprite(_doubleAward, _backgrounds[slotReceived ? kDoubleOff : kDoubleOn]);
    } else if (i > today) {
      if (engine::Image* bg = _background[at].Get()) bg->SetSprite(_backgrounds[kDayToCome]);
      Show(_title1[at], true);
      Show(_title2[at], false);
    } else if (slotReceived) {
      Show(_title1[at], true);
      Show(_title2[at], false);
      received = true;
    } else {
      // The loop runs upwards, so the first miss stored is the earliest, and later misses leave it
      // alone.
      if (firstResign == -1) firstResign = i;
      canResign = true;
      Show(_title2[at], true);
      Show(_title1[at], false);
    }
    Show(_shadow[at], received);
    Show(_received[at], received);
  }
  const int used = play ? play->resignNum : 0;
  if (engine::Text* label = _resignNum.Get()) {
    std::string pattern = kResignCountFallback;
    if (LocalizationManager* loc = LocalizationManager::instance()) {
      std::string term = loc->GetText(kResignCountTerm);
      // An empty term keeps the built-in pattern, so the label still shows the count.
      if (!term.empty()) pattern = term;
    }
    label->SetText(engine::Format(pattern, used));
  }
  // Has to follow the loop: the weekly limit overrides a missed day found there, so with 3 used
  // the button is off although firstResign is set.
  if (used >= kMaxResigns) canResign = false;
  SetSprite(_resign, _backgrounds[canResign ? kResignOn : kButtonOff]);
}

bool SignInController::Pay(int day, int gems, const engine::AudioClipRef& clip) {
  PlayData* play = PlayData::instance();
  if (!play || !ValidDay(day) || play->receivedSignInAward[static_cast<size_t>(day)] != 0) {
    engine::Log::Warning("SignInController: day " + std::to_string(day) + " is not open; nothing is paid");
    return false;
  }
  if (AudioController* audio = AudioController::instance()) audio->PlayAudio(clip);
  play->receivedSignInAward[static_cast<size_t>(day)] = 1;
  if (CollectGemAnimation* animation = _collectGemAnimation.Get()) {
    animation->Play(gems, nullptr, 6);
  } else {
    // Without the fly-in the award still reaches the wallet, and the mark the store.
    play->EarnGems(gems);
    play->Save();
  }
  return true;
}

void SignInController::OnSignInClicked() {
  if (!canSignIn || !ValidDay(todayInWeek)) return;
  Pay(todayInWeek, awardNum[static_cast<size_t>(todayInWeek)], _collectAudioClip);
  InitSignIn();
}

void SignInController::OnResignClicked() {
  if (!canResign) return;
  AdsManager* ads = AdsManager::Instance();
  if (!ads) return;
  ads->SendEvent(kResignKey);
  engine::Ref<SignInController> self(this);
  const int day = firstResign;
  ads->PlayRewardVideo(
      [self, day] {
        SignInController* me = self.Get();
        PlayData* play = PlayData::instance();
        if (!me || !play) return;
        // The week may have moved on while the video played: only a missed day before today,
        // within this week's make-ups, is paid.
        if (play->resignNum >= kMaxResigns || !ValidDay(day) || day >= me->todayInWeek) {
          engine::Log::Warning("SignInController: a late make-up reward is ignored");
          return;
        }
        if (me->Pay(day, me->awardNum[static_cast<size_t>(day)], me->_collectAudioClip))
          SaturatingCast::Increment(play->resignNum);
        me->InitSignIn();
      },
      kResignKey);
}

void SignInController::OnDoubleClicked() {
  if (!canSignIn) return;
  AdsManager* ads = AdsManager::Instance();
  if (!ads) return;
  ads->SendEvent(kDoubleKey);
  engine::Ref<SignInController> self(this);
  const int day = todayInWeek;
  ads->PlayRewardVideo(
      [self, day] {
        SignInController* me = self.Get();
        if (!me || !ValidDay(day)) return;
        // Day 3 of the default table pays 2 * 20 = 40. Pay refuses if the day was collected while
        // the video ran.
        me->Pay(day, 2 * me->awardNum[static_cast<size_t>(day)], me->_doubleAudioClip);
        me->InitSignIn();
      },
      kDoubleKey);
}

void SignInController::RemapRefs(const engine::CloneMap& map) {
  for (size_t i = 0; i < kDays; ++i) map.Remap(_background[i], _title1[i], _title2[i], _shadow[i], _received[i]);
  map.Remap(_signIn, _resign, _doubleAward, _resignNum, _collectGemAnimation);
}
