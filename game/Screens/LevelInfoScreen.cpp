#include "Screens/LevelInfoScreen.h"

#include "Pet/PetController.h"
#include "Screens/ScreenKit.h"
#include "Tools/AdjustPositionByTextLength.h"
#include "Tools/AudioClips.h"
#include "UI/Animations/LevelInfoAnimationController.h"
#include "UI/Animations/LevelPassAnimationController.h"
#include "UI/BossAppearAnimationController.h"
#include "UI/Gems/LevelGemBar.h"
#include "UI/LevelInfoController.h"
#include "UI/UpdateLevelNumber.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/IconFont.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"

namespace ui = engine::ui;
using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::TextAnchor;

namespace {

/// Drawn over play, under the menus and pop-ups.
constexpr int kSortingOrder = 10;

/// Confetti bursting from the top of the screen when a level is passed.
engine::Template Firework() {
  // The recipe captures nothing and fetches the engine itself, so the template does not depend on
  // any local of the code that asks for it.
  return engine::Template::FromRecipe("Firework", [](GameObject& root) {
    root.transform().SetPosition({0.0f, 11.0f, -1.0f});
    // One colour per burst: the loop below indexes this array, so its length and the loop count
    // must change together.
    const Color colors[] = {Color::FromBytes(255, 196, 58), Color::FromBytes(80, 226, 255),
                            Color::FromBytes(255, 84, 140), Color::FromBytes(120, 240, 120)};
    for (int i = 0; i < 4; ++i) {
      GameObject* go = engine::Engine::Current().CreateObject("Burst");
      go->transform().SetParent(&root.transform(), false);
      // Spreads the bursts evenly and staggers their height: i = 0 to 3 gives x = -3, -1, 1, 3,
      // with the odd ones half a unit lower. The position is local, so it is set after parenting
      // and counts from the root at y = 11.
      go->transform().SetLocalPosition({-3.0f + 2.0f * static_cast<float>(i), -0.5f * static_cast<float>(i % 2), 0});
      auto* burst = go->AddComponent<engine::ParticleSystem>();
      burst->main.duration = 1.5f;
      burst->main.loop = false;
      // The bursts go off one after another, at 0, 0.25, 0.5 and 0.75 seconds. With lifetimes of
      // up to 1.6 seconds, the last particles are gone about 0.75 + 1.6 = 2.35 seconds after the
      // start.
      burst->main.startDelay = 0.25f * static_cast<float>(i);
      burst->main.startLifetimeMin = 0.9f;
      burst->main.startLifetimeMax = 1.6f;
      burst->main.startSpeedMin = 3.0f;
      burst->main.startSpeedMax = 7.0f;
      burst->main.startSizeMin = 0.12f;
      burst->main.startSizeMax = 0.26f;
      burst->main.gravityModifier = 0.6f;
      burst->main.startColor = colors[i];
      // Must stay at or above the 60 particles of the burst below, or the burst would be cut
      // short.
      burst->main.maxParticles = 80;
      // No steady stream: the particles come from the single burst of 60 at time 0.
      burst->emission.rateOverTime = 0.0f;
      burst->emission.bursts = {{0.0f, 60}};
      burst->shape.angle = 180.0f;
      burst->shape.radius = 0.1f;
      // The end colour repeats the start colour with zero alpha, so a particle fades out without
      // changing hue.
      burst->overLifetime.endColor = Color(colors[i].r, colors[i].g, colors[i].b, 0.0f);
      burst->overLifetime.endSizeFactor = 0.5f;
    }
  });
}

/// The pause overlay: a dim over play and a card with the resume button.
RectTransform* BuildPausePanel(engine::Transform& root, LevelInfoScreen::Handles& h) {
  // Reads h.controller for the resume button, so the controller has to be in the handles before
  // this is called. Otherwise the button would hold a null reference and do nothing when tapped.
  const UiStyle& style = UiStyle::Current();
  RectTransform* pause = ScreenKit::Dim(root);
  pause->gameObject()->SetName("PausePanel");
  RectTransform* card = ScreenKit::Panel(pause->transform(), "Card", style.layout.levelInfo.pauseCard, {760, 560});
  RectTransform* icon = ui::Centered(card->transform(), "Icon", {0, 150}, {160, 160});
  ui::Icon(icon->transform(), engine::Icon::kPause, 110, style.colors.accent);
  RectTransform* title = ui::Centered(card->transform(), "Title", {0, 10}, {700, 100});
  ScreenKit::Text(title->transform(), "Label", "Pause_Title", style.fontSizes.title, style.colors.text);
  ScreenKit::StyledButton resume =
      ScreenKit::Button(card->transform(), "ResumeButton", "Pause_Resume", style.colors.primary,
                        {520, style.sizes.buttonHeight}, engine::Icon::kPlay);
  resume.rect->SetAnchoredPosition({0, -160});
  h.resumeButton = resume.rect;
  // The listener keeps a weak reference instead of a raw pointer, so a tap after the controller is
  // destroyed is ignored.
  engine::Ref<LevelInfoController> controller = h.controller;
  resume.button->onClick.AddListener([controller] {
    if (controller) controller->OnResume();
  });
  pause->gameObject()->SetActive(false);
  return pause;
}

/// The boss warning: an opaque red band across the screen, gold edges, a warning mark and the
/// warning text. Opaque, so that nothing of play reads through it.
BossAppearAnimationController* BuildBossBanner(engine::Transform& root) {
  const UiStyle& style = UiStyle::Current();
  GameObject* holder = engine::Engine::Current().CreateObject("BossBanner");
  holder->transform().SetParent(&root, false);
  RectTransform* panel = ui::Centered(root, "BossPanel", style.layout.levelInfo.bossBanner, {1080, 300});
  panel->gameObject()->AddComponent<engine::CanvasGroup>()->SetBlocksRaycasts(false);
  RectTransform* band = ui::Stretched(panel->transform(), "Background");
  ui::AddImage(band, style.colors.danger)->SetRaycastTarget(false);
  // The lower half a shade darker: the band reads as a ribbon, not a flat strip.
  RectTransform* shade = ui::Stretched(band->transform(), "Shade", engine::Padding{0, 0, 150, 0});
  ui::AddImage(shade, UiStyle::Darker(style.colors.danger, 0.15f))->SetRaycastTarget(false);
  RectTransform* edgeTop = ui::Band(band->transform(), "EdgeTop", true, 12);
  ui::AddImage(edgeTop, style.colors.accent)->SetRaycastTarget(false);
  RectTransform* edgeBottom = ui::Band(band->transform(), "EdgeBottom", false, 12);
  ui::AddImage(edgeBottom, style.colors.accent)->SetRaycastTarget(false);
  RectTransform* icon = ui::Centered(panel->transform(), "Icon", {-390, 0}, {200, 200});
  ui::Icon(icon->transform(), engine::Icon::kWarning, 130, style.colors.accent)->SetOutline(style.colors.outline, 5);
  RectTransform* text = ui::Centered(panel->transform(), "Text", {90, 0}, {780, 200});
  engine::Text* warning =
      ScreenKit::Text(text->transform(), "Label", "Boss_Warning", style.fontSizes.title, style.colors.text);
  warning->SetOutline(style.colors.outline, 6);
  panel->gameObject()->SetActive(false);

  auto* banner = holder->AddComponent<BossAppearAnimationController>();
  banner->bossPanel = panel->gameObject();
  banner->textPanel = text->gameObject();
  banner->iconPanel = icon->gameObject();
  banner->background = band->gameObject();
  banner->textPanelStartX = 1200.0f;
  banner->iconStartX = -1200.0f;
  banner->shakeMagnitude = {12.0f, 12.0f, 0.0f};
  banner->_appearAudioClip = AudioClips::Get(AudioClips::kBossAppear);
  banner->_appearAudioClip2 = AudioClips::Get(AudioClips::kBossAppear2);
  return banner;
}

/// The celebration over play when a level is passed: a ribbon card with the level's line.
LevelPassAnimationController* BuildLevelPass(engine::Transform& root, LevelInfoScreen::Handles& h) {
  const UiStyle& style = UiStyle::Current();
  RectTransform* panel = ui::Stretched(root, "LevelPassPanel");
  // The celebration stretches over the whole canvas; without this it would swallow touches meant
  // for what lies below.
  panel->gameObject()->AddComponent<engine::CanvasGroup>()->SetBlocksRaycasts(false);
  RectTransform* card = ScreenKit::Panel(panel->transform(), "ScorePanel", style.layout.levelInfo.levelPassCard,
                                         {860, 300}, style.colors.accent);
  RectTransform* star = ui::Centered(card->transform(), "Star", {0, 150}, {180, 180});
  ui::Icon(star->transform(), engine::Icon::kTrophy, 140, style.colors.text)->SetOutline(style.colors.outline, 4);
  ScreenKit::ScaleOnEnable(*star->gameObject(), style.motions.trophyPopIn);
  RectTransform* title = ui::Centered(card->transform(), "Title", {0, -20}, {800, 140});
  h.levelPassTitle = ScreenKit::Text(title->transform(), "Label", "", style.fontSizes.title + 6, style.colors.text);
  ScreenKit::FadeOnEnable(*title->gameObject(), style.motions.titleFadeIn);
  // Switched off before the controller is added, so the fields below are set before the panel is
  // first shown. Unlike the boss banner, this controller lives on the panel it belongs to and is
  // inactive along with it.
  panel->gameObject()->SetActive(false);
  auto* pass = panel->gameObject()->AddComponent<LevelPassAnimationController>();
  pass->_scorePanel = card;
  pass->_scorePanelEndPosition = {0, 1400};
  pass->_waitTime = 2.6f;
  pass->_easeType = engine::Ease::BackOut;
  pass->_duration = 0.5f;
  return pass;
}

/// The score at the top, the bar of the level left with its percentage and the level badge.
RectTransform* BuildProgress(engine::Transform& root, LevelInfoScreen::Handles& h, LevelInfoController* c) {
  const UiStyle& style = UiStyle::Current();
  RectTransform* top = ui::Pinned(root, "Progress", {0.5f, 1.0f}, style.layout.levelInfo.progress, {860, 300});
  RectTransform* scoreRect = ui::Centered(top->transform(), "Score", {0, 80}, {320, 140});
  h.score = ui::AddText(scoreRect, "0", style.fontSizes.huge, TextAnchor::MiddleCenter, style.colors.text);
  h.score->SetFontStyle(engine::FontStyle::Bold);
  h.score->SetOutline(style.colors.outline, 5);
  h.score->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);

