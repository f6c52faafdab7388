#include "Screens/ScreenKit.h"

#include <algorithm>

#include "Localization/ActiveObjectByLanguage.h"
#include "Localization/AdjustPositionByLanguage.h"
#include "Localization/LocalizationManager.h"
#include "Localization/Localize.h"
#include "Tools/ButtonSound.h"
#include "UI/Animations/Base/TweenAnchorPositionAnimation.h"
#include "UI/Animations/Base/TweenCanvasGroupAlphaAnimation.h"
#include "UI/Animations/Base/TweenLocalScaleAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/IconFont.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UiBuilder.h"

namespace ui = engine::ui;

namespace {

/// The pill picture's round ends are 64 pixels: a pill less tall scales them down, so that its
/// two ends meet instead of overlapping.
float PillSliceScale(float height) { return std::max(height, 1.0f) / 130.0f; }

/// Configures a tween-on-enable component before it joins its object, so that an object that
/// is already active starts it with the designer's values, not the defaults.
template <typename T, typename V>
T* AttachOnEnable(engine::GameObject& target, const UiStyle::Motion& motion, const V& to) {
  // The component is owned here while its fields are filled in, and by the target after Attach, so
  // the pointer returned at the end is only borrowed and must not be deleted.
  auto component = std::make_unique<T>();
  component->duration = motion.duration;
  component->delay = motion.delay;
  component->to = to;
  component->loop = motion.loop;
  component->loopType = motion.pingPong ? engine::LoopType::PingPong : engine::LoopType::Restart;
  component->easeType = motion.ease;
  // The screens open again and again: the animation plays every time, not only the first.
  component->isAutoDestroy = false;
  return static_cast<T*>(target.Attach(std::move(component)));
}

}  // namespace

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
  // Canvas y grows upward, so the negative offset puts the shadow below the panel.
  ui::AddSliced(panel, UiStyle::kPanelSprite, color)->SetDropShadow(Style().colors.shade, {0, -14});
  return panel;
}

engine::RectTransform* ScreenKit::Dim(engine::Transform& parent) {
  engine::RectTransform* dim = ui::Stretched(parent, "Dim");
  // The image stays a raycast target, unlike those of Bar and Pill: that is what stops taps from
  // reaching the screen below.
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
  // With a key, the fallback stands only until Localize writes the term over it; without one no
  // component is added and nothing replaces it.
  if (!key.empty()) rt->gameObject()->AddComponent<Localize>(key);
  return text;
}

std::string ScreenKit::Term(const std::string& key) {
  const LocalizationManager* manager = LocalizationManager::instance();
  // The result is a plain copy of the term, so a text formatted from it does not follow a later
  // change of language by itself; the caller has to format it again.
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
  b.sound = ButtonSound::Attach(*b.button);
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
  if (icon == engine::Icon::kClose) b.sound->kind = ButtonSound::Kind::Close;
  return b;
}

engine::Text* ScreenKit::Icon(engine::Transform& parent, const std::string& name, char32_t icon, glm::vec2 position,
                              float size, const engine::Color& color) {
  engine::RectTransform* rt = ui::Centered(parent, name, position, {size * 1.4f, size * 1.4f});
  engine::Text* text = ui::Icon(rt->transform(), icon, static_cast<int>(size), color);
  return text;
}

engine::Slider* ScreenKit::Bar(engine::Transform& parent, const std::string& name, glm::vec2 position, glm::vec2 size,
                               const engine::Color& color, std::optional<engine::Color> track) {
  engine::RectTransform* rt = ui::Centered(parent, name, position, size);
  engine::Image* back =
      ui::AddSliced(rt, UiStyle::kPillSprite, track.value_or(Style().colors.panelInset), PillSliceScale(size.y));
  back->SetRaycastTarget(false);
  back->SetDropShadow(Style().colors.shade, {0, -4});
  const float inset = std::max(4.0f, size.y * 0.14f);
  engine::RectTransform* area = ui::Stretched(rt->transform(), "Fill Area", engine::Padding::All(inset));
  engine::RectTransform* fill = ui::Stretched(area->transform(), "Fill");
  ui::AddSliced(fill, UiStyle::kPillSprite, color, PillSliceScale(size.y - 2 * inset))->SetRaycastTarget(false);
  auto* slider = rt->gameObject()->AddComponent<engine::Slider>();
  slider->SetFillRect(fill);
  slider->SetMinValue(0);
  slider->SetMaxValue(1);
  slider->SetInteractable(false);
  slider->SetTransition(engine::Selectable::Transition::None);
  slider->SetValue(1);
  return slider;
}

