#include "Screens/ResultsScreen.h"

#include "Localization/Localize.h"
#include "Screens/ScreenKit.h"
#include "Tools/AudioClips.h"
#include "Tools/ButtonSound.h"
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

constexpr int kSortingOrder = 30;
/// How far right of its place the score waits before it slides in.
constexpr float kScoreSlide = 1200;
/// The card's blocks, top to bottom, as wide as the card's inner area.
constexpr float kBlockWidth = 820;
constexpr float kFaceHeight = 150;
constexpr float kFailFaceHeight = 250;
constexpr float kScoreHeight = 380;
constexpr float kBestHeight = 170;
constexpr float kPrizeProgressHeight = 110;
constexpr float kClaimHeight = 180;
constexpr float kCollectHeight = 150;

/// One block of the card's column.
RectTransform* Block(RectTransform& card, const char* name, float height) {
  return ui::Centered(card.transform(), name, {0, 0}, {kBlockWidth, height});
}

/// A block that fades in with the results' chain: it carries an opacity group starting clear.
RectTransform* FadedBlock(RectTransform& card, const char* name, float height) {
  RectTransform* rt = Block(card, name, height);
  rt->gameObject()->AddComponent<engine::CanvasGroup>()->SetAlpha(0);
  return rt;
}

/// A gem icon and a number side by side, as wide as both: a button's row centres it with the
/// button's caption or icon.
engine::Text* GemAmount(engine::Transform& parent, const char* name, int size) {
  const UiStyle& style = UiStyle::Current();
  RectTransform* group = ui::Centered(parent, name, {0, 0}, {280, size * 1.4f});
  engine::HorizontalLayoutGroup* row = ui::Row(group, style.sizes.spacing * 0.35f);
  row->fitTextWidth = true;
  row->fitToContent = true;
  RectTransform* icon = ui::Centered(group->transform(), "GemIcon", {0, 0}, {size * 1.1f, size * 1.4f});
  ui::AddText(icon, engine::IconFont::Glyph(engine::Icon::kGem), static_cast<int>(size * 0.9f),
              TextAnchor::MiddleCenter, style.colors.gem)
      ->SetFont(engine::IconFont::Get());
  RectTransform* number = ui::Centered(group->transform(), "Number", {0, 0}, {200, size * 1.4f});
  engine::Text* text = ui::AddText(number, "0", size, TextAnchor::MiddleCenter, style.colors.text);
  text->SetFontStyle(engine::FontStyle::Bold);
  text->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
  return text;
}

/// The face: a ribbon naming the beaten level, or "game over" with the bar of the level left.
void BuildFace(RectTransform& card, GameOverController& c) {
  const UiStyle& style = UiStyle::Current();
  RectTransform* pass =
      ScreenKit::Pill(card.transform(), "PassScorePanel", {0, 0}, {kBlockWidth, kFaceHeight}, style.colors.accent);
  c._currentPassLevelText = ScreenKit::Text(pass->transform(), "Label", "", style.fontSizes.title, style.colors.text);
  c._passScorePanel = pass->gameObject();

  RectTransform* fail = Block(card, "FailScorePanel", kFailFaceHeight);
  ui::Column(fail, style.sizes.spacing);
  RectTransform* ribbon =
      ScreenKit::Pill(fail->transform(), "Ribbon", {0, 0}, {kBlockWidth, kFaceHeight}, style.colors.danger);
  ScreenKit::Text(ribbon->transform(), "Label", "Results_GameOver", style.fontSizes.title, style.colors.text);
  RectTransform* left = ui::Centered(fail->transform(), "LevelLeft", {0, 0}, {kBlockWidth, 60});
  ui::Row(left, style.sizes.spacing);
  c._levelProgress = ScreenKit::Bar(left->transform(), "LevelProgress", {0, 0}, {560, 44}, style.colors.danger);
  RectTransform* percent = ui::Centered(left->transform(), "LevelProgressText", {0, 0}, {160, 60});
  c._levelProgressText = ui::AddText(percent, "0%", style.fontSizes.body, TextAnchor::MiddleLeft, style.colors.text);
  c._levelProgressText->SetFontStyle(engine::FontStyle::Bold);
  c._failScorePanel = fail->gameObject();
}

