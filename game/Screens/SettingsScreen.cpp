#include "Screens/SettingsScreen.h"

#include "Screens/ScreenKit.h"
#include "Screens/ShopKit.h"
#include "UI/Animations/SettingAnimationController.h"
#include "UI/SettingController.h"
#include "UserData/GameSettings.h"
#include "engine/core/Component.h"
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

/// A switch's icon that shows the switch's state: its own glyph when on, a struck-out one (or
/// itself dimmed) when off.
class SwitchIcon : public engine::Component {
 public:
  ENGINE_CLONEABLE(SwitchIcon)
  engine::Ref<engine::Text> icon;
  char32_t onGlyph = 0;
  char32_t offGlyph = 0;
  engine::Color onColor;
  engine::Color offColor;
  bool (*state)() = nullptr;

  void LateUpdate() override {
    engine::Text* t = icon.Get();
    if (!t || !state) return;
    const bool on = state();
    if (shown_ == static_cast<int>(on)) return;
    shown_ = on;
    t->SetText(engine::IconFont::Glyph(on ? onGlyph : offGlyph));
    t->SetColor(on ? onColor : offColor);
  }

 private:
  int shown_ = -1;
};

constexpr int kSortingOrder = 35;

}  // namespace

SettingsScreen::Handles SettingsScreen::Build(engine::Engine& engine) {
  const UiStyle& style = UiStyle::Current();
  ShopKit::PopUp shell =
      ShopKit::MakePopUp(engine, "SettingPanel", {820, 700}, "Settings_Title", kSortingOrder, style.fontSizes.title);
  Handles s;
  s.root = shell.root->gameObject();
  s.animation = shell.animation;
  auto* c = s.root->AddComponent<SettingController>();
  s.controller = c;
  c->_openBgSprite = UiStyle::kSwitchOnSprite;
  c->_closeBgSprite = UiStyle::kSwitchOffSprite;
  // One row per switch: icon, name, and the slide switch with its knob as first child; the rows
  // stand in the middle of the card below its header.
  auto row = [&](const char* name, float y, char32_t icon, char32_t offIcon, bool (*state)(), const char* key) {
    RectTransform* r = ui::Centered(shell.card->transform(), name, {0, y}, {700, 140});
    RectTransform* iconRect = ui::Centered(r->transform(), "Icon", {-290, 0}, {110, 110});
    auto* shown = iconRect->gameObject()->AddComponent<SwitchIcon>();
    shown->icon = ui::Icon(iconRect->transform(), icon, static_cast<int>(style.sizes.iconSize), style.colors.accent);
    shown->onGlyph = icon;
    shown->offGlyph = offIcon;
    shown->onColor = style.colors.accent;
    shown->offColor = style.colors.disabled;
    shown->state = state;
    RectTransform* labelRect = ui::Centered(r->transform(), "Name", {-30, 0}, {360, 110});
    ScreenKit::Text(labelRect->transform(), "Label", key, style.fontSizes.heading, style.colors.text,
                    TextAnchor::MiddleLeft);
    RectTransform* switchRect = ui::Centered(r->transform(), "Switch", {250, 0}, {190, 96});
    auto* track = ui::AddSliced(switchRect, UiStyle::kSwitchOnSprite, Color::White());
    (void)track;
    RectTransform* knob = ui::Centered(switchRect->transform(), "Knob", {45, 0}, {84, 84});
    ui::AddImage(knob, Color::White(), UiStyle::kDiscSprite)->SetRaycastTarget(false);
    auto* button = ui::AddButton(switchRect, 0.96f);
    return button;
  };
  c->_audioBtn = row(
      "SoundRow", 50, engine::Icon::kVolume, engine::Icon::kVolumeOff,
      [] { return !GameSettings::instance() || GameSettings::instance()->soundFxOn; }, "Settings_Sound");
  c->_shakeBtn = row(
      "VibrationRow", -130, engine::Icon::kVibrate, engine::Icon::kVibrate,
      [] { return !GameSettings::instance() || GameSettings::instance()->vibrationOn; }, "Settings_Vibration");
  engine::Ref<SettingController> self = c;
  c->_audioBtn->onClick.AddListener([self] {
    if (self) self->OnAudioBtnClicked();
  });
  c->_shakeBtn->onClick.AddListener([self] {
    if (self) self->OnShakeBtnClicked();
  });
  s.close = ShopKit::CloseButton(shell.card);
  engine::Ref<SettingAnimationController> panel = shell.animation;
  s.close->onClick.AddListener([panel] {
    if (panel) panel->Out(nullptr);
  });
  return s;
}
