/*
 * Constructs three pop-ups, for an unlocked product, offline earnings and the weekly sign-in, each
 * from the same ShopKit frame with its own controller added to the root. Each builder lays out its
 * parts, stores in the controller those that change at run time, and returns the handles its
 * caller needs. Some buttons are wired here and others are only handed over, so check both places
 * before adding a listener. State pictures for the sign-in come from ProductArt by name.
 */
#include "Screens/RewardPopUps.h"

#include <string>

#include "Screens/ProductArt.h"
#include "Screens/ScreenKit.h"
#include "Screens/ShopKit.h"
#include "Tools/AudioClips.h"
#include "UI/Animations/SettingAnimationController.h"
#include "UI/OfflineIncomeController.h"
#include "UI/SignInController.h"
#include "UI/UnlockSuccessController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/IconFont.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"

namespace ui = engine::ui;
using engine::Color;
using engine::RectTransform;
using engine::TextAnchor;

namespace {
// Shared by the three pop-ups, so it does not settle which one is in front if two are open
// together.
constexpr int kSortingOrder = 37;

// T is deduced from the target and from the handler, and the two must agree exactly. A handler
// inherited from a base class would not compile here, because its pointer type names the base.
template <typename T>
void Bind(engine::Button* button, T* target, void (T::*handler)()) {
  // Captured by value in place of the raw pointer, so the listener can find out at click time
  // whether the target still exists.
  engine::Ref<T> self = target;
  button->onClick.AddListener([self, handler] {
    if (T* t = self.Get()) (t->*handler)();
  });
}
}  // namespace

// The texts and picture start blank because one pop-up serves characters, pets and themes alike;
// the controller receives each part to fill in before showing it.
RewardPopUps::Unlock RewardPopUps::BuildUnlock(engine::Engine& engine) {
  const UiStyle& style = UiStyle::Current();
  ShopKit::PopUp popup = ShopKit::MakePopUp(engine, "UnlockSuccessPanel", {820, 1000}, "", kSortingOrder);
  Unlock u;
  u.root = popup.root->gameObject();
  auto* c = u.root->AddComponent<UnlockSuccessController>();
  u.controller = c;
  c->_animationController = popup.animation;
  // Relies on MakePopUp naming a child of the card "Header"; the result is used at once, so
  // renaming it there breaks this builder. The title is added by hand because it changes with the
  // product, while the other two pop-ups pass a fixed key.
  RectTransform* header = RectTransform::Of(popup.card->transform().Find("Header")->gameObject());
  c->_title = ScreenKit::Text(header->transform(), "TitleText", "", style.fontSizes.heading, style.colors.text);
  c->_title->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
  // The picture on a round stage with its shadow, a burst of light behind.
  RectTransform* stage = ui::Centered(popup.card->transform(), "Stage", {0, 150}, {520, 520});
  // Parts of the stage are created from back to front: glow, backings, shadow, then the icon. Keep
  // that order when adding one, or it may cover the picture.
  RectTransform* glow = ui::Stretched(stage->transform(), "Glow");
  ui::AddImage(glow, style.colors.secondary.WithAlpha(0.28f), UiStyle::kDiscSprite)->SetRaycastTarget(false);
  // Padding of 50 on each side leaves a disc of 420 in the 520 stage, and the 60 of the theme's
  // backing leaves a square of 400. Both backings are built, and the controller gets both to pick
  // from.
  RectTransform* characterBg = ui::Stretched(stage->transform(), "CharacterBg", engine::Padding::All(50));
  c->_characterBg = ui::AddImage(characterBg, style.colors.panelInset, UiStyle::kDiscSprite);
  RectTransform* themeBg = ui::Stretched(stage->transform(), "ThemeBg", engine::Padding::All(60));
  c->_themeBg = ui::AddSliced(themeBg, UiStyle::kPanelSprite, style.colors.panelInset);
  RectTransform* shadow = ui::Centered(stage->transform(), "ShadowBg", {0, -106}, {260, 60});
  c->_shadowBg = ui::AddImage(shadow, style.colors.shade, UiStyle::kDiscSprite);
  // A point without size that carries the enlargement, so the icon keeps a scale of 1 and its 120
  // units show as 288. The shadow stays outside the holder and is therefore not enlarged.
  RectTransform* holder = ui::Centered(stage->transform(), "IconHolder", {0, 0}, {0, 0});
  holder->transform().SetLocalScale({2.4f, 2.4f, 1.0f});
  RectTransform* icon = ui::Centered(holder->transform(), "Icon", {0, 0}, {120, 120});
  c->_icon = ui::AddImage(icon, Color::White());
  RectTransform* condition = ui::Centered(popup.card->transform(), "Condition", {0, -190}, {720, 90});
  c->conditionText = ScreenKit::Text(condition->transform(), "Label", "", style.fontSizes.body, style.colors.textMuted);
  // Put on the stage, so glow, backing, shadow and icon grow as one picture.
  ScreenKit::ScaleOnEnable(*stage->gameObject(), style.motions.picturePopIn);
  ScreenKit::StyledButton unlock = ScreenKit::Button(popup.card->transform(), "UnlockButton", "Unlock_ByVideo",
                                                     style.colors.video, {560, 150}, engine::Icon::kVideo);
  unlock.rect->SetAnchoredPosition({0, -370});
  c->_unlockButton = unlock.button;
  // Handed back without a listener, so the caller decides what the click starts; the close button,
  // in contrast, is bound below.
  u.unlock = unlock.button;
  u.close = ShopKit::CloseButton(popup.card);
  Bind(u.close, c, &UnlockSuccessController::Hide);
  c->_unlockAudioClip = AudioClips::Get(AudioClips::kUnlock);
  return u;
}