/// The badge of a new best: a crown and the words on a gold pill that pops in and then beats.
RectTransform* BuildNewBest(engine::Transform& parent) {
  const UiStyle& style = UiStyle::Current();
  RectTransform* holder = ui::Centered(parent, "CrownPanel", {0, 0}, {460, 96});
  ScreenKit::ScaleOnEnable(*holder->gameObject(), style.motions.trophyPopIn);
  RectTransform* badge = ScreenKit::Pill(holder->transform(), "Badge", {0, 0}, {460, 96}, style.colors.accent);
  ScreenKit::ScaleOnEnable(*badge->gameObject(), style.motions.playPulse);
  engine::HorizontalLayoutGroup* row = ui::Row(badge, style.sizes.spacing * 0.4f);
  row->fitTextWidth = true;
  RectTransform* crown = ui::Centered(badge->transform(), "Crown", {0, 0}, {80, 90});
  ui::Icon(crown->transform(), engine::Icon::kTrophy, 56, style.colors.text)->SetOutline(style.colors.outline, 3);
  RectTransform* words = ui::Centered(badge->transform(), "Words", {0, 0}, {320, 90});
  engine::Text* said = ui::AddText(words, "", style.fontSizes.heading, TextAnchor::MiddleCenter, style.colors.text);
  said->SetFontStyle(engine::FontStyle::Bold);
  said->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
  ScreenKit::Outline(said);
  words->gameObject()->AddComponent<Localize>("Results_NewBest");
  holder->gameObject()->SetActive(false);
  return holder;
}

/// The score: its panel slides in, the number grows, the badge of a new best below it.
RectTransform* BuildScore(RectTransform& card, GameOverController& c) {
  const UiStyle& style = UiStyle::Current();
  RectTransform* slot = Block(card, "ScoreSlot", kScoreHeight);
  RectTransform* score = ui::Centered(slot->transform(), "ScorePanel", {kScoreSlide, 0}, {kBlockWidth, kScoreHeight});
  ui::Column(score, style.sizes.spacing * 0.25f);
  RectTransform* caption = ui::Centered(score->transform(), "Caption", {0, 0}, {kBlockWidth, 70});
  ScreenKit::Text(caption->transform(), "Label", "Results_Score", style.fontSizes.body, style.colors.textMuted);
  RectTransform* scoreRect = ui::Centered(score->transform(), "LevelScore", {0, 0}, {kBlockWidth, 170});
  engine::Text* scoreText =
      ui::AddText(scoreRect, "0", style.fontSizes.huge + 10, TextAnchor::MiddleCenter, style.colors.text);
  scoreText->SetFontStyle(engine::FontStyle::Bold);
  scoreText->SetOutline(style.colors.outline, 5);
  scoreRect->transform().SetLocalScale({0.4f, 0.4f, 1});
  c._levelScoreText = scoreText;
  c._crownPanel = BuildNewBest(score->transform())->gameObject();
  return score;
}

