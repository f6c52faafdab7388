/*
 * Builds three pop-ups, the revive offer, the prize reel and the settings, each on its own canvas.
 * PopUp makes the common shell of dim, card, header and animation controller; a builder then fills
 * the card, adds its own controller to the root, sets that controller's fields and connects the
 * buttons to it. The root is made inactive before it gets its first component and no builder
 * activates it, so the fields can be set in any order before a controller wakes. Click listeners
 * hold Refs and do nothing once these are empty.
 */
#include "Screens/PopupScreens.h"

#include "Common/GameEvent.h"
#include "Screens/ScreenKit.h"
#include "Tools/AudioClips.h"
#include "UI/Animations/SettingAnimationController.h"
#include "UI/PrizeController.h"
#include "UI/ResurrectController.h"
#include "UI/SettingController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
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

// Shared by the revive offer and the settings; the prize reel adds 2 to it.
constexpr int kSortingOrder = 35;

// What PopUp hands to a builder: the root takes the components and the card takes the content.
// These are plain pointers that own nothing.
struct Shell {
  RectTransform* root;
  RectTransform* card;
  SettingAnimationController* animation;
};

/// A hidden pop-up: a dim that catches taps, a card with a title, growing in and out.
Shell PopUp(engine::Engine& engine, const char* name, glm::vec2 cardSize, const char* titleKey, int order) {
  const UiStyle& style = UiStyle::Current();
  engine::Canvas* canvas = ScreenKit::Canvas(engine, std::string(name) + "Canvas", order);
  RectTransform* root = ui::Stretched(canvas->transform(), name);
  // Has to come before the first AddComponent, so that no component wakes while a builder is still
  // setting its fields.
  root->gameObject()->SetActive(false);
  root->gameObject()->AddComponent<engine::CanvasGroup>();
  // Made before the card, so it is drawn behind the card.
  ScreenKit::Dim(root->transform());
  RectTransform* card = ScreenKit::Panel(root->transform(), "Content", {0, 0}, cardSize);
  // Centred on the card's top edge, so half of its 130 units stand out above. For a card of 820 by
  // 900 the header is at y 450 and about 590 wide.
  RectTransform* header = ScreenKit::Pill(card->transform(), "Header", {0, cardSize.y * 0.5f},
                                          {cardSize.x * 0.72f, 130}, style.colors.accent);
  ScreenKit::Text(header->transform(), "Title", titleKey, style.fontSizes.title, style.colors.text);
  auto* animation = root->gameObject()->AddComponent<SettingAnimationController>();
  // The animation is given the card and not the root, since the root also holds the dim.
  animation->_contentPanel = card;
  animation->_duration = 0.3f;
  animation->_easeType = engine::Ease::BackOut;
  return {root, card, animation};
}

/// The round close button on a card's top-right corner.
engine::Button* CloseButton(RectTransform* card) {
  const UiStyle& style = UiStyle::Current();
  ScreenKit::StyledButton close =
      ScreenKit::IconButton(card->transform(), "CloseButton", engine::Icon::kClose, style.colors.danger, 100);
  // Moves the button from the place the kit gave it to the card's top-right corner, 20 units in
  // from both edges.
  close.rect->SetAnchors({1, 1}, {1, 1});
  close.rect->SetAnchoredPosition({-20, -20});
  return close.button;
}

}  // namespace