// The flying gems belong to the caller and are passed through to the controller. Unlike the other
// two builders, this one adds no close button: it wires up the two claims instead.
RewardPopUps::OfflineIncome RewardPopUps::BuildOfflineIncome(engine::Engine& engine, CollectGemAnimation* fly) {
  const UiStyle& style = UiStyle::Current();
  ShopKit::PopUp popup = ShopKit::MakePopUp(engine, "OfflineIncomePanel", {860, 1040}, "Offline_Title", kSortingOrder);
  OfflineIncome o;
  o.root = popup.root->gameObject();
  auto* c = o.root->AddComponent<OfflineIncomeController>();
  o.controller = c;
  c->_animationController = popup.animation;
  c->_collectGemAnimation = fly;
  RectTransform* line = ui::Centered(popup.card->transform(), "Line", {0, 340}, {760, 110});
  ScreenKit::Text(line->transform(), "Label", "Offline_Line", style.fontSizes.caption, style.colors.textMuted);
  // A pile of gems under the amount.
  RectTransform* pile = ui::Centered(popup.card->transform(), "GemPile", {0, 160}, {300, 220});
  // The disc is decoration, so it is kept from catching touches.
  ui::AddImage(pile, style.colors.gem.WithAlpha(0.18f), UiStyle::kDiscSprite)->SetRaycastTarget(false);
  ui::Icon(pile->transform(), engine::Icon::kGem, 150, style.colors.gem);
  RectTransform* amount =
      ShopKit::Pill(popup.card->transform(), "Amount", {0, -20}, {460, 120}, style.colors.panelInset);
  RectTransform* amountIcon = ui::Centered(amount->transform(), "Gem", {-150, 0}, {90, 90});
  ui::Icon(amountIcon->transform(), engine::Icon::kGem, 56, style.colors.gem);
  // The text covers x -110 to 190 and the gem -195 to -105, so icon and amount sit side by side
  // inside the 460 wide pill.
  RectTransform* amountText = ui::Centered(amount->transform(), "Text", {40, 0}, {300, 110});
  c->gemEarnedText = ScreenKit::Text(amountText->transform(), "Label", "", style.fontSizes.title, style.colors.text);
  ScreenKit::StyledButton doubled = ScreenKit::Button(popup.card->transform(), "DoubleButton", "", style.colors.video,
                                                      {640, 150}, engine::Icon::kVideo);
  doubled.rect->SetAnchoredPosition({0, -200});
  // The amount covers x -200 to 200 and the badge 215 to 325, so they do not meet. The badge is
  // meant to stick out over the corner: the button ends at 320 on the right and 75 at the top, the
  // badge at 325 and 92.
  RectTransform* doubleText = ui::Centered(doubled.rect->transform(), "Amount", {0, 0}, {400, 140});
  c->doubleEarnedText =
      ui::AddText(doubleText, "", style.fontSizes.heading, TextAnchor::MiddleCenter, style.colors.text);
  c->doubleEarnedText->SetFontStyle(engine::FontStyle::Bold);
  c->doubleEarnedText->SetShadow(UiStyle::Darker(style.colors.video, 0.55f), {0, -4});
  RectTransform* badge = ShopKit::Pill(doubled.rect->transform(), "X2", {270, 60}, {110, 64}, style.colors.danger);
  // The wording is given directly instead of through a language key, since "x2" reads the same in
  // every language.
  ScreenKit::Text(badge->transform(), "Label", "", style.fontSizes.caption, style.colors.text, TextAnchor::MiddleCenter,
                  "x2");
  // The controller takes the whole object, so it can show or hide the button together with its
  // amount and badge.
  c->_doubleButton = doubled.rect->gameObject();
  o.doubled = doubled.button;
  ScreenKit::StyledButton collect =
      ScreenKit::Button(popup.card->transform(), "CollectButton", "Offline_Collect", style.colors.primary, {480, 130});
  collect.rect->SetAnchoredPosition({0, -380});
  o.collect = collect.button;
  Bind(o.doubled, c, &OfflineIncomeController::OnDoubleBonusButtonClick);
  Bind(o.collect, c, &OfflineIncomeController::onGemEarnedButtonClick);
  c->_collectAudioClip = AudioClips::Get(AudioClips::kCollect);
  c->_doubleAudioClip = AudioClips::Get(AudioClips::kDoubleCollect);
  return o;
}

