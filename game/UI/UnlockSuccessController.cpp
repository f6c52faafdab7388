/*
 * Plays a queue of unlock pop-ups through one reused panel. Show fills the queue from the three
 * profiles and ShowFirst takes the front entry and dresses the panel for it. Hide then runs the
 * out-animation and AfterHide either shows the next entry or saves the profiles. A pet pop-up
 * reaches Hide by a timer, a character or theme pop-up by the reward of its video. The _shown
 * counter and the _hiding flag keep late callbacks and double closes from disturbing the sequence.
 */
#include "UI/UnlockSuccessController.h"

#include <charconv>

#include "Database/CharacterDatabase.h"
#include "Database/PetDatabase.h"
#include "Database/ThemeDatabase.h"
#include "Localization/LocalizationManager.h"
#include "Tools/AdsManager.h"
#include "Tools/AudioController.h"
#include "UserData/CharacterProfile.h"
#include "UserData/PetProfile.h"
#include "UserData/ThemeProfile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"

namespace {

/// The keys count from 0: id "2" gives 1. A non-numeric id (a data error) gives -1.
int KeyNumber(const std::string& id) {
  int n = 0;
  // from_chars stops at the first character that is not part of the number, so the end check is
  // what rejects an id such as "2a", which would otherwise count as 2.
  auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), n);
  if (error != std::errc() || end != id.data() + id.size()) {
    engine::Log::Warning("UnlockSuccessController: id \"" + id + "\" is not a decimal number");
    return -1;
  }
  return n - 1;
}

std::string Term(const std::string& key) {
  LocalizationManager* loc = LocalizationManager::instance();
  return loc ? loc->GetText(key) : std::string();
}

void SetShown(engine::Component* c, bool shown) {
  if (c) c->gameObject()->SetActive(shown);
}

}  // namespace

void UnlockSuccessController::Start() {
  if (engine::Button* button = _unlockButton.Get()) {
    engine::Ref<UnlockSuccessController> self(this);
    button->onClick.AddListener([self] {
      if (UnlockSuccessController* me = self.Get()) me->OnUnlockButtonClicked();
    });
  }
}

void UnlockSuccessController::Show() {
  // A new call drops whatever was still queued from an earlier sequence and collects afresh.
  _unlockInfos.clear();
  if (CharacterProfile* characters = CharacterProfile::instance()) {
    for (std::string& id : characters->CheckForCharactersToUnlock())
      _unlockInfos.push_back({UnlockType::Character, id});
  }
  if (ThemeProfile* themes = ThemeProfile::instance()) {
    for (std::string& id : themes->CheckForThemesToUnlock()) _unlockInfos.push_back({UnlockType::Theme, id});
  }
  if (PetProfile* pets = PetProfile::instance()) {
    for (std::string& id : pets->CheckForPetsToUnlock()) _unlockInfos.push_back({UnlockType::Pet, id});
  }
  if (_unlockInfos.empty()) {
    gameObject()->SetActive(false);
    return;
  }
  ShowFirst();
}