PopupScreens::Revive PopupScreens::BuildRevive(engine::Engine& engine, engine::GameObject* results,
                                               engine::GameObject* levelInfo, std::shared_ptr<GameEvent> secondChance) {
  const UiStyle& style = UiStyle::Current();
  Shell shell = PopUp(engine, "ResurrectPanel", {820, 900}, "Revive_Title", kSortingOrder);
  Revive r;
  r.root = shell.root->gameObject();
  r.animation = shell.animation;
  // The countdown: a ring that empties around a heart.
  RectTransform* ring = ui::Centered(shell.card->transform(), "Countdown", {0, 120}, {360, 360});
  ui::AddImage(ring, style.colors.panelInset, UiStyle::kDiscSprite)->SetRaycastTarget(false);
  // The ring comes from three stacked discs. The base is 360 wide, this one is inset by 14 to 332,
  // and the inner one by 44 to 272, which leaves a red band (332 - 272) / 2 = 30 wide.
  RectTransform* fillRect = ui::Stretched(ring->transform(), "Circle", engine::Padding::All(14));
  engine::Image* circle = ui::AddImage(fillRect, style.colors.danger, UiStyle::kDiscSprite);
  // Only the middle disc is a filled image. Its wedge starts at the top and runs around the full
  // circle, and the inner disc hides its centre, so that a part-filled disc reads as a part-filled
  // ring.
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
  // The card reaches down to -450 and the button, 170 high, to -385, so 65 units stay free below
  // it.
  revive.rect->SetAnchoredPosition({0, -300});
  r.revive = revive.button;

  auto* c = r.root->AddComponent<ResurrectController>();
  r.controller = c;
  c->_gameOverPanel = results;
  c->_levelInfoPanel = levelInfo;
  // Moves the caller's shared pointer into the controller; the parameter is empty from here on and
  // must not be used again.
  c->_uISecondChanceEvent = std::move(secondChance);
  // The controller takes the button's object, while the returned struct carries the Button
  // component of that same object.
  c->_entryButton = revive.rect->gameObject();
  c->_circle = circle;
  engine::Ref<ResurrectController> self = c;
  revive.button->onClick.AddListener([self] {
    if (self) self->OnSurrectButtonClick();
  });
  return r;
}

PopupScreens::PrizeReel PopupScreens::BuildPrizeReel(engine::Engine& engine) {
  const UiStyle& style = UiStyle::Current();
  // Over the results.
  Shell shell = PopUp(engine, "PrizePanel", {820, 980}, "Prize_Title", kSortingOrder + 2);
  PrizeReel p;
  p.root = shell.root->gameObject();
  auto* c = p.root->AddComponent<PrizeController>();
  p.controller = c;
  c->_animationController = shell.animation;

  // The glow behind the window for the top prize.
  RectTransform* light = ui::Centered(shell.card->transform(), "Light", {0, 100}, {560, 560});
  ui::AddImage(light, Color(1.0f, 0.85f, 0.3f, 0.45f), UiStyle::kDiscSprite)->SetRaycastTarget(false);
  light->gameObject()->SetActive(false);
  // The image is read back from its object, which is already inactive; the controller therefore
  // receives a glow that is switched off.
  c->_light = light->gameObject()->GetComponent<engine::Image>();
  // The window: two slots one pitch apart, clipped to the middle one; the pitch is more than
  // half the window and half a slot, so that the waiting slot does not peek in at rest.
  constexpr float kSlotPitch = 180.0f;
  // The controller's travel and the slots' spacing use the same constant and must stay equal. Half
  // the window (100) and half a slot (75) make 175, so with a pitch of 180 the waiting slot begins
  // at y 105, 5 units above the window's top edge.
  c->_moveHeight = kSlotPitch;
  RectTransform* window = ui::Centered(shell.card->transform(), "Window", {0, 100}, {420, 200});
  ui::AddSliced(window, UiStyle::kButtonSprite, style.colors.panelInset);
  // Clips the window's children, which is why the slots are parented to the window and not to the
  // card.
  window->gameObject()->AddComponent<engine::Mask>();
  // The three lists are filled in the same pass, so one index stands for the same slot in _items,
  // _texts and _numberBgs. Slot 0 starts in the window and slot 1 waits one pitch above.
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
  // White is also the colour the slot backgrounds are created with, so they start out in the begin
  // colour.
  c->_beginColor = Color::White();
  c->_endColor = Color::FromBytes(255, 220, 120);
  c->_moveSpeed = 1400.0f;  // a lively spin of a few seconds
  RectTransform* hint = ui::Centered(shell.card->transform(), "Hint", {0, -110}, {740, 120});
  ScreenKit::Text(hint->transform(), "Label", "Prize_Hint", style.fontSizes.caption, style.colors.textMuted);
  ScreenKit::StyledButton spin = ScreenKit::Button(shell.card->transform(), "StartButton", "Prize_Spin",
                                                   style.colors.video, {600, 170}, engine::Icon::kVideo);
  spin.rect->SetAnchoredPosition({0, -300});
  p.spin = spin.button;
  p.close = CloseButton(shell.card);
  // Two components of the same type sit on the root, so the controller gets each by pointer; a
  // lookup by type could not tell them apart. Only the roll is set to loop.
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
  // Closing goes through the controller's Hide, not straight to the animation as in the settings,
  // so the controller takes part in it.
  p.close->onClick.AddListener([self] {
    if (self) self->Hide();
  });
  return p;
}

