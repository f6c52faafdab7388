#include "UI/OfflineIncomeController.h"

#include "Tools/AdsManager.h"
#include "Tools/AudioController.h"
#include "Tools/StringExtensions.h"
#include "UI/Gems/GemBar.h"
#include "UserData/IncomeProfile.h"
#include "UserData/PlayData.h"
#include "UserData/WeaponProfile.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace {
constexpr const char* kSceneKey = "OfflineGift_UI";
constexpr const char* kDoubleKey = "AD_OfflineGift_Button";
}  // namespace

void OfflineIncomeController::OnEnable() {
  if (engine::GameObject* button = _doubleButton.Get()) button->SetActive(true);
  if (AdsManager* ads = AdsManager::Instance()) {
    ads->OnEnterAdsScene(kSceneKey);
    ads->SendEvent(kSceneKey);
  }
}

bool OfflineIncomeController::CheckOfflineIncome() {
  if (!payoutCheckNeeded) {
    Finish();
    return false;
  }
  payoutCheckNeeded = false;
  gameObject()->SetActive(true);

  IncomeProfile* income = IncomeProfile::instance();
  const int64_t gems = income ? income->GetOfflineIncome() : 0;
  _gemEarned = gems;
  if (gems == 0) {
    PayoutDone();
    Finish();
    return false;
  }
  const WeaponProfile* weapons = WeaponProfile::instance();
  if (gems >= 10 && weapons && weapons->fireRateLevel > 0) {
    if (engine::Text* text = gemEarnedText.Get()) text->SetText(StringExtensions::ToBriefNumber(gems));
    if (engine::Text* text = doubleEarnedText.Get()) text->SetText(StringExtensions::ToBriefNumber(2 * gems));
    ++_showing;
    _paid = false;
    if (BaseAnimationController* panel = _animationController.Get()) panel->In();
    // The payout time is taken when the panel comes in, before the gems reach the wallet.
    PayoutDone();
    return true;
  }
  if (PlayData* play = PlayData::instance()) {
    play->EarnGems(gems);
    play->Save();
  }
  if (GemBar* bar = GemBar::instance()) bar->CollectGem(gems);
  PayoutDone();
  Finish();
  return false;
}

void OfflineIncomeController::onGemEarnedButtonClick() { Collect(6, _collectAudioClip); }

void OfflineIncomeController::OnDoubleBonusButtonClick() {
  AdsManager* ads = AdsManager::Instance();
  if (!ads) return;
  ads->SendEvent(kDoubleKey);
  engine::Ref<OfflineIncomeController> self(this);
  // Copied now because the reward may arrive much later, when _showing has moved on.
  const int64_t showing = _showing;
  ads->PlayRewardVideo(
      [self, showing] {
        OfflineIncomeController* me = self.Get();
        // The reward counts only if the controller still exists, this showing is unpaid and no
        // newer one has begun. Without the check, collecting during the wait would let the gems be
        // paid twice.
        if (!me || me->_paid || me->_showing != showing) {
          engine::Log::Warning("OfflineIncomeController: a late double reward is ignored; the income was paid");
          return;
        }
        // Doubled before Collect, which pays whatever _gemEarned holds: 50 becomes 100.
        me->_gemEarned *= 2;
        me->Collect(8, me->_doubleAudioClip);
      },
      kDoubleKey);
}

void OfflineIncomeController::Collect(int32_t flyingGems, const engine::AudioClipRef& clip) {
  if (_paid) return;
  _paid = true;
  FadeOut();
  if (AudioController* audio = AudioController::instance()) audio->PlayAudio(clip);
  if (CollectGemAnimation* animation = _collectGemAnimation.Get()) {
    animation->Play(_gemEarned, nullptr, flyingGems);
  } else if (PlayData* play = PlayData::instance()) {
    // Without the fly-in the gems still reach the wallet.
    play->EarnGems(_gemEarned);
    play->Save();
  }
}

void OfflineIncomeController::FadeIn() {
  if (BaseAnimationController* panel = _animationController.Get()) panel->In();
}

void OfflineIncomeController::PayoutDone() {
  IncomeProfile* income = IncomeProfile::instance();
  if (!income) return;
  income->lastPayoutTime = engine::Clock::Current().Now().ticks;
  income->Save();
}

void OfflineIncomeController::FadeOut() {
  BaseAnimationController* panel = _animationController.Get();
  if (!panel) {
    // Without a panel there is no fade to wait for, so the finish comes at once.
    Finish();
    return;
  }
  // Set before Out: a panel that ends at once would otherwise skip the finish.
  engine::Ref<OfflineIncomeController> self(this);
  engine::Ref<BaseAnimationController> panelRef(panel);
  panel->outFinishAction = [self, panelRef] {
    if (BaseAnimationController* p = panelRef.Get()) p->outFinishAction = nullptr;
    if (OfflineIncomeController* me = self.Get()) me->Finish();
  };
  panel->Out(nullptr);
}

void OfflineIncomeController::Finish() {
  gameObject()->SetActive(false);
  if (OnFinishAction) {
    // A copy is called, so the action may replace or clear OnFinishAction while it runs.
    std::function<void()> action = OnFinishAction;
    action();
  }
}
