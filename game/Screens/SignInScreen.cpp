#include "Screens/SignInScreen.h"

#include <string>

#include "Screens/ProductArt.h"
#include "Screens/ScreenKit.h"
#include "Screens/ShopKit.h"
#include "Tools/AudioClips.h"
#include "UI/Animations/SettingAnimationController.h"
#include "UI/SignInAutoClose.h"
#include "UI/SignInController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/IconFont.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"

namespace ui = engine::ui;
using engine::Color;
using engine::RectTransform;
using engine::TextAnchor;

namespace {

constexpr int kSortingOrder = 37;
constexpr glm::vec2 kCardSize{980, 1360};
constexpr glm::vec2 kClaimButton{420, 140};
constexpr glm::vec2 kResignButton{420, 110};
constexpr size_t kDays = SignInController::kDays;

/// A day's two titles: its name, and for a day that can still be made up its name with a red
/// "make up" tab over the cell's top edge.
void BuildDayTitles(RectTransform& cell, SignInController& c, size_t i) {
  const UiStyle& style = UiStyle::Current();
  const glm::vec2 size = cell.sizeDelta();
  const float titleY = size.y * 0.5f - 40;
  const std::string day = "SignIn_Day" + std::to_string(i + 1);
  RectTransform* title1 = ui::Centered(cell.transform(), "Title", {0, titleY}, {size.x, 60});
  ScreenKit::Text(title1->transform(), "Label", day, style.fontSizes.caption, style.colors.text);
  c._title1[i] = title1->gameObject();
  RectTransform* title2 = ui::Centered(cell.transform(), "MakeUpTitle", {0, titleY}, {size.x, 60});
  ScreenKit::Text(title2->transform(), "Label", day, style.fontSizes.caption, style.colors.textMuted);
  RectTransform* tab = ScreenKit::Pill(title2->transform(), "Tab", {0, 52}, {190, 48}, style.colors.danger);
  ScreenKit::Text(tab->transform(), "Label", "SignIn_Missed", style.fontSizes.small, style.colors.text);
  c._title2[i] = title2->gameObject();
  title2->gameObject()->SetActive(false);
}

/// The gem and its amount: side by side on Sunday's wide card, one above the other elsewhere.
void BuildDayAward(RectTransform& cell, const SignInController& c, size_t i) {
  const UiStyle& style = UiStyle::Current();
  const bool sunday = i + 1 == kDays;
  RectTransform* award =
      ui::Centered(cell.transform(), "Award", {0, sunday ? -10.0f : -30.0f}, {cell.sizeDelta().x, 170});
  if (sunday) {
    ui::Row(award, style.sizes.spacing)->fitTextWidth = true;
  } else {
    ui::Column(award, 0, {}, TextAnchor::MiddleCenter);
  }
  RectTransform* gem = ui::Centered(award->transform(), "Gem", {0, 0}, {120, sunday ? 120.0f : 95.0f});
  ui::Icon(gem->transform(), engine::Icon::kGem, sunday ? 110 : 80, style.colors.gem);
  RectTransform* amount = ui::Centered(award->transform(), "Amount", {0, 0}, {200, 70});
  ScreenKit::Text(amount->transform(), "Label", "", sunday ? style.fontSizes.title : style.fontSizes.heading,
                  style.colors.text, TextAnchor::MiddleCenter, "x" + std::to_string(c.awardNum[i]));
}

/// A received day: the cell dimmed, and a round check in its top-right corner, clear of the
/// amount.
void BuildDayReceived(RectTransform& cell, SignInController& c, size_t i) {
  const UiStyle& style = UiStyle::Current();
  RectTransform* shade = ui::Stretched(cell.transform(), "Shadow");
  ui::AddSliced(shade, UiStyle::kPanelSprite, Color(0, 0, 0, 0.45f))->SetRaycastTarget(false);
  c._shadow[i] = shade->gameObject();
  const glm::vec2 size = cell.sizeDelta();
  RectTransform* received =
      ui::Centered(cell.transform(), "Received", {size.x * 0.5f - 30, size.y * 0.5f - 30}, {84, 84});
  ui::AddImage(received, style.colors.primary, UiStyle::kDiscSprite)
      ->SetDropShadow(style.colors.shade, {0, -style.sizes.buttonLip * 0.5f});
  ui::Icon(received->transform(), engine::Icon::kCheck, 50, style.colors.text);
  c._received[i] = received->gameObject();
}

RectTransform* BuildDay(engine::Transform& parent, SignInController& c, size_t i, glm::vec2 size) {
  RectTransform* cell = ui::Centered(parent, "Day" + std::to_string(i + 1), {0, 0}, size);
  c._background[i] = ui::AddSliced(cell, ProductArt::kDayToCome, Color::White());
  c._background[i]->SetRaycastTarget(false);
  BuildDayTitles(*cell, c, i);
  BuildDayAward(*cell, c, i);
  BuildDayReceived(*cell, c, i);
  return cell;
}

/// Monday to Saturday in a grid of three columns, Sunday's wide card below them.
void BuildWeek(RectTransform& content, SignInController& c) {
  const UiStyle::Layout::SignIn& week = UiStyle::Current().layout.signIn;
  const glm::vec2 spacing = week.dayPitch - week.dayCell;
  RectTransform* grid = ui::Centered(content.transform(), "Week", {0, 0},
                                     {3 * week.dayPitch.x - spacing.x, 2 * week.dayPitch.y - spacing.y});
  ui::Grid(grid, week.dayCell, spacing, 3);
  for (size_t i = 0; i + 1 < kDays; ++i) BuildDay(grid->transform(), c, i, week.dayCell);
  BuildDay(content.transform(), c, kDays - 1, week.sundaySize);
}

ScreenKit::StyledButton ArtButton(engine::Transform& parent, const char* name, const char* key, glm::vec2 size,
                                  char32_t icon, const char* art, int fontSize = 0) {
  const UiStyle& style = UiStyle::Current();
  ScreenKit::StyledButton b = ScreenKit::Button(parent, name, key, Color::White(), size, icon, fontSize);
  b.face->SetSprite(art);
  b.face->SetDropShadow(style.colors.shade, {0, -style.sizes.buttonLip});
  if (b.label) b.label->SetShadow(style.colors.outline, {0, -3});
  return b;
}

/// Collect and double side by side, the make-up button with its counter below.
void BuildButtons(RectTransform& content, SignInController& c) {
  const UiStyle& style = UiStyle::Current();
  RectTransform* claims =
      ui::Centered(content.transform(), "Claims", {0, 0}, {2 * kClaimButton.x + style.sizes.spacing, kClaimButton.y});
  ui::Row(claims, style.sizes.spacing);
  c._signIn = ArtButton(claims->transform(), "SignInButton", "SignIn_Collect", kClaimButton, engine::Icon::kGift,
                        ProductArt::kCollectOn)
                  .button;
  c._doubleAward = ArtButton(claims->transform(), "DoubleButton", "SignIn_Double", kClaimButton, engine::Icon::kVideo,
                             ProductArt::kDoubleOn)
                       .button;
  ScreenKit::StyledButton resign = ArtButton(content.transform(), "ResignButton", "", kResignButton,
                                             engine::Icon::kVideo, ProductArt::kResignOn, style.fontSizes.caption);
  RectTransform* count = ui::Centered(resign.rect->transform(), "Count", {0, 0}, {330, 100});
  c._resignNum = ui::AddText(count, "", style.fontSizes.caption, TextAnchor::MiddleCenter, style.colors.text);
  c._resignNum->SetFontStyle(engine::FontStyle::Bold);
  c._resign = resign.button;
}

}  // namespace