PopupScreens::Settings PopupScreens::BuildSettings(engine::Engine& engine) {
  const UiStyle& style = UiStyle::Current();
  Shell shell = PopUp(engine, "SettingPanel", {820, 700}, "Settings_Title", kSortingOrder);
  Settings s;
  s.root = shell.root->gameObject();
  s.animation = shell.animation;
  auto* c = s.root->AddComponent<SettingController>();
  s.controller = c;
  c->_openBgSprite = UiStyle::kSwitchOnSprite;
  c->_closeBgSprite = UiStyle::kSwitchOffSprite;
  // One row per switch: icon, name, and the slide switch with its knob as first child; the rows
  // stand in the middle of the card below its header.
  auto row = [&](const char* name, float y, char32_t icon, const char* key) {
    // Rows are 140 high and stand at y 50 and -130, so 40 units separate them. A third row would
    // have to keep the same step of 180.
    RectTransform* r = ui::Centered(shell.card->transform(), name, {0, y}, {700, 140});
    RectTransform* iconRect = ui::Centered(r->transform(), "Icon", {-290, 0}, {110, 110});
    ui::Icon(iconRect->transform(), icon, 64, style.colors.accent);
    RectTransform* labelRect = ui::Centered(r->transform(), "Name", {-30, 0}, {360, 110});
    ScreenKit::Text(labelRect->transform(), "Label", key, style.fontSizes.heading, style.colors.text,
                    TextAnchor::MiddleLeft);
    RectTransform* switchRect = ui::Centered(r->transform(), "Switch", {250, 0}, {190, 96});
    auto* track = ui::AddSliced(switchRect, UiStyle::kSwitchOnSprite, Color::White());
    (void)track;
    // Both track and knob are drawn in the on position. The track reaches 95 to the right of its
    // centre and the knob 45 + 42 = 87, which leaves a rim of 8.
    RectTransform* knob = ui::Centered(switchRect->transform(), "Knob", {45, 0}, {84, 84});
    // The knob lets taps through, so that a press on it counts as a press on the switch.
    ui::AddImage(knob, Color::White(), UiStyle::kDiscSprite)->SetRaycastTarget(false);
    auto* button = ui::AddButton(switchRect, 0.96f);
    return button;
  };
  c->_audioBtn = row("SoundRow", 50, engine::Icon::kVolume, "Settings_Sound");
  c->_shakeBtn = row("VibrationRow", -130, engine::Icon::kVibrate, "Settings_Vibration");
  engine::Ref<SettingController> self = c;
  // Only the controller is told of a click; this code changes neither the sprite nor the knob when
  // a switch is pressed.
  c->_audioBtn->onClick.AddListener([self] {
    if (self) self->OnAudioBtnClicked();
  });
  c->_shakeBtn->onClick.AddListener([self] {
    if (self) self->OnShakeBtnClicked();
  });
  s.close = CloseButton(shell.card);
  engine::Ref<SettingAnimationController> panel = shell.animation;
  // Out gets nullptr because no other panel is to follow, where the main menu passes the panel it
  // leaves for.
  s.close->onClick.AddListener([panel] {
    if (panel) panel->Out(nullptr);
  });
  return s;
}