  // Badge, bar, percentage on one line, on a dark plate: enemies passing behind the line stay
  // apart from the level's number.
  ScreenKit::Pill(top->transform(), "Plate", {-20, -40}, {780, 104}, style.colors.panelInset.WithAlpha(0.9f));
  // Badge, bar, percentage on one line.
  RectTransform* badge = ScreenKit::Pill(top->transform(), "LevelBadge", {-300, -40}, {120, 72}, style.colors.accent);
  engine::Text* levelNumber = ui::AddText(ui::Stretched(badge->transform(), "Number"), "1", style.fontSizes.body,
                                          TextAnchor::MiddleCenter, style.colors.textDark);
  levelNumber->SetFontStyle(engine::FontStyle::Bold);
  h.progress = ScreenKit::Bar(top->transform(), "Bar", {60, -40}, {520, 44}, style.colors.primary);
  RectTransform* percentRect = ui::Centered(h.progress->transform(), "Percent", {0, 0}, {520, 44});
  h.percent = ui::AddText(percentRect, "100%", style.fontSizes.small, TextAnchor::MiddleCenter, style.colors.text);
  h.percent->SetFontStyle(engine::FontStyle::Bold);
  h.percent->SetOutline(style.colors.outline, 2);
  auto* badgeSizer = badge->gameObject()->AddComponent<UpdateLevelNumber>();
  badgeSizer->currentLevelText = levelNumber;
  badgeSizer->lvBackground = badge->gameObject()->GetComponent<engine::Image>();
  badgeSizer->progressLeftImage = h.progress->gameObject()->GetComponent<engine::Image>();
  c->scoreText = h.score;
  c->scoreTextEndScale = {1.18f, 1.18f, 1.0f};
  c->scaleScoreTextDuration = 0.12f;
  c->levelProgress = h.progress;
  c->currentLevelProgressText = h.percent;
  return top;
}

