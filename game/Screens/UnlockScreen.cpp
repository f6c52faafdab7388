#include "Screens/UnlockScreen.h"

#include "Screens/ScreenKit.h"
#include "Screens/ShopKit.h"
#include "Tools/AudioClips.h"
#include "UI/Animations/SettingAnimationController.h"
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

constexpr int kSortingOrder = 37;

}  // namespace

UnlockScreen::Handles UnlockScreen::Build(engine::Engine& engine) {
  const UiStyle& style = UiStyle::Current();
  ShopKit::PopUp popup = ShopKit::MakePopUp(engine, "UnlockSuccessPanel", {820, 1000}, "", kSortingOrder);
  Handles u;
  u.root = popup.root->gameObject();
  auto* c = u.root->AddComponent<UnlockSuccessController>();
  u.controller = c;
  c->_animationController = popup.animation;
  RectTransform* header = RectTransform::Of(popup.card->transform().Find("Header")->gameObject());
  c->_title = ScreenKit::Text(header->transform(), "TitleText", "", style.fontSizes.heading, style.colors.text);
  c->_title->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
  // The picture on a round stage with its shadow, a burst of light behind.
  RectTransform* stage = ui::Centered(popup.card->transform(), "Stage", {0, 150}, {520, 520});
  RectTransform* glow = ui::Stretched(stage->transform(), "Glow");
  ui::AddImage(glow, style.colors.secondary.WithAlpha(0.28f), UiStyle::kDiscSprite)->SetRaycastTarget(false);
  RectTransform* characterBg = ui::Stretched(stage->transform(), "CharacterBg", engine::Padding::All(50));
  c->_characterBg = ui::AddImage(characterBg, style.colors.panelInset, UiStyle::kDiscSprite);
  RectTransform* themeBg = ui::Stretched(stage->transform(), "ThemeBg", engine::Padding::All(60));
  c->_themeBg = ui::AddSliced(themeBg, UiStyle::kPanelSprite, style.colors.panelInset);
  RectTransform* shadow = ui::Centered(stage->transform(), "ShadowBg", {0, -106}, {260, 60});
  c->_shadowBg = ui::AddImage(shadow, style.colors.shade, UiStyle::kDiscSprite);
  RectTransform* holder = ui::Centered(stage->transform(), "IconHolder", {0, 0}, {0, 0});
  holder->transform().SetLocalScale({2.4f, 2.4f, 1.0f});
  RectTransform* icon = ui::Centered(holder->transform(), "Icon", {0, 0}, {120, 120});
  c->_icon = ui::AddImage(icon, Color::White());
  RectTransform* condition = ui::Centered(popup.card->transform(), "Condition", {0, -190}, {720, 90});
  c->conditionText = ScreenKit::Text(condition->transform(), "Label", "", style.fontSizes.body, style.colors.textMuted);
  ScreenKit::ScaleOnEnable(*stage->gameObject(), style.motions.picturePopIn);
  ScreenKit::StyledButton unlock = ScreenKit::Button(popup.card->transform(), "UnlockButton", "Unlock_ByVideo",
                                                     style.colors.video, {560, 150}, engine::Icon::kVideo);
  unlock.rect->SetAnchoredPosition({0, -370});
  c->_unlockButton = unlock.button;
  u.unlock = unlock.button;
  u.close = ShopKit::CloseButton(popup.card);
  ScreenKit::Bind(u.close, c, &UnlockSuccessController::Hide);
  c->_unlockAudioClip = AudioClips::Get(AudioClips::kUnlock);
  return u;
}
