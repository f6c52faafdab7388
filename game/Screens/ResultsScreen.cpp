/*
 * Assembles the results card piece by piece and hands each live part to the two components that
 * run it, a GameOverController and a GameOverAnimationController, both on the panel's root. Build
 * creates the tree hidden, with the score panel off to the right and the later parts at zero
 * opacity, so what it leaves behind is the starting pose of the entrance. Clicks on the three
 * claims go to the controller, and the end of the score's slide is reported to it through the
 * animation's finish event. The helpers Faded and GemAmount cover the two patterns that recur: a
 * clear element waiting to fade in, and an icon with a number.
 */
#include "Screens/ResultsScreen.h"

#include "Screens/ScreenKit.h"
#include "Tools/AdjustPositionByTextLength.h"
#include "Tools/AudioClips.h"
#include "UI/Animations/GameOverAnimationController.h"
#include "UI/GameOverController.h"
#include "UI/Gems/CollectGemAnimation.h"
#include "UI/MainMenuController.h"
#include "UI/PrizeController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/IconFont.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"

namespace ui = engine::ui;
using engine::Color;
using engine::RectTransform;
using engine::TextAnchor;

namespace {

// Lower than the 37 used by the reward pop-ups; weigh the two values together when changing
// either.
constexpr int kSortingOrder = 30;
/// How far right of its place the score panel waits before it slides in.
constexpr float kScoreSlide = 1200;

/// An element that fades in with the results' chain: it carries an opacity group starting clear.
RectTransform* Faded(engine::Transform& parent, const char* name, glm::vec2 position, glm::vec2 size) {
  // Opacity alone hides the element: its object stays active, so whatever shows it must raise the
  // group's alpha rather than call SetActive.
  RectTransform* rt = ui::Centered(parent, name, position, size);
  rt->gameObject()->AddComponent<engine::CanvasGroup>()->SetAlpha(0);
  return rt;
}

/// A gem icon and a number side by side, centred together.
engine::Text* GemAmount(engine::Transform& parent, const char* name, glm::vec2 position, int size) {
  // Sizes follow the font size: at 50 the group is 70 high, the icon box 55 by 70 and the glyph
  // 45. The returned text is the number alone, which the caller keeps so that the amount can be
  // written later.
  const UiStyle& style = UiStyle::Current();
  RectTransform* group = ui::Centered(parent, name, position, {280, size * 1.4f});
  engine::HorizontalLayoutGroup* row = ui::Row(group, 10);
  // The number's box is given as 200 wide, but the row goes by the text's real width; otherwise a
  // short amount would sit in a wide gap and look off centre.
  row->fitTextWidth = true;
  // As wide as icon and number, so that a button's row centres it with its caption.
  row->fitToContent = true;
  RectTransform* icon = ui::Centered(group->transform(), "GemIcon", {0, 0}, {size * 1.1f, size * 1.4f});
  // The cast drops the fraction, so a size of 45 gives a glyph of 40. The glyph is a character of
  // the icon font, hence the SetFont that follows; in the normal text font it would not show as a
  // gem.
  ui::AddText(icon, engine::IconFont::Glyph(engine::Icon::kGem), static_cast<int>(size * 0.9f),
              TextAnchor::MiddleCenter, style.colors.gem)
      ->SetFont(engine::IconFont::Get());
  RectTransform* number = ui::Centered(group->transform(), "Number", {0, 0}, {200, size * 1.4f});
  engine::Text* text = ui::AddText(number, "0", size, TextAnchor::MiddleCenter, style.colors.text);
  text->SetFontStyle(engine::FontStyle::Bold);
  // Lets a long amount run past its box instead of wrapping to a second line.
  text->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
  return text;
}

}  // namespace