/// The gems picked up in this level, top right: the gems of play fly to its icon.
LevelGemBar* BuildLevelGems(engine::Transform& root) {
  const UiStyle& style = UiStyle::Current();
  RectTransform* pill = ScreenKit::Pill(root, "LevelGemBar", {0, 0}, {230, 84}, style.colors.panelInset);
  // Anchor and pivot both move to the top-right corner before the position is set, because the
  // position is the offset between them. The style's value is thus the distance of the pill's
  // corner from the screen panel's corner.
  pill->SetAnchors({1, 1}, {1, 1});
  pill->SetPivot({1, 1});
  pill->SetAnchoredPosition(style.layout.levelInfo.levelGems);
  RectTransform* icon = ui::Centered(pill->transform(), "GemIcon", {30, 0}, {70, 70});
  ui::Icon(icon->transform(), engine::Icon::kGem, 46, style.colors.gem);
  // Right-aligned in a box from x = -45 to 105, so the digits end 10 short of the pill's edge at
  // 115 and grow leftwards. As built, the box overlaps the icon, which is also centred at 30; the
  // adjuster below is handed both.
  RectTransform* number = ui::Centered(pill->transform(), "GemNumber", {30, 0}, {150, 80});
  engine::Text* label = ui::AddText(number, "0", style.fontSizes.body, TextAnchor::MiddleRight, style.colors.text);
  label->SetFontStyle(engine::FontStyle::Bold);
  auto* bar = pill->gameObject()->AddComponent<LevelGemBar>();
  bar->_positionAdjuster = pill->gameObject()->AddComponent<AdjustPositionByTextLength>(icon, label);
  bar->_gemIcon = icon->gameObject();
  return bar;
}