/// The best score, and the level reached on a plate.
RectTransform* BuildBest(RectTransform& card, GameOverController& c) {
  const UiStyle& style = UiStyle::Current();
  RectTransform* best = FadedBlock(card, "HighScorePanel", kBestHeight);
  ui::Column(best, style.sizes.spacing * 0.5f);
  RectTransform* line = ui::Centered(best->transform(), "Best", {0, 0}, {kBlockWidth, 80});
  c._highScoreText = ScreenKit::Text(line->transform(), "Label", "", style.fontSizes.body, style.colors.accent);
  RectTransform* level = ScreenKit::Pill(best->transform(), "CurrentLevel", {0, 0}, {320, 64}, style.colors.panelInset);
  engine::HorizontalLayoutGroup* row = ui::Row(level, style.sizes.spacing * 0.6f);
  row->fitTextWidth = true;
  // The row sizes its children to their texts: the caption's text sits on the child itself.
  RectTransform* levelCaption = ui::Centered(level->transform(), "Caption", {0, 0}, {200, 60});
  engine::Text* caption =
      ui::AddText(levelCaption, "", style.fontSizes.caption, TextAnchor::MiddleCenter, style.colors.textMuted);
  caption->SetFontStyle(engine::FontStyle::Bold);
  ScreenKit::Outline(caption);
  levelCaption->gameObject()->AddComponent<Localize>("Results_Level");
  RectTransform* levelNumber = ui::Centered(level->transform(), "Number", {0, 0}, {100, 60});
  c._currentLevelText =
      ui::AddText(levelNumber, "1", style.fontSizes.caption, TextAnchor::MiddleCenter, style.colors.text);
  c._currentLevelText->SetFontStyle(engine::FontStyle::Bold);
  return best;
}

/// The hint and the bar towards the prize reel.
RectTransform* BuildPrizeProgress(RectTransform& card, GameOverController& c) {
  const UiStyle& style = UiStyle::Current();
  RectTransform* block = FadedBlock(card, "PrizeProgressPanel", kPrizeProgressHeight);
  ui::Column(block, style.sizes.spacing * 0.5f, {}, TextAnchor::MiddleCenter);
  RectTransform* happy = ui::Centered(block->transform(), "HappyPrizeLabel", {0, 0}, {kBlockWidth, 50});
  ScreenKit::Text(happy->transform(), "Label", "Results_PrizeHint", style.fontSizes.small, style.colors.textMuted);
  c._happyPrizeLabel = happy->gameObject();
  c._prizeSlider = ScreenKit::Bar(block->transform(), "PrizeSlider", {0, 0}, {640, 34}, style.colors.video);
  c._prizeSlider->SetValue(0);
  return block;
}

/// The doubled claim or the prize reel, one at a time.
RectTransform* BuildClaims(RectTransform& card, GameOverController& c, ResultsScreen::Handles& h) {
  const UiStyle& style = UiStyle::Current();
  RectTransform* claims = FadedBlock(card, "DoubleCollectAndPrizeStartPanel", kClaimHeight);
  // The video mark and the doubled amount in the button's row, centred together.
  ScreenKit::StyledButton twice = ScreenKit::Button(claims->transform(), "DoubleEarnButton", "", style.colors.video,
                                                    {700, kClaimHeight}, engine::Icon::kVideo, style.fontSizes.title);
  c._doubleLevelGemText = GemAmount(twice.rect->transform(), "Amount", style.fontSizes.title);
  h.doubleCollect = twice.button;
  c._doubleEarnBtn = twice.rect->gameObject();
  ScreenKit::StyledButton prize =
      ScreenKit::Button(claims->transform(), "PrizeStartButton", "Results_Prize", style.colors.video,
                        {700, kClaimHeight}, engine::Icon::kGift, style.fontSizes.heading);
  // It opens the reel's pop-up.
  prize.sound->kind = ButtonSound::Kind::Open;
  h.prize = prize.button;
  c._prizeStartBtn = prize.rect->gameObject();
  return claims;
}

/// The plain claim: caption and amount in the button's row.
ScreenKit::StyledButton BuildCollect(RectTransform& card, GameOverController& c) {
  const UiStyle& style = UiStyle::Current();
  ScreenKit::StyledButton plain = ScreenKit::Button(card.transform(), "NormalCollectButton", "Results_Collect",
                                                    style.colors.primary, {640, kCollectHeight});
  plain.rect->gameObject()->AddComponent<engine::CanvasGroup>()->SetAlpha(0);
  c._levelGemText = GemAmount(plain.rect->transform(), "Amount", style.fontSizes.heading);
  return plain;
}