SignInScreen::Handles SignInScreen::Build(engine::Engine& engine, CollectGemAnimation* fly) {
  const UiStyle& style = UiStyle::Current();
  ShopKit::PopUp popup = ShopKit::MakePopUp(engine, "SignInPanel", kCardSize, "SignIn_Title", kSortingOrder);
  Handles s;
  s.root = popup.root->gameObject();
  auto* c = s.root->AddComponent<SignInController>();
  s.controller = c;
  c->_collectGemAnimation = fly;
  c->_backgrounds = {ProductArt::kDayToCome, ProductArt::kToday,    ProductArt::kCollectOn, ProductArt::kResignOn,
                     ProductArt::kButtonOff, ProductArt::kDoubleOn, ProductArt::kDoubleOff};
  // Under the card's title, the blocks one below the other.
  RectTransform* content =
      ui::Stretched(popup.card->transform(), "Days",
                    engine::Padding{style.sizes.padding, style.sizes.padding, 120, style.sizes.padding});
  ui::Column(content, style.sizes.spacing);
  BuildWeek(*content, *c);
  BuildButtons(*content, *c);
  s.close = ShopKit::CloseButton(popup.card);
  engine::Ref<SettingAnimationController> panel = popup.animation;
  s.close->onClick.AddListener([panel] {
    if (panel) panel->Out(nullptr);
  });
  // Once today's award is taken and nothing is left to make up, the pop-up closes by itself.
  auto* autoClose = s.root->AddComponent<SignInAutoClose>();
  autoClose->signIn = c;
  autoClose->panel = popup.animation;
  autoClose->close = s.close;
  c->_collectAudioClip = AudioClips::Get(AudioClips::kCollect);
  c->_doubleAudioClip = AudioClips::Get(AudioClips::kDoubleCollect);
  return s;
}
