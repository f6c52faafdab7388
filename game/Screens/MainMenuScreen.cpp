#include "Screens/MainMenuScreen.h"

#include <algorithm>
#include <string>

#include "Screens/ScreenKit.h"
#include "Tools/ButtonSound.h"
#include "UI/Animations/BaseAnimationController.h"
#include "UI/Animations/MainMenuAnimationController.h"
#include "UI/Gems/GemBar.h"
#include "UI/IphoneXUIAdapter.h"
#include "UI/MainMenuController.h"
#include "UI/ScoreBoard.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/IconFont.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"

namespace ui = engine::ui;
using engine::Color;
using engine::RectTransform;
using engine::TextAnchor;

namespace {

// Must stay below the 35 and 37 that the pop-ups give their canvases, so that a pop-up lies over
// the menu.
constexpr int kSortingOrder = 20;

/// A red dot on the corner of a button (something new there).
engine::GameObject* Dot(RectTransform* button) {
  const UiStyle& style = UiStyle::Current();
  // Anchor {1, 1} is the button's top-right corner, and the offset of {6, 6} pushes the dot a
  // little out past it.
  RectTransform* dot = ui::Pinned(button->transform(), "RedPoint", {1, 1}, {6, 6}, {40, 40});
  // The dot takes no taps itself, so a press on this corner still lands on the button beneath.
  ui::AddImage(dot, style.colors.danger, UiStyle::kDiscSprite)->SetRaycastTarget(false);
  ScreenKit::ScaleOnEnable(*dot->gameObject(), style.motions.newDotPulse);
  // Starts hidden. Build stores the returned object in the controller's red point fields, and
  // showing it is left to the controller.
  dot->gameObject()->SetActive(false);
  return dot->gameObject();
}

/// A menu button that sends the menu out towards a screen's panel; none when the screen is missing.
/// The menu takes the wallet with it: `bringWallet` brings it back with a panel where gems are
/// spent or earned and that does not bring it itself.
engine::Button* MenuButton(engine::Transform& row, const char* name, const char* key, char32_t icon, const Color& color,
                           engine::GameObject* panel, MainMenuController* menu, bool bringWallet) {
  if (!panel) return nullptr;
  const UiStyle& style = UiStyle::Current();
  ScreenKit::StyledButton b = ScreenKit::Button(row, name, "", color, style.layout.menu.menuButton, 0);
  b.sound->kind = ButtonSound::Kind::Open;
  // Icon over caption, placed by hand: the button's own row of icon and label is not wanted.
  if (auto* rowLayout = b.rect->gameObject()->GetComponent<engine::HorizontalLayoutGroup>()) engine::Destroy(rowLayout);
  RectTransform* iconRect = ui::Centered(b.rect->transform(), "Icon", {0, 22}, {120, 110});
  ui::Icon(iconRect->transform(), icon, 76, style.colors.text)->SetShadow(UiStyle::Darker(color, 0.55f), {0, -4});
  RectTransform* labelRect = ui::Centered(b.rect->transform(), "Caption", {0, -58}, {210, 50});
  ScreenKit::Text(labelRect->transform(), "Label", key, style.fontSizes.small, style.colors.text);
  engine::Ref<MainMenuController> self = menu;
  engine::Ref<engine::GameObject> target = panel;
  b.button->onClick.AddListener([self, target, bringWallet] {
    MainMenuController* m = self.Get();
    if (!m || !target) return;
    auto* next = target->GetComponent<BaseAnimationController>();
    if (next && bringWallet)
      next->inStartAction = [] {
        if (GemBar* wallet = GemBar::instance()) wallet->In(0);
      };
    if (auto* animation = m->gameObject()->GetComponent<BaseAnimationController>()) animation->Out(target.Get());
  });
  return b.button;
}

/// The title (with the Latin name under it in Chinese), the best score with its badge, the level
/// and the pet-trial line, hung from the top.
RectTransform* TitleBlock(RectTransform* tip, MainMenuController* c) {
  const UiStyle& style = UiStyle::Current();
  const UiStyle::Layout::Menu& at = style.layout.menu;
  RectTransform* logo = ui::Pinned(tip->transform(), "Logo", {0.5f, 1}, at.logo, {1000, 520});
  RectTransform* titleRect = ui::Centered(logo->transform(), "Title", {0, 150}, {1000, 200});
  engine::Text* title =
      ScreenKit::Text(titleRect->transform(), "Label", "Menu_Title", style.fontSizes.huge + 20, style.colors.accent);
  title->SetOutline(style.colors.outline, 7);
  // In Chinese the title carries the game's Latin name beneath it, as a subtitle; the title
  // moves up to make room.
  ScreenKit::PlaceForLanguage(*titleRect, ScreenKit::kChinese, {0, 185});
  RectTransform* latinRect = ui::Centered(logo->transform(), "LatinTitle", {0, 78}, {700, 56});
  engine::Text* latin =
      ScreenKit::Text(latinRect->transform(), "Label", "Menu_TitleLatin", style.fontSizes.caption, style.colors.accent);
  latin->SetOutline(style.colors.outline, 4);
  ScreenKit::ShowOnlyIn(*logo->gameObject(), *latinRect->gameObject(), ScreenKit::kChinese);
  RectTransform* best = ui::Centered(logo->transform(), "HighScorePanel", {0, 10}, {700, 90});
  best->gameObject()->AddComponent<ScoreBoard>();
  RectTransform* bestNumber = ui::Centered(best->transform(), "Number", {0, 0}, {700, 90});
  engine::Text* bestText =
      ui::AddText(bestNumber, "0", style.fontSizes.heading, TextAnchor::MiddleLeft, style.colors.text);
  bestText->SetFontStyle(engine::FontStyle::Bold);
  bestText->SetOutline(style.colors.outline, 3);
  bestNumber->SetPivot({0, 0.5f});
  bestNumber->SetAnchoredPosition({0, 0});
  // The badge stands left of the number: the controller places it by the number's width.
  RectTransform* badge = ui::Centered(best->transform(), "TheBest", {-120, 0}, {84, 84});
  engine::Image* badgeImage = ui::AddImage(badge, Color(1, 1, 1, 0));
  best->gameObject()->SetActive(false);  // until there is a best score
  ui::Icon(badge->transform(), engine::Icon::kTrophy, 60, style.colors.accent)->SetOutline(style.colors.outline, 3);
  RectTransform* level = ScreenKit::Pill(logo->transform(), "CurrentLevel", {0, -110}, {420, 86}, style.colors.panel);
  engine::Text* levelText = ScreenKit::Text(level->transform(), "Label", "", style.fontSizes.body, style.colors.text);
  RectTransform* trial = ui::Centered(logo->transform(), "PetTrialLabel", {0, -200}, {700, 60});
  ScreenKit::Text(trial->transform(), "Label", "Menu_PetTrial", style.fontSizes.caption, style.colors.accent);
  trial->gameObject()->SetActive(false);

  c->_highScoreText = bestText;
  c->_currentLevelText = levelText;
  c->_highScorePanel = best->gameObject();
  c->_theBestImage = badgeImage;
  c->_theBestStartX = -60.0f;
  c->_petTrialLabel = trial->gameObject();
  return logo;
}

/// The after-level faces, between the title and the buttons: try again, or the level beaten and
/// the next one.
void Faces(RectTransform* tip, MainMenuController* c, MainMenuScreen::Handles& h) {
  const UiStyle& style = UiStyle::Current();
  const UiStyle::Layout::Menu& at = style.layout.menu;
  RectTransform* restart = ScreenKit::Panel(tip->transform(), "RestartGamePanel", at.afterLevelFace, {760, 200});
  RectTransform* restartLine = ui::Centered(restart->transform(), "Line", {0, 0}, {720, 180});
  ScreenKit::Text(restartLine->transform(), "Label", "Menu_TryAgain", style.fontSizes.title, style.colors.text);
  restart->gameObject()->SetActive(false);
  RectTransform* next = ScreenKit::Panel(tip->transform(), "NextLevelPanel", at.afterLevelFace, {820, 320});
  RectTransform* lastLine = ui::Centered(next->transform(), "LastLevel", {0, 100}, {780, 80});
  engine::Text* lastLevel =
      ScreenKit::Text(lastLine->transform(), "Label", "", style.fontSizes.heading, style.colors.accent);
  RectTransform* scoreLine = ui::Centered(next->transform(), "GameScore", {0, 5}, {780, 110});
  engine::Text* gameScore =
      ScreenKit::Text(scoreLine->transform(), "Label", "", style.fontSizes.title + 10, style.colors.text);
  RectTransform* nextLine = ui::Centered(next->transform(), "NextLevel", {0, -100}, {780, 70});
  engine::Text* nextLevel =
      ScreenKit::Text(nextLine->transform(), "Label", "", style.fontSizes.body, style.colors.textMuted);
  h.restartFace = restart->gameObject();
  h.nextLevelFace = next->gameObject();

  c->_restartGamePanel = restart->gameObject();
  c->_nextLevelPanel = next->gameObject();
  c->_lastLevelText = lastLevel;
  c->_gameScoreText = gameScore;
  c->_nextLevelText = nextLevel;
}

/// The buttons at the bottom: play, and a row of the other screens.
RectTransform* BottomButtons(RectTransform* root, const MainMenuScreen::Panels& panels, MainMenuController* c,
                             MainMenuScreen::Handles& h) {
  const UiStyle& style = UiStyle::Current();
  const UiStyle::Layout::Menu& at = style.layout.menu;
  RectTransform* bottom = ui::Pinned(root->transform(), "BottomButtonPanel", {0.5f, 0}, at.bottomPanel, {1000, 760});
  // The pulse scales a holder: the button's own scale is its press.
  // The character stands at a fixed distance below the screen's middle; on a taller screen the
  // bottom panel drops away from it, so the play button rises by as much to stay clear of it.
  const float tallerBy = std::max(0, engine::Screen::height() - engine::Graphics::kLogicalHeight) * 0.5f;
  RectTransform* playPulse =
      ui::Centered(bottom->transform(), "PlayPulse", at.playButton + glm::vec2(0.0f, tallerBy), {640, 190});
  ScreenKit::ScaleOnEnable(*playPulse->gameObject(), style.motions.playPulse);
  ScreenKit::StyledButton play =
      ScreenKit::Button(playPulse->transform(), "PlayButton", "Menu_Play", style.colors.primary, {640, 190},
                        engine::Icon::kPlay, style.fontSizes.title);
  h.play = play.button;
  RectTransform* row = ui::Centered(bottom->transform(), "Row", at.buttonRow, {1000, 200});
  ui::Row(row, 30, {}, TextAnchor::MiddleCenter);
  h.upgrades = MenuButton(row->transform(), "UpgradeButton", "Menu_Upgrades", engine::Icon::kUpgrade,
                          style.colors.secondary, panels.upgrades, c, true);
  h.store = MenuButton(row->transform(), "StoreButton", "Menu_Store", engine::Icon::kStore, style.colors.video,
                       panels.store, c, false);
  if (h.store) c->_redPoint = Dot(RectTransform::Of(h.store->gameObject()));
  h.signIn = MenuButton(row->transform(), "SignInButton", "Menu_SignIn", engine::Icon::kCalendar, style.colors.danger,
                        panels.signIn, c, true);
  if (h.signIn) {
    c->_redPoint2 = Dot(RectTransform::Of(h.signIn->gameObject()));
    engine::Ref<MainMenuController> self = c;
    h.signIn->onClick.AddListener([self] {
      if (self) self->OnSignInButtonClicked();
    });
  }
  return bottom;
}

/// The settings button, top left.
RectTransform* TopLeft(RectTransform* root, const MainMenuScreen::Panels& panels, MainMenuScreen::Handles& h) {
  const UiStyle& style = UiStyle::Current();
  const UiStyle::Layout::Menu& at = style.layout.menu;
  RectTransform* topLeft = ui::Pinned(root->transform(), "TopLeftBtnPanel", {0, 1}, at.settings, {300, 130});
  ui::Row(topLeft, 20, {}, TextAnchor::MiddleLeft);
  if (panels.settings) {
    ScreenKit::StyledButton settings = ScreenKit::IconButton(
        topLeft->transform(), "SettingsButton", engine::Icon::kSettings, style.colors.panel, style.sizes.smallButton);
    settings.sound->kind = ButtonSound::Kind::Open;
    h.settings = settings.button;
    engine::Ref<engine::GameObject> target = panels.settings;
    settings.button->onClick.AddListener([target] {
      if (!target) return;
      if (auto* panel = target->GetComponent<BaseAnimationController>()) panel->In();
    });
  }
  return topLeft;
}

/// The menu's slides in and out, with the mask that catches taps meanwhile.
MainMenuAnimationController* Animation(RectTransform* root, RectTransform* logo, RectTransform* topLeft,
                                       RectTransform* bottom) {
  // Catches taps while the menu moves.
  RectTransform* mask = ui::Stretched(root->transform(), "MaskPanel");
  ui::AddImage(mask, Color(0, 0, 0, 0));
  mask->gameObject()->SetActive(false);

  auto* animation = root->gameObject()->AddComponent<MainMenuAnimationController>();
  animation->_logo = logo;
  animation->_logoEndPosition = logo->anchoredPosition() + glm::vec2(0, 900);
  animation->_topLeftBtnPanel = topLeft;
  animation->_topLeftBtnPanelEndPosition = topLeft->anchoredPosition() + glm::vec2(-500, 0);
  animation->_bottomButtonPanel = bottom;
  // The play button stands higher on a taller screen: the panel goes down as much further.
  const float tallerBy = std::max(0, engine::Screen::height() - engine::Graphics::kLogicalHeight) * 0.5f;
  animation->_bottomButtonEndPosition = bottom->anchoredPosition() + glm::vec2(0, -900 - tallerBy);
  animation->_maskPanel = mask->gameObject();
  const UiStyle::Motion& slide = UiStyle::Current().motions.menuSlide;
  animation->_easeType = slide.ease;
  animation->_duration = slide.duration;
  animation->_delay = slide.delay;
  return animation;
}

}  // namespace