/// The pause button in the top-left corner, a margin in from both edges.
void BuildPauseButton(engine::Transform& playing, LevelInfoScreen::Handles& h) {
  const UiStyle& style = UiStyle::Current();
  ScreenKit::StyledButton pause = ScreenKit::IconButton(playing, "PauseButton", engine::Icon::kPause,
                                                        style.colors.secondary, style.sizes.smallButton);
  pause.rect->SetAnchors({0, 1}, {0, 1});
  pause.rect->SetPivot({0, 1});
  pause.rect->SetAnchoredPosition({style.sizes.padding, -style.sizes.padding});
  h.pauseButton = pause.rect;
  engine::Ref<LevelInfoController> self = h.controller;
  pause.button->onClick.AddListener([self] {
    if (self) self->OnPause();
  });
}

/// The pet's cool-down: a ring that fills round a paw.
engine::Image* BuildPetGauge(engine::RectTransform& slot) {
  const UiStyle& style = UiStyle::Current();
  RectTransform* gaugeBack = ui::Stretched(slot.transform(), "GaugeBack");
  ui::AddSliced(gaugeBack, UiStyle::kPillSprite, style.colors.panelInset)->SetRaycastTarget(false);
  RectTransform* gaugeFill = ui::Stretched(slot.transform(), "GaugeFill", engine::Padding::All(10));
  engine::Image* fill = ui::AddImage(gaugeFill, style.colors.accent, UiStyle::kDiscSprite);
  fill->SetType(engine::Image::Type::Filled);
  fill->SetFillMethod(engine::Image::FillMethod::Radial360);
  fill->SetFillOrigin(static_cast<int>(engine::Image::Origin360::Top));
  fill->SetFillAmount(0);
  fill->SetRaycastTarget(false);
  RectTransform* gaugeInner = ui::Stretched(slot.transform(), "GaugeInner", engine::Padding::All(24));
  ui::AddImage(gaugeInner, style.colors.panel, UiStyle::kDiscSprite)->SetRaycastTarget(false);
  ui::Icon(gaugeInner->transform(), engine::Icon::kPaw, 56, style.colors.text);
  return fill;
}

