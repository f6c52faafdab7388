#include "Screens/ScreenKit.h"

#include "Localization/LocalizationManager.h"
#include "Localization/Localize.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/IconFont.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UiBuilder.h"

namespace ui = engine::ui;

engine::Canvas* ScreenKit::Canvas(engine::Engine& engine, const std::string& name, int sortingOrder) {
  return ui::ScreenCanvas(engine, name, sortingOrder);
}

engine::RectTransform* ScreenKit::Panel(engine::Transform& parent, const std::string& name, glm::vec2 position,
                                        glm::vec2 size) {
  return Panel(parent, name, position, size, Style().colors.panel);
}

engine::RectTransform* ScreenKit::Panel(engine::Transform& parent, const std::string& name, glm::vec2 position,
                                        glm::vec2 size, const engine::Color& color) {
  engine::RectTransform* panel = ui::Centered(parent, name, position, size);
  ui::AddSliced(panel, UiStyle::kPanelSprite, color)->SetDropShadow(Style().colors.shade, {0, -14});
  return panel;
}

engine::RectTransform* ScreenKit::Dim(engine::Transform& parent) {
  engine::RectTransform* dim = ui::Stretched(parent, "Dim");
  ui::AddImage(dim, Style().colors.dim);
  return dim;
}

void ScreenKit::Outline(engine::Text* text) { text->SetOutline(Style().colors.outline, Style().sizes.textOutline); }

engine::Text* ScreenKit::Text(engine::Transform& parent, const std::string& name, const std::string& key, int fontSize,
                              const engine::Color& color, engine::TextAnchor alignment, const std::string& fallback) {
  engine::RectTransform* rt = ui::Stretched(parent, name);
  engine::Text* text = ui::AddText(rt, fallback, fontSize, alignment, color);
  text->SetFontStyle(engine::FontStyle::Bold);
  Outline(text);
  if (!key.empty()) rt->gameObject()->AddComponent<Localize>(key);
  return text;
}

std::string ScreenKit::Term(const std::string& key) {
  const LocalizationManager* manager = LocalizationManager::instance();
  return manager ? manager->GetText(key) : std::string();
}

ScreenKit::StyledButton ScreenKit::Button(engine::Transform& parent, const std::string& name,
                                          const std::string& labelKey, const engine::Color& color, glm::vec2 size,
                                          char32_t icon, int fontSize) {
  const UiStyle& style = Style();
  StyledButton b;
  b.rect = ui::Centered(parent, name, {0, 0}, size);
  // The face with its lip: the same shape in a darker shade just below it.
  b.face = ui::AddSliced(b.rect, UiStyle::kButtonSprite, color);
  b.face->SetDropShadow(UiStyle::Darker(color, 0.3f), {0, -style.sizes.buttonLip});
  b.button = ui::AddButton(b.rect, style.sizes.pressedScale);
  const int textSize = fontSize > 0 ? fontSize : style.fontSizes.heading;
  // Icon and label side by side, centred together whatever the language's text length.
  engine::HorizontalLayoutGroup* row = ui::Row(b.rect, textSize * 0.3f);
  row->fitTextWidth = true;
  if (icon) {
    const float iconSize = labelKey.empty() ? textSize : textSize * 1.05f;
    engine::RectTransform* iconRect = ui::Centered(b.rect->transform(), "Icon", {0, 0}, {iconSize * 1.3f, size.y});
    b.icon = ui::AddText(iconRect, engine::IconFont::Glyph(icon), static_cast<int>(iconSize),
                         engine::TextAnchor::MiddleCenter, style.colors.text);
    b.icon->SetFont(engine::IconFont::Get());
    b.icon->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    b.icon->SetShadow(UiStyle::Darker(color, 0.55f), {0, -4});
  }
  if (!labelKey.empty()) {
    engine::RectTransform* labelRect = ui::Centered(b.rect->transform(), "Label", {0, 0}, {size.x, size.y});
    b.label = ui::AddText(labelRect, "", textSize, engine::TextAnchor::MiddleCenter, style.colors.text);
    b.label->SetFontStyle(engine::FontStyle::Bold);
    b.label->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    b.label->SetShadow(UiStyle::Darker(color, 0.55f), {0, -4});
    labelRect->gameObject()->AddComponent<Localize>(labelKey);
  }
  return b;
}

ScreenKit::StyledButton ScreenKit::IconButton(engine::Transform& parent, const std::string& name, char32_t icon,
                                              const engine::Color& color, float diameter) {
  StyledButton b = Button(parent, name, "", color, {diameter, diameter}, icon, static_cast<int>(diameter * 0.42f));
  // Round faces: the pill slices to a disc at a square size.
  b.face->SetSprite(UiStyle::kPillSprite);
  return b;
}

engine::Text* ScreenKit::Icon(engine::Transform& parent, const std::string& name, char32_t icon, glm::vec2 position,
                              float size, const engine::Color& color) {
  engine::RectTransform* rt = ui::Centered(parent, name, position, {size * 1.4f, size * 1.4f});
  engine::Text* text = ui::Icon(rt->transform(), icon, static_cast<int>(size), color);
  return text;
}

engine::Slider* ScreenKit::Bar(engine::Transform& parent, const std::string& name, glm::vec2 position, glm::vec2 size,
                               const engine::Color& color) {
  engine::RectTransform* rt = ui::Centered(parent, name, position, size);
  engine::Image* track = ui::AddSliced(rt, UiStyle::kPillSprite, Style().colors.panelInset);
  track->SetRaycastTarget(false);
  track->SetDropShadow(Style().colors.shade, {0, -4});
  engine::RectTransform* area = ui::Stretched(rt->transform(), "Fill Area", engine::Padding::All(size.y * 0.14f));
  engine::RectTransform* fill = ui::Stretched(area->transform(), "Fill");
  ui::AddSliced(fill, UiStyle::kPillSprite, color)->SetRaycastTarget(false);
  auto* slider = rt->gameObject()->AddComponent<engine::Slider>();
  slider->SetFillRect(fill);
  slider->SetMinValue(0);
  slider->SetMaxValue(1);
  slider->SetTransition(engine::Selectable::Transition::None);
  slider->SetValue(1);
  return slider;
}

engine::RectTransform* ScreenKit::Pill(engine::Transform& parent, const std::string& name, glm::vec2 position,
                                       glm::vec2 size, const engine::Color& color) {
  engine::RectTransform* rt = ui::Centered(parent, name, position, size);
  ui::AddSliced(rt, UiStyle::kPillSprite, color)->SetRaycastTarget(false);
  return rt;
}

bool ScreenKit::Reachable(engine::Button& button) {
  engine::UISystem* ui = engine::Engine::Current().GetSystem<engine::UISystem>();
  engine::RectTransform* rect = engine::RectTransform::Of(button.gameObject());
  if (!ui || !rect) return false;
  for (engine::GameObject* g = ui->Raycast(rect->ScreenPoint()); g;
       g = g->transform().parent() ? g->transform().parent()->gameObject() : nullptr) {
    if (g == button.gameObject()) return true;
  }
  return false;
}
