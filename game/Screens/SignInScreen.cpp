#include "Screens/SignInScreen.h"

#include <string>

#include "Screens/ProductArt.h"
#include "Screens/ScreenKit.h"
#include "Screens/ShopKit.h"
#include "Tools/AudioClips.h"
#include "UI/Animations/SettingAnimationController.h"
#include "UI/SignInController.h"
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

constexpr int kSortingOrder = 37;

}  // namespace

SignInScreen::Handles SignInScreen::Build(engine::Engine& engine, CollectGemAnimation* fly) {
  const UiStyle& style = UiStyle::Current();
  ShopKit::PopUp popup = ShopKit::MakePopUp(engine, "SignInPanel", {980, 1420}, "SignIn_Title", kSortingOrder);
  Handles s;
  s.root = popup.root->gameObject();
  auto* c = s.root->AddComponent<SignInController>();
  s.controller = c;
  c->_collectGemAnimation = fly;
  c->_backgrounds = {ProductArt::kDayToCome, ProductArt::kToday,    ProductArt::kCollectOn, ProductArt::kResignOn,
                     ProductArt::kButtonOff, ProductArt::kDoubleOn, ProductArt::kDoubleOff};
  // Monday to Saturday in rows of three, Sunday's big card across the bottom.
  for (size_t i = 0; i < SignInController::kDays; ++i) {
    const bool sunday = i == 6;
    const UiStyle::Layout::SignIn& week = style.layout.signIn;
    const glm::vec2 grid(static_cast<float>(i % 3), static_cast<float>(i / 3));
    const glm::vec2 at = sunday ? week.sundayCard : week.firstDay + glm::vec2(1, -1) * grid * week.dayPitch;
    const glm::vec2 size = sunday ? week.sundaySize : week.dayCell;
    RectTransform* cell = ui::Centered(popup.card->transform(), "Day" + std::to_string(i + 1), at, size);
    c->_background[i] = ui::AddSliced(cell, ProductArt::kDayToCome, Color::White());
    c->_background[i]->SetRaycastTarget(false);
    const float titleY = size.y * 0.5f - 40;
    RectTransform* title1 = ui::Centered(cell->transform(), "Title", {0, titleY}, {size.x, 60});
    ScreenKit::Text(title1->transform(), "Label", "SignIn_Day" + std::to_string(i + 1), style.fontSizes.caption,
                    style.colors.text);
    c->_title1[i] = title1->gameObject();
    RectTransform* title2 = ui::Centered(cell->transform(), "MakeUpTitle", {0, titleY}, {size.x, 60});
    ScreenKit::Text(title2->transform(), "Label", "SignIn_Missed", style.fontSizes.caption, style.colors.danger);
    c->_title2[i] = title2->gameObject();
    title2->gameObject()->SetActive(false);
    RectTransform* gem = ui::Centered(cell->transform(), "Gem", {sunday ? -120.0f : 0.0f, -5}, {120, 120});
    ui::Icon(gem->transform(), engine::Icon::kGem, sunday ? 110 : 80, style.colors.gem);
    RectTransform* award =
        ui::Centered(cell->transform(), "Award", {sunday ? 60.0f : 0.0f, sunday ? -5.0f : -85.0f}, {200, 70});
    ScreenKit::Text(award->transform(), "Label", "", sunday ? style.fontSizes.title : style.fontSizes.heading,
                    style.colors.text, TextAnchor::MiddleCenter, "x" + std::to_string(c->awardNum[i]));
    RectTransform* shade = ui::Stretched(cell->transform(), "Shadow");
    ui::AddSliced(shade, UiStyle::kPanelSprite, Color(0, 0, 0, 0.45f))->SetRaycastTarget(false);
    c->_shadow[i] = shade->gameObject();
    RectTransform* received = ui::Centered(cell->transform(), "Received", {0, -5}, {130, 130});
    ui::AddImage(received, style.colors.primary, UiStyle::kDiscSprite)->SetRaycastTarget(false);
    ui::Icon(received->transform(), engine::Icon::kCheck, 80, style.colors.text);
    c->_received[i] = received->gameObject();
  }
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
  RectTransform* resignText = ui::Centered(resign.rect->transform(), "Count", {30, 0}, {330, 100});
  c->_resignNum = ui::AddText(resignText, "", style.fontSizes.caption, TextAnchor::MiddleCenter, style.colors.text);
  c->_resignNum->SetFontStyle(engine::FontStyle::Bold);
  for (ScreenKit::StyledButton* b : {&collect, &doubled, &resign}) {
    b->face->SetDropShadow(style.colors.shade, {0, -style.sizes.buttonLip});
    if (b->label) b->label->SetShadow(style.colors.outline, {0, -3});
  }
  c->_signIn = collect.button;
  c->_doubleAward = doubled.button;
  c->_resign = resign.button;
  s.close = ShopKit::CloseButton(popup.card);
  engine::Ref<SettingAnimationController> panel = popup.animation;
  s.close->onClick.AddListener([panel] {
    if (panel) panel->Out(nullptr);
  });
  c->_collectAudioClip = AudioClips::Get(AudioClips::kCollect);
  c->_doubleAudioClip = AudioClips::Get(AudioClips::kDoubleCollect);
  return s;
}