/// The places other parts of play fill: the power-up timers' column under the pause button and
/// the pet's gauge in the bottom-left corner.
void BuildSlots(engine::Transform& playing, LevelInfoScreen::Handles& h, PetController* pet) {
  const UiStyle& style = UiStyle::Current();
  const float m = style.sizes.padding;
  const float underPause = m * 2 + style.sizes.smallButton;
  h.powerUpTimerSlot =
      ui::Element(playing, LevelInfoScreen::kPowerUpTimerSlot, {0, 1}, {0, 1}, {m, -underPause}, {150, 700}, {0, 1});
  ui::Column(h.powerUpTimerSlot, style.sizes.spacing * 0.65f, {}, TextAnchor::UpperLeft);
  h.petGaugeSlot = ui::Element(playing, LevelInfoScreen::kPetGaugeSlot, {0, 0}, {0, 0}, {m, m}, {150, 150}, {0, 0});
  h.controller->_petController = pet;
  h.controller->_petCoolDownProgress = BuildPetGauge(*h.petGaugeSlot);
}

/// The display's own panel animation: the pause button and the top line slide off their edges.
void BuildAnimation(LevelInfoScreen::Handles& h, RectTransform& progress) {
  h.animation = h.root->AddComponent<LevelInfoAnimationController>();
  h.animation->_pauseBtn = h.pauseButton;
  h.animation->_pauseBtnEndedPosition = h.pauseButton->anchoredPosition() + glm::vec2(-400, 0);
  h.animation->_progress = &progress;
  h.animation->_progressEndedPosition = progress.anchoredPosition() + glm::vec2(0, 500);
  h.animation->_easeType = engine::Ease::BackOut;
  h.controller->_levelInfoAnimationController = h.animation;
}

}  // namespace

LevelInfoScreen::Handles LevelInfoScreen::Build(engine::Engine& engine, PetController* pet) {
  Handles h;
  engine::Canvas* canvas = ScreenKit::Canvas(engine, "LevelInfoCanvas", kSortingOrder);
  RectTransform* root = ui::Stretched(canvas->transform(), "LevelInfoPanel");
  root->gameObject()->AddComponent<engine::SafeArea>();
  h.root = root->gameObject();
  h.root->SetActive(false);
  h.controller = h.root->AddComponent<LevelInfoController>();
  LevelInfoController* c = h.controller;

  // Play goes on under the display: only its controls catch touches.
  RectTransform* playing = ui::Stretched(root->transform(), "PlayingPanel");
  BuildPauseButton(playing->transform(), h);
  RectTransform* progress = BuildProgress(playing->transform(), h, c);
  h.levelGems = BuildLevelGems(playing->transform());
  BuildSlots(playing->transform(), h, pet);

  c->_playingPanel = playing->gameObject();
  c->_pausePanel = BuildPausePanel(root->transform(), h)->gameObject();
  h.bossBanner = BuildBossBanner(root->transform());
  c->bossAppearAnimCtrler = h.bossBanner;
  h.levelPass = BuildLevelPass(canvas->transform(), h);
  BuildAnimation(h, *progress);
  c->fireworkVfxTemplate = Firework();
  c->_victoryAudioClip = AudioClips::Get(AudioClips::kVictory);
  c->_enemyDiedAudioClip = AudioClips::Get(AudioClips::kEnemyDied);
  c->_bossDiedAudioClip = AudioClips::Get(AudioClips::kBossDied);
  return h;
}
