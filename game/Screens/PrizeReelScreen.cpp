#include "Screens/PrizeReelScreen.h"

#include <string>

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
#include "engine/ui/LayoutGroup.h"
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
constexpr glm::vec2 kCardSize{820, 1060};
constexpr float kBlockWidth = 740;
/// The window shows one slot; the pitch is more than half the window and half a slot, so that
/// the waiting slot does not peek in at rest.
constexpr glm::vec2 kWindow{420, 200};
constexpr glm::vec2 kSlot{360, 150};
constexpr float kSlotPitch = 180.0f;

/// The reel's window with its glow for the top prize and its two slots.
void BuildWindow(RectTransform& content, PrizeController& c) {
  const UiStyle& style = UiStyle::Current();
  RectTransform* block = ui::Centered(content.transform(), "Reel", {0, 0}, {kBlockWidth, kWindow.y + 60});
  RectTransform* light = ui::Centered(block->transform(), "Light", {0, 0}, {520, 520});
  ui::AddImage(light, Color(1.0f, 0.85f, 0.3f, 0.45f), UiStyle::kDiscSprite)->SetRaycastTarget(false);
  light->gameObject()->SetActive(false);
  c._light = light->gameObject()->GetComponent<engine::Image>();
  c._moveHeight = kSlotPitch;
  RectTransform* window = ui::Centered(block->transform(), "Window", {0, 0}, kWindow);
  ui::AddSliced(window, UiStyle::kButtonSprite, style.colors.panelInset);
  window->gameObject()->AddComponent<engine::Mask>();
  for (int i = 0; i < 2; ++i) {
    RectTransform* slot = ui::Centered(window->transform(), "Item" + std::to_string(i), {0, i * kSlotPitch}, kSlot);
    engine::Image* bg = ui::AddSliced(slot, UiStyle::kButtonSprite, Color::White());
    bg->SetRaycastTarget(false);
    engine::Text* label = ui::AddText(ui::Stretched(slot->transform(), "Text"), c._waitLabel, style.fontSizes.huge,
                                      TextAnchor::MiddleCenter, style.colors.video);
    label->SetFontStyle(engine::FontStyle::Bold);
    label->SetShadow(style.colors.outline, {0, -4});
    c._items.push_back(slot);
    c._texts.push_back(label);
    c._numberBgs.push_back(bg);
  }
  c._beginColor = Color::White();
  c._endColor = Color::FromBytes(255, 220, 120);
  c._moveSpeed = 1400.0f;  // a lively spin of a few seconds
}

/// What the reel can stop on, as a row of chips: the player knows the stakes before the video.
void BuildPrizes(RectTransform& content, const PrizeController& c) {
  const UiStyle& style = UiStyle::Current();
  RectTransform* row = ui::Centered(content.transform(), "Prizes", {0, 0}, {kBlockWidth, 72});
  ui::Row(row, style.sizes.spacing * 0.5f);
  for (int32_t prize : c._showList) {
    RectTransform* chip =
        ScreenKit::Pill(row->transform(), "X" + std::to_string(prize), {0, 0}, {140, 64}, style.colors.panelInset);
    ScreenKit::Text(chip->transform(), "Label", "", style.fontSizes.caption,
                    prize == c._maxPrize ? style.colors.accent : style.colors.text, TextAnchor::MiddleCenter,
                    "X" + std::to_string(prize));
  }
}

/// The hint before a spin, the line of what was won after it, and the spin button.
engine::Button* BuildMessages(RectTransform& content, PrizeController& c) {
  const UiStyle& style = UiStyle::Current();
  RectTransform* hint = ui::Centered(content.transform(), "Hint", {0, 0}, {kBlockWidth, 70});
  ScreenKit::Text(hint->transform(), "Label", "Prize_Hint", style.fontSizes.caption, style.colors.textMuted);
  RectTransform* won = ui::Centered(content.transform(), "Won", {0, 0}, {kBlockWidth, 90});
  c._wonText = ScreenKit::Text(won->transform(), "Label", "", style.fontSizes.heading, style.colors.accent);
  ScreenKit::StyledButton spin = ScreenKit::Button(content.transform(), "StartButton", "Prize_Spin", style.colors.video,
                                                   {600, 170}, engine::Icon::kVideo);
  return spin.button;
}

void BuildSounds(engine::GameObject& root, PrizeController& c) {
  auto* roll = root.AddComponent<engine::AudioSource>();
  roll->clip = AudioClips::Get(AudioClips::kPrizeRoll);
  roll->loop = true;
  auto* result = root.AddComponent<engine::AudioSource>();
  result->clip = AudioClips::Get(AudioClips::kPrizeResult);
  c._rollAudioSource = roll;
  c._resultAudioSource = result;
}

}  // namespace

PrizeReelScreen::Handles PrizeReelScreen::Build(engine::Engine& engine) {
  const UiStyle& style = UiStyle::Current();
  // Over the results.
  ShopKit::PopUp shell =
      ShopKit::MakePopUp(engine, "PrizePanel", kCardSize, "Prize_Title", kSortingOrder, style.fontSizes.title);
  Handles p;
  p.root = shell.root->gameObject();
  auto* c = p.root->AddComponent<PrizeController>();
  p.controller = c;
  c->_animationController = shell.animation;
  // Long enough to read what was won before the pop-up closes.
  c->_waitDuration = 2.2f;
  RectTransform* content = ui::Stretched(
      shell.card->transform(), "Content",
      engine::Padding{style.sizes.padding, style.sizes.padding, style.sizes.padding * 2.5f, style.sizes.padding});
  ui::Column(content, style.sizes.spacing);
  BuildWindow(*content, *c);
  BuildPrizes(*content, *c);
  p.spin = BuildMessages(*content, *c);
  p.close = ShopKit::CloseButton(shell.card);
  BuildSounds(*p.root, *c);
  engine::Ref<PrizeController> self = c;
  p.spin->onClick.AddListener([self] {
    if (self) self->OnStartButtonClick();
  });
  p.close->onClick.AddListener([self] {
    if (self) self->Hide();
  });
  return p;
}