void Wire(GameOverController& c, ResultsScreen::Handles& h, const ResultsScreen::Links& links) {
  engine::Ref<GameOverController> self = &c;
  h.collect->onClick.AddListener([self] {
    if (self) self->OnNormalCollectBtnClick();
  });
  h.doubleCollect->onClick.AddListener([self] {
    if (self) self->OnDoubleCollectBtnClick();
  });
  h.prize->onClick.AddListener([self] {
    if (self) self->OnPrizeButtonCLick();
  });
  c._mainMenuController = links.mainMenu;
  c._prizeController = links.prizeReel;
  c._collectGemAnimation = links.payout;
  c._uiRestartEvent = links.restartEvent;
  c._crownAppearAudioClip = AudioClips::Get(AudioClips::kCrownAppear);
  c._gameOverAudioClip = AudioClips::Get(AudioClips::kGameOver);
  c._collectGemAudioClip = AudioClips::Get(AudioClips::kCollectGems);
}

struct Blocks {
  RectTransform* score = nullptr;
  RectTransform* best = nullptr;
  RectTransform* prizeProgress = nullptr;
  RectTransform* claims = nullptr;
};

GameOverAnimationController* BuildAnimation(GameOverController& c, ResultsScreen::Handles& h, const Blocks& b) {
  auto* animation = h.root->AddComponent<GameOverAnimationController>();
  animation->_scorePanel = b.score;
  animation->_scorePanelEndPosition = {0, 0};
  animation->_levelScoreText = c._levelScoreText;
  animation->_highScorePanel = b.best->gameObject();
  animation->_normalCollectBtn = h.collect;
  animation->_doubleCollectAndPrizeStartPanel = b.claims->gameObject();
  animation->_prizeProgressPanel = b.prizeProgress->gameObject();
  animation->_easeType = engine::Ease::BackOut;
  animation->_duration = UiStyle::Current().motions.cardPopIn.duration;
  engine::Ref<GameOverController> self = &c;
  animation->_scorePanelInFinishEvent.Add([self] {
    if (self) self->OnLevelProgressAnimationCompleted();
  });
  return animation;
}

}  // namespace

ResultsScreen::Handles ResultsScreen::Build(engine::Engine& engine, const Links& links) {
  const UiStyle& style = UiStyle::Current();
  Handles h;
  engine::Canvas* canvas = ScreenKit::Canvas(engine, "ResultsCanvas", kSortingOrder);
  RectTransform* root = ui::Stretched(canvas->transform(), "GameOverPanel");
  h.root = root->gameObject();
  h.root->SetActive(false);
  root->gameObject()->AddComponent<engine::CanvasGroup>();
  ScreenKit::Dim(root->transform());
  RectTransform* safe = ui::Stretched(root->transform(), "Safe");
  safe->gameObject()->AddComponent<engine::SafeArea>();
  const UiStyle::Layout::Results& at = style.layout.results;
  RectTransform* card = ScreenKit::Panel(safe->transform(), "Card", at.card, at.cardSize);
  ScreenKit::ScaleOnEnable(*card->gameObject(), style.motions.cardPopIn);
  // The face hangs over the card's top edge; the rest follow one under the other.
  // The card is as tall as its blocks, around its middle.
  ui::Column(
      card, style.sizes.spacing,
      engine::Padding{style.sizes.padding, style.sizes.padding, -kFaceHeight * 0.35f, style.sizes.padding * 1.5f},
      TextAnchor::UpperCenter)
      ->fitToContent = true;
  auto* c = h.root->AddComponent<GameOverController>();
  h.controller = c;

  BuildFace(*card, *c);
  Blocks blocks;
  blocks.score = BuildScore(*card, *c);
  blocks.best = BuildBest(*card, *c);
  blocks.prizeProgress = BuildPrizeProgress(*card, *c);
  blocks.claims = BuildClaims(*card, *c, h);
  h.collect = BuildCollect(*card, *c).button;
  Wire(*c, h, links);
  h.animation = BuildAnimation(*c, h, blocks);
  return h;
}