MainMenuScreen::Handles MainMenuScreen::Build(engine::Engine& engine, const Panels& panels) {
  Handles h;
  engine::Canvas* canvas = ScreenKit::Canvas(engine, "MainMenuCanvas", kSortingOrder);
  RectTransform* root = ui::Stretched(canvas->transform(), "MainMenuPanel");
  root->gameObject()->AddComponent<engine::SafeArea>();
  root->gameObject()->AddComponent<IphoneXUIAdapter>()->_rootPanelRectTransform = root;
  h.root = root->gameObject();
  // Built inactive: the controllers wake when every reference is set.
  h.root->SetActive(false);
  auto* c = h.root->AddComponent<MainMenuController>();
  h.controller = c;

  // A shade from the bottom, so the buttons read over the play field.
  RectTransform* shade = ui::Band(root->transform(), "Shade", false, 900);
  ui::AddImage(shade, Color(0, 0, 0, 0.55f), UiStyle::kFadeSprite)->SetRaycastTarget(false);

  // Title, best score and level, and the after-level faces: the tip of the menu, which gives
  // way to the upgrade sheet when it comes in over the menu.
  RectTransform* tip = ui::Stretched(root->transform(), "StartGameTip");
  tip->gameObject()->AddComponent<engine::CanvasGroup>();
  h.startGameTip = tip->gameObject();
  RectTransform* logo = TitleBlock(tip, c);
  Faces(tip, c, h);
  RectTransform* bottom = BottomButtons(root, panels, c, h);
  RectTransform* topLeft = TopLeft(root, panels, h);
  h.animation = Animation(root, logo, topLeft, bottom);
  c->_animationController = h.animation;
  h.root->SetActive(true);
  return h;
}
