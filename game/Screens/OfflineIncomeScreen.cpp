#include "Screens/OfflineIncomeScreen.h"

#include "Screens/ScreenKit.h"
#include "Screens/ShopKit.h"
#include "Tools/AudioClips.h"
#include "UI/Animations/SettingAnimationController.h"
#include "UI/OfflineIncomeController.h"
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

OfflineIncomeScreen::Handles OfflineIncomeScreen::Build(engine::Engine& engine, CollectGemAnimation* fly) {
  const UiStyle& style = UiStyle::Current();
  ShopKit::PopUp popup = ShopKit::MakePopUp(engine, "OfflineIncomePanel", {860, 1040}, "Offline_Title", kSortingOrder);
  Handles o;
  o.root = popup.root->gameObject();
  auto* c = o.root->AddComponent<OfflineIncomeController>();
  o.controller = c;
  c->_animationController = popup.animation;
  c->_collectGemAnimation = fly;
  RectTransform* line = ui::Centered(popup.card->transform(), "Line", {0, 340}, {760, 110});
  ScreenKit::Text(line->transform(), "Label", "Offline_Line", style.fontSizes.caption, style.colors.textMuted);
  // A pile of gems under the amount.
  RectTransform* pile = ui::Centered(popup.card->transform(), "GemPile", {0, 160}, {300, 220});
  ui::AddImage(pile, style.colors.gem.WithAlpha(0.18f), UiStyle::kDiscSprite)->SetRaycastTarget(false);
  ui::Icon(pile->transform(), engine::Icon::kGem, 150, style.colors.gem);
  RectTransform* amount =
      ScreenKit::Pill(popup.card->transform(), "Amount", {0, -20}, {460, 120}, style.colors.panelInset);
  RectTransform* amountIcon = ui::Centered(amount->transform(), "Gem", {-150, 0}, {90, 90});
  ui::Icon(amountIcon->transform(), engine::Icon::kGem, 56, style.colors.gem);
  RectTransform* amountText = ui::Centered(amount->transform(), "Text", {40, 0}, {300, 110});
  c->gemEarnedText = ScreenKit::Text(amountText->transform(), "Label", "", style.fontSizes.title, style.colors.text);
  ScreenKit::StyledButton doubled = ScreenKit::Button(popup.card->transform(), "DoubleButton", "", style.colors.video,
                                                      {640, 150}, engine::Icon::kVideo);
  doubled.rect->SetAnchoredPosition({0, -200});
  RectTransform* doubleText = ui::Centered(doubled.rect->transform(), "Amount", {0, 0}, {400, 140});
  c->doubleEarnedText =
      ui::AddText(doubleText, "", style.fontSizes.heading, TextAnchor::MiddleCenter, style.colors.text);
  c->doubleEarnedText->SetFontStyle(engine::FontStyle::Bold);
  c->doubleEarnedText->SetShadow(UiStyle::Darker(style.colors.video, 0.55f), {0, -4});
  RectTransform* badge = ScreenKit::Pill(doubled.rect->transform(), "X2", {270, 60}, {110, 64}, style.colors.danger);
  ScreenKit::Text(badge->transform(), "Label", "", style.fontSizes.caption, style.colors.text, TextAnchor::MiddleCenter,
                  "x2");
  c->_doubleButton = doubled.rect->gameObject();
  o.doubled = doubled.button;
  ScreenKit::StyledButton collect =
      ScreenKit::Button(popup.card->transform(), "CollectButton", "Offline_Collect", style.colors.primary, {480, 130});
  collect.rect->SetAnchoredPosition({0, -380});
  o.collect = collect.button;
  ScreenKit::Bind(o.doubled, c, &OfflineIncomeController::OnDoubleBonusButtonClick);
  ScreenKit::Bind(o.collect, c, &OfflineIncomeController::onGemEarnedButtonClick);
  c->_collectAudioClip = AudioClips::Get(AudioClips::kCollect);
  c->_doubleAudioClip = AudioClips::Get(AudioClips::kDoubleCollect);
  return o;
}