engine::RectTransform* ScreenKit::Pill(engine::Transform& parent, const std::string& name, glm::vec2 position,
                                       glm::vec2 size, const engine::Color& color) {
  engine::RectTransform* rt = ui::Centered(parent, name, position, size);
  ui::AddSliced(rt, UiStyle::kPillSprite, color, PillSliceScale(size.y))->SetRaycastTarget(false);
  return rt;
}

bool ScreenKit::Reachable(engine::Button& button) {
  engine::UISystem* ui = engine::Engine::Current().GetSystem<engine::UISystem>();
  engine::RectTransform* rect = engine::RectTransform::Of(button.gameObject());
  // Without a UI system or a rectangle no tap can be tried, so the button counts as out of reach.
  if (!ui || !rect) return false;
  // The raycast may hit the button's label or icon rather than the button itself, so the walk
  // climbs from the hit object through its parents. Meeting the button means the tap belongs to
  // it; a pop-up's dim lying over it leads up to another root and gives false, as does hitting
  // nothing.
  for (engine::GameObject* g = ui->Raycast(rect->ScreenPoint()); g;
       g = g->transform().parent() ? g->transform().parent()->gameObject() : nullptr) {
    if (g == button.gameObject()) return true;
  }
  return false;
}

TweenLocalScaleAnimation* ScreenKit::ScaleOnEnable(engine::GameObject& target, const UiStyle::Motion& motion) {
  // The tween is given only its end value, so the start has to be set on the element beforehand.
  // This replaces any scale the element had.
  target.transform().SetLocalScale({motion.from, motion.from, 1.0f});
  return AttachOnEnable<TweenLocalScaleAnimation>(target, motion, glm::vec3(motion.to, motion.to, 1.0f));
}

TweenCanvasGroupAlphaAnimation* ScreenKit::FadeOnEnable(engine::GameObject& target, const UiStyle::Motion& motion) {
  auto* group = target.GetComponent<engine::CanvasGroup>();
  // A group already on the element, such as the one on a pop-up's root, is reused instead of
  // adding a second.
  if (!group) group = target.AddComponent<engine::CanvasGroup>();
  group->SetAlpha(motion.from);
  return AttachOnEnable<TweenCanvasGroupAlphaAnimation>(target, motion, motion.to);
}

TweenAnchorPositionAnimation* ScreenKit::RiseOnEnable(engine::RectTransform& target, const UiStyle::Motion& motion) {
  // Both ends are offsets from where the element stands now: at y 100, a motion from 0 to 60 runs
  // from 100 to 160. Place the element before calling this, and call it once, since a second call
  // would take the shifted position as the resting one.
  const glm::vec2 rest = target.anchoredPosition();
  target.SetAnchoredPosition({rest.x, rest.y + motion.from});
  return AttachOnEnable<TweenAnchorPositionAnimation>(*target.gameObject(), motion,
                                                      glm::vec3(rest.x, rest.y + motion.to, 0.0f));
}

int ScreenKit::LanguageIndex(const std::string& languageName) {
  const LocalizationManager* manager = LocalizationManager::instance();
  if (!manager) return -1;
  for (size_t i = 0; i < manager->languages.size(); ++i) {
    const LanguageSource* source = manager->languages[i].Get();
    // An empty slot is skipped but still counted, so the result remains a valid index into the
    // manager's list. The name must match exactly, including case.
    if (source && source->languageName == languageName) return static_cast<int>(i);
  }
  return -1;
}

void ScreenKit::PlaceForLanguage(engine::RectTransform& target, const std::string& languageName, glm::vec2 position) {
  // Filled in before it joins: on an active object it acts at once.
  auto adjust = std::make_unique<AdjustPositionByLanguage>();
  adjust->anchorPosition = {position.x, position.y, 0.0f};
  // The index is looked up once, here; without a LocalizationManager at this moment the component
  // is left with -1.
  adjust->defaultLanguageId = LanguageIndex(languageName);
  target.gameObject()->Attach(std::move(adjust));
}

void ScreenKit::ShowOnlyIn(engine::GameObject& holder, engine::GameObject& target, const std::string& languageName) {
  auto show = std::make_unique<ActiveObjectByLanguage>();
  // The switch goes on the holder because a component on the target would be turned off together
  // with it. Its fields are filled in before it joins, as in PlaceForLanguage.
  show->_obj = &target;
  show->defaultLanguageId = LanguageIndex(languageName);
  holder.Attach(std::move(show));
}
