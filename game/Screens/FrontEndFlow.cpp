#include "Screens/FrontEndFlow.h"

#include "Common/GameEvent.h"
#include "Common/GameEventListener.h"
#include "Database/Gameplay.h"
#include "Game/GameManager.h"
#include "Player/PlayerShooting.h"
#include "Screens/AutoPilot/AutoPilotPlan.h"
#include "Screens/BackKey.h"
#include "Screens/ScreenKit.h"
#include "Screens/Staging/ScreenStaging.h"
#include "Stats/LevelResult.h"
#include "Stats/LevelStats.h"
#include "Stats/SessionStats.h"
#include "UI/Animations/GameOverAnimationController.h"
#include "UI/Animations/LevelInfoAnimationController.h"
#include "UI/Animations/LevelPassAnimationController.h"
#include "UI/Animations/MainMenuAnimationController.h"
#include "UI/Animations/SettingAnimationController.h"
#include "UI/BossAppearAnimationController.h"
#include "UI/FadeCanvas.h"
#include "UI/LevelInfoController.h"
#include "UI/MainMenuController.h"
#include "UI/ResurrectController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"

namespace {

/// A listener object answering an event asset with `response`.
void Listen(engine::Engine& engine, const char* name, const std::shared_ptr<GameEvent>& event,
            std::function<void()> response) {
  auto* listener = engine.CreateObject(name)->AddComponent<GameEventListener>();
  listener->Event = event;
  listener->Response.Add(std::move(response));
  // Registered on enable, which ran before the asset was set.
  event->RegisterListener(listener);
}

/// The black that fades away when the scene comes up.
void BuildFadeOverlay(engine::Engine& engine) {
  engine::Canvas* canvas = ScreenKit::Canvas(engine, "FadeCanvas", 100);
  canvas->SetReceivesPointerEvents(false);
  engine::RectTransform* overlay = engine::ui::Stretched(canvas->transform(), "Overlay");
  overlay->gameObject()->SetActive(false);
  engine::Image* image = engine::ui::AddImage(overlay, engine::Color::Black());
  image->SetRaycastTarget(false);
  auto* fade = overlay->gameObject()->AddComponent<FadeCanvas>();
  fade->overlay = image;
  fade->fadeInDuration = 0.6f;
  overlay->gameObject()->SetActive(true);
}

/// The loop's announcements that the screens answer, and the player's firing.
void WireLevelLoop(GameManager& loop, const FrontEndFlow::Screens& s, PlayerShooting* shooting) {
  engine::Ref<LevelInfoController> display = s.levelInfo.controller;
  engine::Ref<LevelPassAnimationController> pass = s.levelInfo.levelPass;
  engine::Ref<engine::Text> passTitle = s.levelInfo.levelPassTitle;
  engine::Ref<BossAppearAnimationController> banner = s.levelInfo.bossBanner;
  engine::Ref<PlayerShooting> gun = shooting;

  loop.onLevelReadyToStart.Add([display] {
    if (display) display->ResetForNewLevel();
  });
  loop.onLevelPassed.Add([display, pass, passTitle] {
    if (display) display->OnLevelPassed();
    const LevelStats* level = SessionStats::instance() ? SessionStats::instance()->currentLevel() : nullptr;
    if (passTitle) passTitle->SetText(engine::Format(ScreenKit::Term("BeatLevel"), level ? level->levelNumber() : 0));
    if (pass) pass->In();
  });
  loop.onGameOver.Add([display] {
    if (display) display->OnGameOver();
  });
  // Firing stops while the boss banner is up and after a level is passed.
  s.levelInfo.controller->fireDisableEvent.Add([gun] {
    if (gun) gun->SetEnabled(false);
  });
  s.levelInfo.controller->fireEnableEvent.Add([gun] {
    if (gun) gun->SetEnabled(true);
  });
  // A revive while the banner was up: the display was away when the banner went, so its
  // all-clear never came; the player fires again unless the banner is still showing.
  loop.onSecondChanceStart.Add([gun, banner] {
    const bool bannerUp = banner && banner->bossPanel && banner->bossPanel->activeSelf();
    if (gun && !bannerUp) gun->SetEnabled(true);
  });
}

}  // namespace

FrontEndFlow::Screens FrontEndFlow::Build(engine::Engine& engine, const Scene& scene) {
  ScreenStaging::Prepare();
  Screens s;
  s.restartEvent = std::make_shared<GameEvent>();
  s.secondChanceEvent = std::make_shared<GameEvent>();
  s.wallet = WalletScreen::Build(engine, scene.viewCentreY);
  s.levelInfo = LevelInfoScreen::Build(engine, scene.pet);
  s.settings = SettingsScreen::Build(engine);
  // The screens between levels the menu opens: upgrades, store, sign-in and the menu's pop-ups.
  engine::Ref<GameManager> stage = scene.gameManager;
  s.betweenLevels = BetweenLevelScreens::Build(engine, s.wallet.payout, scene.pet, [stage] {
    if (stage) stage->Reset();
  });
  MainMenuScreen::Panels panels;
  panels.settings = s.settings.root;
  panels.upgrades = s.betweenLevels.upgrades.root;
  panels.store = s.betweenLevels.store.root;
  panels.signIn = s.betweenLevels.signIn.root;
  s.menu = MainMenuScreen::Build(engine, panels);
  BetweenLevelScreens::WireMenu(s.betweenLevels, s.menu.root, s.menu.animation, s.menu.startGameTip);
  GuideScreen::Targets guide{s.menu.controller,
                             s.menu.animation,
                             s.menu.upgrades,
                             s.betweenLevels.upgrades.controller,
                             s.betweenLevels.upgrades.animation,
                             s.betweenLevels.upgrades.show};
  guide.leaveOut = ScreenStaging::HoldsTheGuide();
  guide.takeFirstStep = ScreenStaging::requested == "guide-upgrades";
  s.guide = GuideScreen::Build(engine, guide);
  s.prizeReel = PrizeReelScreen::Build(engine);
  s.results =
      ResultsScreen::Build(engine, {s.menu.controller, s.prizeReel.controller, s.wallet.payout, s.restartEvent});
  s.revive = ReviveScreen::Build(engine, s.results.root, s.levelInfo.root, s.secondChanceEvent);
  s.levelInfo.controller->_adsResurrectAnimationController = s.revive.animation;
  s.levelInfo.controller->_gameOverAnimationController = s.results.animation;
  BuildFadeOverlay(engine);

  GameManager* loop = scene.gameManager;
  engine::Ref<GameManager> gm = loop;
  if (loop) {
    WireLevelLoop(*loop, s, scene.shooting);
    Listen(engine, "UIRestartEventListener", s.restartEvent, [gm] {
      if (gm) gm->Reset();
    });
    Listen(engine, "UISecondChanceEventListener", s.secondChanceEvent, [gm] {
      if (gm) gm->StartSecondChance();
    });
  }

  // Play: a new game from the current level, then the menu makes way for the display (the
  // display's one-shot start work is set by the new level before the change begins).
  engine::Ref<MainMenuAnimationController> menu = s.menu.animation;
  engine::Ref<engine::GameObject> display = s.levelInfo.root;
  s.menu.play->onClick.AddListener([gm, menu, display] {
    if (!gm || !menu) return;
    gm->StartNewGame();
    menu->Out(display.Get());
  });
  s.menu.animation->In();

  engine.CreateObject("BackKey")->AddComponent<BackKey>()->screens = s;
  // A screen asked for by name, opened as a player would reach it.
  ScreenStaging::Start(engine, s, loop);

  // What a player presses, for runs without one.
  AutoPilotPlan::Register(s);
  return s;
}
