#include "Screens/PrizeReelScreen.h"

#include "Screens/ScreenKit.h"
#include "Screens/ShopKit.h"
#include "Tools/AudioClips.h"
#include "UI/Animations/SettingAnimationController.h"
#include "UI/PrizeController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/IconFont.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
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

PrizeReelScreen::Handles PrizeReelScreen::Build(engine::Engine& engine) {
  const UiStyle& style = UiStyle::Current();
  // Over the results.
  ShopKit::PopUp shell =
      ShopKit::MakePopUp(engine, "PrizePanel", {820, 980}, "Prize_Title", kSortingOrder, style.fontSizes.title);
  Handles p;
  p.root = shell.root->gameObject();
  auto* c = p.root->AddComponent<PrizeController>();
  p.controller = c;
  c->_animationController = shell.animation;

  // The glow behind the window for the top prize.
  RectTransform* light = ui::Centered(shell.card->transform(), "Light", {0, 100}, {560, 560});
  ui::AddImage(light, Color(1.0f, 0.85f, 0.3f, 0.45f), UiStyle::kDiscSprite)->SetRaycastTarget(false);
  light->gameObject()->SetActive(false);
  c->_light = light->gameObject()->GetComponent<engine::Image>();
  // The window: two slots one pitch apart, clipped to the middle one; the pitch is more than
  // half the window and half a slot, so that the waiting slot does not peek in at rest.
  constexpr float kSlotPitch = 180.0f;
  c->_moveHeight = kSlotPitch;
  RectTransform* window = ui::Centered(shell.card->transform(), "Window", {0, 100}, {420, 200});
  ui::AddSliced(window, UiStyle::kButtonSprite, style.colors.panelInset);
  window->gameObject()->AddComponent<engine::Mask>();
  for (int i = 0; i < 2; ++i) {
    RectTransform* slot =
        ui::Centered(window->transform(), "Item" + std::to_string(i), {0, i == 0 ? 0.0f : kSlotPitch}, {360, 150});
    engine::Image* bg = ui::AddSliced(slot, UiStyle::kButtonSprite, Color::White());
    bg->SetRaycastTarget(false);
    RectTransform* labelRect = ui::Stretched(slot->transform(), "Text");
    engine::Text* label = ui::AddText(labelRect, i == 0 ? "X2" : "X3", style.fontSizes.huge, TextAnchor::MiddleCenter,
                                      style.colors.video);
    label->SetFontStyle(engine::FontStyle::Bold);
    label->SetShadow(style.colors.outline, {0, -4});
    c->_items.push_back(slot);
    c->_texts.push_back(label);
    c->_numberBgs.push_back(bg);
  }
  c->_beginColor = Color::White();
  c->_endColor = Color::FromBytes(255, 220, 120);
  c->_moveSpeed = 1400.0f;  // a lively spin of a few seconds
  RectTransform* hint = ui::Centered(shell.card->transform(), "Hint", {0, -110}, {740, 120});
  ScreenKit::Text(hint->transform(), "Label", "Prize_Hint", style.fontSizes.caption, style.colors.textMuted);
  ScreenKit::StyledButton spin = ScreenKit::Button(shell.card->transform(), "StartButton", "Prize_Spin",
                                                   style.colors.video, {600, 170}, engine::Icon::kVideo);
  spin.rect->SetAnchoredPosition({0, -300});
  p.spin = spin.button;
  p.close = ShopKit::CloseButton(shell.card);
  auto* roll = p.root->AddComponent<engine::AudioSource>();
  roll->clip = AudioClips::Get(AudioClips::kPrizeRoll);
  roll->loop = true;
  auto* result = p.root->AddComponent<engine::AudioSource>();
  result->clip = AudioClips::Get(AudioClips::kPrizeResult);
  c->_rollAudioSource = roll;
  c->_resultAudioSource = result;
  engine::Ref<PrizeController> self = c;
  spin.button->onClick.AddListener([self] {
    if (self) self->OnStartButtonClick();
  });
  p.close->onClick.AddListener([self] {
    if (self) self->Hide();
  });
  return p;
}
