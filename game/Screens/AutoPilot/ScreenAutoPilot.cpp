#include "Screens/AutoPilot/ScreenAutoPilot.h"

#include <algorithm>

#include "Screens/AutoPilot/ScriptedFinger.h"
#include "Screens/ScreenKit.h"
#include "Stats/LevelStats.h"
#include "Stats/SessionStats.h"
#include "Tools/AdsManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace {
// A pointer of its own, apart from the scripted finger's.
constexpr int kPointer = 7;
}  // namespace

std::vector<ScreenAutoPilot::Entry>& ScreenAutoPilot::Entries() {
  static std::vector<Entry> entries;
  return entries;
}

std::vector<ScreenAutoPilot::Watched>& ScreenAutoPilot::WatchedScreens() {
  static std::vector<Watched> screens;
  return screens;
}

void ScreenAutoPilot::Add(std::function<engine::Button*()> pick, engine::GameObject* owner, int priority,
                          bool asksForAd) {
  Entry e;
  e.pick = std::move(pick);
  e.owner = owner;
  e.priority = priority;
  e.asksForAd = asksForAd;
  Entries().push_back(std::move(e));
}

void ScreenAutoPilot::Register(engine::Button* button, int priority, bool asksForAd) {
  if (!button) return;
  engine::Ref<engine::Button> ref = button;
  Add([ref] { return ref.Get(); }, button->gameObject(), priority, asksForAd);
}

void ScreenAutoPilot::Register(engine::Button* button, int priority, std::function<bool()> wanted, bool asksForAd) {
  if (!button || !wanted) return;
  engine::Ref<engine::Button> ref = button;
  Add([ref, wanted] { return ref && wanted() ? ref.Get() : nullptr; }, button->gameObject(), priority, asksForAd);
}

void ScreenAutoPilot::RegisterPick(engine::GameObject* owner, int priority, std::function<engine::Button*()> pick) {
  if (owner && pick) Add(std::move(pick), owner, priority, false);
}

void ScreenAutoPilot::Watch(engine::GameObject* screen, const std::string& name) {
  if (screen) WatchedScreens().push_back({screen, name, false});
}

void ScreenAutoPilot::OnSceneLoaded(int /*buildIndex*/) {
  std::erase_if(Entries(), [](const Entry& e) { return !e.owner; });
  std::erase_if(WatchedScreens(), [](const Watched& w) { return !w.screen; });
}

void ScreenAutoPilot::LogVisits() {
  std::erase_if(WatchedScreens(), [](const Watched& w) { return !w.screen; });
  for (Watched& w : WatchedScreens()) {
    const bool shown = w.screen->activeInHierarchy();
    if (shown && !w.shown) engine::Log::Info("Autoplay visits the screen " + w.name);
    w.shown = shown;
  }
}

void ScreenAutoPilot::EndFrame() {
  engine::Engine& engine = engine::Engine::Current();
  _clock += engine.unscaledDeltaTime();

  // The finger plays only while a level runs.
  if (auto* finger = engine.GetSystem<ScriptedFinger>()) {
    const SessionStats* session = SessionStats::instance();
    const bool playing = session && session->currentLevel() && session->currentLevel()->levelNumber() > 0 &&
                         session->IsLevelOngoing() && engine.timeScale() > 0;
    // A touch that begins on a control (the menu still sliding away) would not fire: wait for a
    // free play field, as a player does.
    engine::UISystem* ui = engine.GetSystem<engine::UISystem>();
    engine::Camera* camera = engine::Camera::main();
    const bool fieldFree =
        !ui || !camera || !ui->IsPointOverUI(glm::vec2(camera->WorldToScreenPoint({0.0f, finger->fingerY, 0.0f})));
    if (playing && !finger->down() && fieldFree) finger->Resume();
    if (!playing && finger->down()) finger->Lift();
  }

  // An ad asked for and never shown (none ready): leave the ad buttons alone for a while.
  const AdsManager* ads = AdsManager::Instance();
  const bool adPending = ads && ads->AdCompleteReward;
  if (!adPending) _adAskedAt = -1.0f;
  if (adPending && _adAskedAt >= 0 && _clock - _adAskedAt > adWaitSeconds) {
    _adsGivenUpUntil = _clock + adGiveUpSeconds;
    _adAskedAt = -1.0f;
    engine::Log::Info("Autoplay: no ad came; playing on without them for a while");
  }
  // While the ad it asked for plays, a player presses nothing else: closing the prize reel then
  // would throw its spin away.
  if (adPending && _adAskedAt >= 0) return;
  LogVisits();
  // While the ad it asked for plays, a player presses nothing else: closing the prize reel then
  // would throw its spin away.
  if (adPending && _adAskedAt >= 0) return;
  engine::UISystem* ui = engine.GetSystem<engine::UISystem>();
  std::erase_if(Entries(), [](const Entry& e) { return !e.owner; });
  Entry* best = nullptr;
  for (Entry& e : Entries()) {
    engine::Button* b = e.pick();
    if (b != e.current.Get()) {
      e.current = b;
      e.readySince = -1.0f;
    }
    engine::GameObject* go = b ? b->gameObject() : nullptr;
    bool ready = go && go->activeInHierarchy() && b->IsInteractable() && engine::RectTransform::Of(go) &&
                 engine::CanvasGroup::Combined(go).alpha >= 0.99f && ui && ScreenKit::Reachable(*b);
    if (e.asksForAd && _clock < _adsGivenUpUntil) ready = false;
    // A button just pressed waits before another press (an ad being shown, a reel spinning).
    if (ready && b == e.pressed.Get() && _clock - e.pressedAt < repeatSeconds) ready = false;
    if (!ready) {
      e.readySince = -1.0f;
      continue;
    }
    if (e.readySince < 0) e.readySince = _clock;
    if (!best || e.priority > best->priority) best = &e;
  }
  // The most wanted button on screen, once it has settled (a better one may still be coming in).
  if (!best || _clock - best->readySince < settleSeconds) return;
  engine::Button* button = best->current.Get();
  engine::RectTransform* rect = engine::RectTransform::Of(button->gameObject());
  if (best->asksForAd && _adAskedAt < 0) _adAskedAt = _clock;
  const glm::vec2 at = rect->ScreenPoint();
  engine::Log::Info("Autoplay presses " + button->gameObject()->name());
  best->pressed = button;
  best->pressedAt = _clock;
  // What the tap changes is looked at before the next one.
  for (Entry& e : Entries()) e.readySince = -1.0f;
  ui->PointerDown(kPointer, at);
  ui->PointerUp(kPointer, at);
}