// Seven day cells are built in a loop, each storing its parts in the controller's arrays under the
// same index, so entry i of every array belongs to day i + 1. The three action buttons follow
// below the cells.
RewardPopUps::SignIn RewardPopUps::BuildSignIn(engine::Engine& engine, CollectGemAnimation* fly) {
  const UiStyle& style = UiStyle::Current();
  ShopKit::PopUp popup = ShopKit::MakePopUp(engine, "SignInPanel", {980, 1420}, "SignIn_Title", kSortingOrder);
  SignIn s;
  s.root = popup.root->gameObject();
  auto* c = s.root->AddComponent<SignInController>();
  s.controller = c;
  c->_collectGemAnimation = fly;
  // A list read by position: two cell pictures, then collect and resign lit, one unlit picture,
  // and double lit and unlit. Changing the order here means changing the controller's use of it
  // too.
  c->_backgrounds = {ProductArt::kDayToCome, ProductArt::kToday,    ProductArt::kCollectOn, ProductArt::kResignOn,
                     ProductArt::kButtonOff, ProductArt::kDoubleOn, ProductArt::kDoubleOff};
  // Monday to Saturday in rows of three, Sunday's big card across the bottom.
  for (size_t i = 0; i < SignInController::kDays; ++i) {
    const bool sunday = i == 6;
    const UiStyle::Layout::SignIn& week = style.layout.signIn;
    // Both operations are done on whole numbers before the cast, giving column and row. For i = 4,
    // Friday, that is column 1 and row 1, the middle of the second row.
    const glm::vec2 grid(static_cast<float>(i % 3), static_cast<float>(i / 3));
    // The factor (1, -1) turns rows downwards, as y grows upwards. Friday lands one pitch to the
    // right of the first day and one below it. Sunday would come out as column 0 of a third row,
    // but takes its own place and size instead.
    const glm::vec2 at = sunday ? week.sundayCard : week.firstDay + glm::vec2(1, -1) * grid * week.dayPitch;
    const glm::vec2 size = sunday ? week.sundaySize : week.dayCell;
    RectTransform* cell = ui::Centered(popup.card->transform(), "Day" + std::to_string(i + 1), at, size);
    // White leaves the picture's own colours untouched, which matters because the states differ by
    // picture and not by tint.
    c->_background[i] = ui::AddSliced(cell, ProductArt::kDayToCome, Color::White());
    c->_background[i]->SetRaycastTarget(false);
    // Measured from the cell's height so the title keeps its distance from the top in both sizes:
    // at a height of 300 it is centred at 110, and its 60 high box ends 10 below the edge.
    const float titleY = size.y * 0.5f - 40;
    RectTransform* title1 = ui::Centered(cell->transform(), "Title", {0, titleY}, {size.x, 60});
    ScreenKit::Text(title1->transform(), "Label", "SignIn_Day" + std::to_string(i + 1), style.fontSizes.caption,
                    style.colors.text);
    c->_title1[i] = title1->gameObject();
    // Takes exactly the place of the normal title, so the two must not be on together; this one
    // starts off.
    RectTransform* title2 = ui::Centered(cell->transform(), "MakeUpTitle", {0, titleY}, {size.x, 60});
    ScreenKit::Text(title2->transform(), "Label", "SignIn_Missed", style.fontSizes.caption, style.colors.danger);
    c->_title2[i] = title2->gameObject();
    title2->gameObject()->SetActive(false);
    // Sunday's wide card puts gem and award side by side at x -120 and 60 on one line. The other
    // cells stack them, with the award 80 below the gem.
    RectTransform* gem = ui::Centered(cell->transform(), "Gem", {sunday ? -120.0f : 0.0f, -5}, {120, 120});
    ui::Icon(gem->transform(), engine::Icon::kGem, sunday ? 110 : 80, style.colors.gem);
    RectTransform* award =
        ui::Centered(cell->transform(), "Award", {sunday ? 60.0f : 0.0f, sunday ? -5.0f : -85.0f}, {200, 70});
    // Read from the controller once, while building: an award of 50 becomes "x50", and changing
    // awardNum afterwards does not update this label.
    ScreenKit::Text(award->transform(), "Label", "", sunday ? style.fontSizes.title : style.fontSizes.heading,
                    style.colors.text, TextAnchor::MiddleCenter, "x" + std::to_string(c->awardNum[i]));
    // Added after the title, gem and award so that it darkens them, and before the check mark,
    // which stays bright on top. Both are left on here; the controller holds them to set each
    // day's state.
    RectTransform* shade = ui::Stretched(cell->transform(), "Shadow");
    ui::AddSliced(shade, UiStyle::kPanelSprite, Color(0, 0, 0, 0.45f))->SetRaycastTarget(false);
    c->_shadow[i] = shade->gameObject();
    RectTransform* received = ui::Centered(cell->transform(), "Received", {0, -5}, {130, 130});
    ui::AddImage(received, style.colors.primary, UiStyle::kDiscSprite)->SetRaycastTarget(false);
    ui::Icon(received->transform(), engine::Icon::kCheck, 80, style.colors.text);
    c->_received[i] = received->gameObject();
  }
  // White again, because the lit look comes from the picture set on the face below. Giving a
  // colour here would tint the swapped pictures as well.
  ScreenKit::StyledButton collect = ScreenKit::Button(popup.card->transform(), "SignInButton", "SignIn_Collect",
                                                      Color::White(), {420, 140}, engine::Icon::kGift);
  collect.rect->SetAnchoredPosition({-220, -420});
  collect.face->SetSprite(ProductArt::kCollectOn);
  ScreenKit::StyledButton doubled = ScreenKit::Button(popup.card->transform(), "DoubleButton", "SignIn_Double",
                                                      Color::White(), {420, 140}, engine::Icon::kVideo);
  doubled.rect->SetAnchoredPosition({220, -420});
  doubled.face->SetSprite(ProductArt::kDoubleOn);
  ScreenKit::StyledButton resign = ScreenKit::Button(popup.card->transform(), "ResignButton", "", Color::White(),
                                                     {420, 110}, engine::Icon::kVideo, style.fontSizes.caption);
  resign.rect->SetAnchoredPosition({0, -580});
  resign.face->SetSprite(ProductArt::kResignOn);
  // Holds a text that changes, so it is kept apart from the button's caption. It covers x -135 to
  // 195 of the 420 wide button, which leaves the left end to the video icon.
  RectTransform* resignText = ui::Centered(resign.rect->transform(), "Count", {30, 0}, {330, 100});
  c->_resignNum = ui::AddText(resignText, "", style.fontSizes.caption, TextAnchor::MiddleCenter, style.colors.text);
  c->_resignNum->SetFontStyle(engine::FontStyle::Bold);
  // The list holds addresses of the local button records, so the loop edits the faces and labels
  // directly. A button can come without a label, hence the check.
  for (ScreenKit::StyledButton* b : {&collect, &doubled, &resign}) {
    b->face->SetDropShadow(style.colors.shade, {0, -style.sizes.buttonLip});
    if (b->label) b->label->SetShadow(style.colors.outline, {0, -3});
  }
  // No listener is added here for these three; the controller receives the buttons themselves.
  c->_signIn = collect.button;
  c->_doubleAward = doubled.button;
  c->_resign = resign.button;
  s.close = ShopKit::CloseButton(popup.card);
  // Closing goes straight to the panel's animation, since this builder does not give it to the
  // controller as the other two do. The reference is copied because popup is a local that ends
  // with this function.
  engine::Ref<SettingAnimationController> panel = popup.animation;
  s.close->onClick.AddListener([panel] {
    if (panel) panel->Out(nullptr);
  });
  c->_collectAudioClip = AudioClips::Get(AudioClips::kCollect);
  c->_doubleAudioClip = AudioClips::Get(AudioClips::kDoubleCollect);
  return s;
}