void UnlockSuccessController::ShowFirst() {
  // Needs a non-empty queue, since front() on an empty deque is undefined; Show and AfterHide both
  // test for that before they call.
  _currentUnlock = _unlockInfos.front();
  _unlockInfos.pop_front();
  // From here on, a reward callback that captured an earlier count no longer matches and is
  // ignored.
  ++_shown;
  _hiding = false;
  const std::string& id = _currentUnlock.id;

  // One set of widgets serves all the pop-ups, so each starts from neutral values. Without this a
  // character after another would inherit the moved shadow or the hidden condition text.
  SetShown(_characterBg.Get(), false);
  SetShown(_themeBg.Get(), false);
  if (engine::Image* icon = _icon.Get()) icon->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
  if (engine::Image* shadow = _shadowBg.Get()) {
    if (auto* rect = shadow->gameObject()->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({0, -106});
  }
  SetShown(conditionText.Get(), true);

  AdsManager* ads = AdsManager::Instance();
  std::string text;
  std::string title;
  switch (_currentUnlock.unlockType) {
    case UnlockType::Character:
    case UnlockType::Theme: {
      const bool character = _currentUnlock.unlockType == UnlockType::Character;
      // Id "3" gives KeyNumber 2 and so "PopUp_Character2_UI" or "PopUp_Theme2_UI".
      const std::string key = engine::Format(character ? "PopUp_Character{0}_UI" : "PopUp_Theme{0}_UI", KeyNumber(id));
      if (ads) {
        ads->OnEnterAdsScene(key);
        ads->SendEvent(key);
      }
      SetShown(_unlockButton.Get(), true);
      std::string icon, stats, name;
      int value = 0;
      if (character) {
        if (CharacterDatabase* db = CharacterDatabase::instance()) {
          CharacterDefinition def = db->GetCharacterDataForId(id);
          icon = def.unlockIcon, stats = def.unlockStats, value = def.unlockValue, name = def.name;
        }
        SetShown(_characterBg.Get(), true);
      } else {
        if (ThemeDatabase* db = ThemeDatabase::instance()) {
          ThemeDefinition def = db->GetThemeDataForId(id);
          icon = def.unlockIcon, stats = def.unlockStats, value = def.unlockValue;
        }
        SetShown(_themeBg.Get(), true);
      }
      if (engine::Image* image = _icon.Get()) image->SetSprite(icon);
      title = Term(character ? "NewCharacter" : "NewTheme");
      text = engine::Format(Term(stats), value);
      // These characters get their shadow at y -138 instead of the -106 set above. For a theme,
      // name stays empty and the test is skipped.
      if (character && (name.find("_dog") != std::string::npos || name.find("prince") != std::string::npos)) {
        if (engine::Image* shadow = _shadowBg.Get()) {
          if (auto* rect = shadow->gameObject()->GetComponent<engine::RectTransform>()) {
            rect->SetAnchoredPosition({0, -138});
          }
        }
      }
      if (character && name.find("prince") != std::string::npos) SetShown(conditionText.Get(), false);
      break;
    }
    case UnlockType::Pet: {
      SetShown(_unlockButton.Get(), false);
      if (PetDatabase* db = PetDatabase::instance()) {
        PetDefinition def = db->GetPetDefinitionById(id);
        if (engine::Image* image = _icon.Get()) {
          image->SetSprite(def.selectedIcon);
          image->transform().SetLocalScale({1.3f, 1.3f, 1.3f});
        }
        text = engine::Format(Term(def.unlockStats), def.unlockValue);
      }
      SetShown(_characterBg.Get(), true);
      title = Term("NewPet");
      // Set before the event is raised, so that a listener which reads the profile finds the new
      // pet. The profile is saved in AfterHide, once the queue has run out.
      if (PetProfile* pets = PetProfile::instance()) pets->activePetId = id;
      _reloadPetEvent.Raise();
      break;
    }
  }
  if (engine::Text* label = _title.Get()) label->SetText(title);
  if (engine::Text* label = conditionText.Get()) label->SetText(text);
  if (BaseAnimationController* panel = _animationController.Get()) panel->In();

  // A pet is already unlocked when its pop-up opens, so the sound plays now; for a character or
  // theme it waits for the video's reward.
  if (_currentUnlock.unlockType == UnlockType::Pet) {
    if (AudioController* audio = AudioController::instance()) audio->PlayAudio(_unlockAudioClip);
    // A timer left from an earlier pet pop-up would close this one too soon.
    if (_petTimer) StopCoroutine(_petTimer);
    _petTimer = StartCoroutine(HideAfter(_nextTime));
  }
}

engine::Routine UnlockSuccessController::HideAfter(float seconds) {
  co_await engine::WaitForSeconds(seconds);
  // The handle is cleared first because Hide stops a timer it finds set, and here that would be
  // the very routine that is calling it.
  _petTimer = {};
  Hide();
}

void UnlockSuccessController::OnUnlockButtonClicked() {
  if (_hiding || _currentUnlock.unlockType == UnlockType::Pet) return;
  AdsManager* ads = AdsManager::Instance();
  if (!ads) return;
  const bool character = _currentUnlock.unlockType == UnlockType::Character;
  const std::string key =
      engine::Format(character ? "AD_PopUp_Character{0}" : "AD_PopUp_Theme{0}", KeyNumber(_currentUnlock.id));
  ads->SendEvent(key);
  engine::Ref<UnlockSuccessController> self(this);
  // A copy, because _currentUnlock is overwritten by the next ShowFirst and the reward may arrive
  // after that.
  const UnlockInfo entry = _currentUnlock;
  const int64_t shown = _shown;
  ads->PlayRewardVideo(
      [self, entry, shown] {
        UnlockSuccessController* me = self.Get();
        // If the video started at count 3 and the pop-up on screen is now number 4, the reward
        // belongs to a closed pop-up and unlocks nothing.
        if (!me || me->_shown != shown || me->_hiding) {
          engine::Log::Warning("UnlockSuccessController: a late unlock reward is ignored");
          return;
        }
        // Saved here, not only at the end of the sequence: quitting with a later pop-up open
        // must not lose what the video paid for.
        if (entry.unlockType == UnlockType::Character) {
          if (CharacterProfile* characters = CharacterProfile::instance()) {
            characters->MakeCharacterUnlocked(entry.id);
            characters->Save();
          }
        } else if (ThemeProfile* themes = ThemeProfile::instance()) {
          themes->MakeThemeUnlocked(entry.id);
          themes->Save();
        }
        if (AudioController* audio = AudioController::instance()) audio->PlayAudio(me->_unlockAudioClip);
        me->Hide();
      },
      key);
}

void UnlockSuccessController::Hide() {
  if (_hiding) return;
  // Closing by another path must cancel the pet timer, or it would fire later and hide the pop-up
  // that follows.
  if (_petTimer) {
    StopCoroutine(_petTimer);
    _petTimer = {};
  }
  BaseAnimationController* panel = _animationController.Get();
  // With no panel there is no animation to wait for, so the sequence goes on at once and _hiding
  // stays false.
  if (!panel) {
    AfterHide();
    return;
  }
  _hiding = true;
  engine::Ref<UnlockSuccessController> self(this);
  engine::Ref<BaseAnimationController> panelRef(panel);
  // Set before Out: a panel that ends at once would otherwise lose the rest of the sequence.
  panel->outFinishAction = [self, panelRef] {
    if (BaseAnimationController* p = panelRef.Get()) p->outFinishAction = nullptr;
    if (UnlockSuccessController* me = self.Get()) me->AfterHide();
  };
  panel->Out(nullptr);
}

void UnlockSuccessController::AfterHide() {
  // Must be cleared before the sequence goes on, since Hide and the video button both ignore calls
  // while it is set.
  _hiding = false;
  if (!_unlockInfos.empty()) {
    ShowFirst();
    return;
  }
  if (CharacterProfile* characters = CharacterProfile::instance()) characters->Save();
  if (ThemeProfile* themes = ThemeProfile::instance()) themes->Save();
  if (PetProfile* pets = PetProfile::instance()) pets->Save();
}