// The controller is created early so that its fields can be filled as each part is built, while
// the animation comes last because it needs parts from all over the card. Handles carries plain
// pointers into the new tree, so they are valid only as long as those objects exist.
ResultsScreen::Handles ResultsScreen::Build(engine::Engine& engine, const Links& links) {
  const UiStyle& style = UiStyle::Current();
  Handles h;
  engine::Canvas* canvas = ScreenKit::Canvas(engine, "ResultsCanvas", kSortingOrder);
  RectTransform* root = ui::Stretched(canvas->transform(), "GameOverPanel");
  h.root = root->gameObject();
  // Hidden before its contents are built, so a half-filled card is not shown; the caller gets the
  // root in the handles to activate it.
  h.root->SetActive(false);
  // This group covers the whole panel and keeps its default opacity, unlike the ones further down
  // that start clear. The two levels are separate: raising this one does not reveal a part whose
  // own group is still at zero.
  root->gameObject()->AddComponent<engine::CanvasGroup>();
  ScreenKit::Dim(root->transform());
  // The dimming hangs on the root and the card on the safe area, so the shade can reach the
  // screen's edges while the card keeps clear of notches.
  RectTransform* safe = ui::Stretched(root->transform(), "Safe");
  safe->gameObject()->AddComponent<engine::SafeArea>();
  const UiStyle::Layout::Results& at = style.layout.results;
  RectTransform* card = ScreenKit::Panel(safe->transform(), "Card", at.card, at.cardSize);
  // Scaling is put on the card rather than the root, which keeps the dimming behind it from
  // popping along.
  ScreenKit::ScaleOnEnable(*card->gameObject(), style.motions.cardPopIn);
  auto* c = h.root->AddComponent<GameOverController>();
  h.controller = c;

  // The face: a ribbon naming the beaten level, or the level left of a lost one.
  RectTransform* pass =
      ScreenKit::Pill(card->transform(), "PassScorePanel", at.passRibbon, {820, 150}, style.colors.accent);
  // Created without wording; the controller receives the text to fill in the level.
  c->_currentPassLevelText = ScreenKit::Text(pass->transform(), "Label", "", style.fontSizes.title, style.colors.text);
  // Both faces are built and left active here. The controller gets the two objects, pass and fail,
  // to choose between them for each result.
  RectTransform* fail = ui::Centered(card->transform(), "FailScorePanel", at.failPanel, {820, 260});
  RectTransform* failRibbon = ScreenKit::Pill(fail->transform(), "Ribbon", {0, 50}, {820, 150}, style.colors.danger);
  ScreenKit::Text(failRibbon->transform(), "Label", "Results_GameOver", style.fontSizes.title, style.colors.text);
  engine::Slider* left = ScreenKit::Bar(fail->transform(), "LevelProgress", {-60, -75}, {560, 44}, style.colors.danger);
  // The box spans x 210 to 410, ending at the panel's right edge (820 / 2), and the bar ends at
  // -60 + 280 = 220. Left alignment keeps the percentage beside the bar however many digits it
  // has.
  RectTransform* leftTextRect = ui::Centered(fail->transform(), "LevelProgressText", {310, -75}, {200, 60});
  c->_levelProgressText =
      ui::AddText(leftTextRect, "0%", style.fontSizes.body, TextAnchor::MiddleLeft, style.colors.text);
  c->_levelProgressText->SetFontStyle(engine::FontStyle::Bold);
  c->_levelProgress = left;
  c->_passScorePanel = pass->gameObject();
  c->_failScorePanel = fail->gameObject();

  // The score: its panel slides in, the number grows, a crown for a new best.
  // It starts off the card to the right and slides in.
  RectTransform* score =
      ui::Centered(card->transform(), "ScorePanel", at.scorePanel + glm::vec2(kScoreSlide, 0), {820, 300});
  RectTransform* caption = ui::Centered(score->transform(), "Caption", {0, 95}, {800, 70});
  ScreenKit::Text(caption->transform(), "Label", "Results_Score", style.fontSizes.body, style.colors.textMuted);
  RectTransform* scoreRect = ui::Centered(score->transform(), "LevelScore", {0, -20}, {800, 170});
  engine::Text* scoreText =
      ui::AddText(scoreRect, "0", style.fontSizes.huge + 10, TextAnchor::MiddleCenter, style.colors.text);
  scoreText->SetFontStyle(engine::FontStyle::Bold);
  scoreText->SetOutline(style.colors.outline, 5);
  // Starts at 40 percent size, the small end of its growth. The same text goes to the controller,
  // which has the value to write, and to the animation.
  scoreRect->transform().SetLocalScale({0.4f, 0.4f, 1});
  c->_levelScoreText = scoreText;
  // A child of the score panel, so it travels with the slide and needs no motion of its own to
  // stay beside the caption.
  RectTransform* crown = ui::Centered(score->transform(), "CrownPanel", {-150, 95}, {100, 90});
  // The Chinese caption is two characters: the crown stands closer.
  ScreenKit::PlaceForLanguage(*crown, ScreenKit::kChinese, {-95, 95});
  ui::Icon(crown->transform(), engine::Icon::kTrophy, 60, style.colors.accent)->SetOutline(style.colors.outline, 3);
  // Off until a new best is known; the controller holds the object to switch it on.
  crown->gameObject()->SetActive(false);
  c->_crownPanel = crown->gameObject();

  // Best score and the level reached.
  RectTransform* best = Faded(card->transform(), "HighScorePanel", at.bestScore, {820, 90});
  c->_highScoreText = ScreenKit::Text(best->transform(), "Label", "", style.fontSizes.body, style.colors.accent);
  // Sits below the best score's own box, which ends at y -45 while the pill covers -48 to -112.
  // Being its child, it still fades in with it.
  RectTransform* level =
      ScreenKit::Pill(best->transform(), "CurrentLevel", {0, -80}, {320, 64}, style.colors.panelInset);
  // The caption covers x -145 to 55 and the number 45 to 145, both inside the 320 wide pill. The
  // two Chinese positions below must be moved as a pair, or the gap between the texts changes.
  RectTransform* levelCaption = ui::Centered(level->transform(), "Caption", {-45, 0}, {200, 60});
  ScreenKit::Text(levelCaption->transform(), "Label", "Results_Level", style.fontSizes.caption, style.colors.textMuted);
  RectTransform* levelNumber = ui::Centered(level->transform(), "Number", {95, 0}, {100, 60});
  c->_currentLevelText =
      ui::AddText(levelNumber, "1", style.fontSizes.caption, TextAnchor::MiddleCenter, style.colors.text);
  // A shorter caption in Chinese: caption and number close up around the plate's middle.
  ScreenKit::PlaceForLanguage(*levelCaption, ScreenKit::kChinese, {-30, 0});
  ScreenKit::PlaceForLanguage(*levelNumber, ScreenKit::kChinese, {50, 0});

  // Towards the prize reel.
  RectTransform* prizeProgress = Faded(card->transform(), "PrizeProgressPanel", at.prizeProgress, {820, 120});
  RectTransform* happy = ui::Centered(prizeProgress->transform(), "HappyPrizeLabel", {0, 30}, {800, 50});
  ScreenKit::Text(happy->transform(), "Label", "Results_PrizeHint", style.fontSizes.small, style.colors.textMuted);
  c->_happyPrizeLabel = happy->gameObject();
  c->_prizeSlider = ScreenKit::Bar(prizeProgress->transform(), "PrizeSlider", {0, -25}, {640, 34}, style.colors.video);
  c->_prizeSlider->SetValue(0);

  // The claims: the doubled one or the prize reel, and the plain one below.
  RectTransform* claims = Faded(card->transform(), "DoubleCollectAndPrizeStartPanel", at.claims, {820, 190});
  // This button and the prize button have the same size and parent, and neither is moved
  // afterwards, so they are meant to take turns in one place. The controller gets both objects to
  // show the one that applies.
  ScreenKit::StyledButton twice =
      ScreenKit::Button(claims->transform(), "DoubleEarnButton", "", style.colors.video, {700, 180});
  RectTransform* videoIcon = ui::Centered(twice.rect->transform(), "Video", {-250, 0}, {110, 110});
  ui::Icon(videoIcon->transform(), engine::Icon::kVideo, 62, style.colors.text);
  c->_doubleLevelGemText = GemAmount(twice.rect->transform(), "Amount", {40, 0}, style.fontSizes.title);
  h.doubleCollect = twice.button;
  c->_doubleEarnBtn = twice.rect->gameObject();
  ScreenKit::StyledButton prize =
      ScreenKit::Button(claims->transform(), "PrizeStartButton", "Results_Prize", style.colors.video, {700, 180},
                        engine::Icon::kGift, style.fontSizes.heading);
  h.prize = prize.button;
  c->_prizeStartBtn = prize.rect->gameObject();

  // Caption and amount in the button's row, centred together whatever the caption's length.
  ScreenKit::StyledButton plain =
      ScreenKit::Button(card->transform(), "NormalCollectButton", "Results_Collect", style.colors.primary, {640, 150});
  plain.rect->SetAnchoredPosition(at.collectButton);
  // The button comes with its own rect from ScreenKit, so Faded cannot make it; the clear group is
  // added by hand to start it in the same state.
  plain.rect->gameObject()->AddComponent<engine::CanvasGroup>()->SetAlpha(0);
  c->_levelGemText = GemAmount(plain.rect->transform(), "Amount", {0, 0}, style.fontSizes.heading);
  h.collect = plain.button;

  // The listeners copy this reference and test it before each call, so a click that comes after
  // the controller has gone does nothing.
  engine::Ref<GameOverController> self = c;
  h.collect->onClick.AddListener([self] {
    if (self) self->OnNormalCollectBtnClick();
  });
  h.doubleCollect->onClick.AddListener([self] {
    if (self) self->OnDoubleCollectBtnClick();
  });
  h.prize->onClick.AddListener([self] {
    if (self) self->OnPrizeButtonCLick();
  });

  // Links are passed on as given, without a null check: a member the caller leaves unset arrives
  // unset in the controller.
  c->_mainMenuController = links.mainMenu;
  c->_prizeController = links.prizeReel;
  c->_collectGemAnimation = links.payout;
  c->_uiRestartEvent = links.restartEvent;
  c->_crownAppearAudioClip = AudioClips::Get(AudioClips::kCrownAppear);
  c->_gameOverAudioClip = AudioClips::Get(AudioClips::kGameOver);
  c->_collectGemAudioClip = AudioClips::Get(AudioClips::kCollectGems);

  auto* animation = h.root->AddComponent<GameOverAnimationController>();
  h.animation = animation;
  animation->_scorePanel = score;
  // The resting place must come from the same layout value as the starting one, which is this plus
  // kScoreSlide on x. With a resting x of 0 the panel starts at 1200 and moves 1200 to the left.
  animation->_scorePanelEndPosition = at.scorePanel;
  animation->_levelScoreText = scoreText;
  animation->_highScorePanel = best->gameObject();
  animation->_normalCollectBtn = plain.button;
  animation->_doubleCollectAndPrizeStartPanel = claims->gameObject();
  animation->_prizeProgressPanel = prizeProgress->gameObject();
  // BackOut runs slightly past the target and settles back, so the panel briefly goes left of its
  // resting place.
  animation->_easeType = engine::Ease::BackOut;
  animation->_duration = 0.35f;
  // Hands the sequence over: once the score panel has arrived, the controller takes the next step.
  // Without this link the slide would end and the controller would not hear of it.
  animation->_scorePanelInFinishEvent.Add([self] {
    if (self) self->OnLevelProgressAnimationCompleted();
  });
  return h;
}
