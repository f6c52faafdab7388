#include "Screens/ReviveScreen.h"

#include <memory>

#include "Common/GameEvent.h"
#include "Screens/ScreenKit.h"
#include "Screens/ShopKit.h"
#include "UI/Animations/SettingAnimationController.h"
#include "UI/ResurrectController.h"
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

constexpr int kSortingOrder = 35;

}  // namespace

ReviveScreen::Handles ReviveScreen::Build(engine::Engine& engine, engine::GameObject* results,
                                          engine::GameObject* levelInfo, std::shared_ptr<GameEvent> secondChance) {
  const UiStyle& style = UiStyle::Current();
  ShopKit::PopUp shell =
      ShopKit::MakePopUp(engine, "ResurrectPanel", {820, 900}, "Revive_Title", kSortingOrder, style.fontSizes.title);
  Handles r;
  r.root = shell.root->gameObject();
  r.animation = shell.animation;
  // The countdown: a ring that empties around a heart.
  RectTransform* ring = ui::Centered(shell.card->transform(), "Countdown", {0, 120}, {360, 360});
  ui::AddImage(ring, style.colors.panelInset, UiStyle::kDiscSprite)->SetRaycastTarget(false);
  RectTransform* fillRect = ui::Stretched(ring->transform(), "Circle", engine::Padding::All(14));
  engine::Image* circle = ui::AddImage(fillRect, style.colors.danger, UiStyle::kDiscSprite);
  circle->SetType(engine::Image::Type::Filled);
  circle->SetFillMethod(engine::Image::FillMethod::Radial360);
  circle->SetFillOrigin(static_cast<int>(engine::Image::Origin360::Top));
  circle->SetRaycastTarget(false);
  RectTransform* inner = ui::Stretched(ring->transform(), "Inner", engine::Padding::All(44));
  ui::AddImage(inner, style.colors.panel, UiStyle::kDiscSprite)->SetRaycastTarget(false);
  engine::Text* heart = ui::Icon(inner->transform(), engine::Icon::kHeart, 130, style.colors.danger);
  ScreenKit::ScaleOnEnable(*heart->gameObject(), style.motions.heartBeat);
  RectTransform* hint = ui::Centered(shell.card->transform(), "Hint", {0, -140}, {740, 110});
  ScreenKit::Text(hint->transform(), "Label", "Revive_Hint", style.fontSizes.body, style.colors.textMuted);
  ScreenKit::StyledButton revive = ScreenKit::Button(shell.card->transform(), "EntryButton", "Revive_Button",
                                                     style.colors.video, {620, 170}, engine::Icon::kVideo);
  revive.rect->SetAnchoredPosition({0, -300});
  r.revive = revive.button;

  auto* c = r.root->AddComponent<ResurrectController>();
  r.controller = c;
  c->_gameOverPanel = results;
  c->_levelInfoPanel = levelInfo;
  c->_uISecondChanceEvent = std::move(secondChance);
  c->_entryButton = revive.rect->gameObject();
  c->_circle = circle;
  engine::Ref<ResurrectController> self = c;
  revive.button->onClick.AddListener([self] {
    if (self) self->OnSurrectButtonClick();
  });
  return r;
}
