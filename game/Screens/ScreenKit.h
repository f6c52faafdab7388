#pragma once
#include <glm/glm.hpp>
#include <optional>
#include <string>

#include "Screens/UiStyle.h"
#include "engine/core/Object.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Button.h"

class ButtonSound;
class TweenAnchorPositionAnimation;
class TweenCanvasGroupAlphaAnimation;
class TweenLocalScaleAnimation;

namespace engine {
class Canvas;
class Engine;
class GameObject;
class Image;
class RectTransform;
class Slider;
class Text;
class Transform;
}  // namespace engine

/// The game's widgets in its flat style, built on the engine's UI builder: rounded panels, big
/// buttons with a darker lip and a press, outlined labels and icons. Every screen builder uses
/// these, so the screens look alike and take their numbers from the UI style.
class ScreenKit {
 public:
  /// A button's parts: the element that is pressed, its face and its label (and icon, if any).
  struct StyledButton {
    engine::RectTransform* rect = nullptr;
    engine::Button* button = nullptr;
    engine::Image* face = nullptr;
    engine::Text* label = nullptr;
    engine::Text* icon = nullptr;
    /// The press's sound: a click unless the builder says it opens or closes a pop-up.
    ButtonSound* sound = nullptr;
  };

  /// Calls `handler` on `target` at each press of `button`, for as long as the target lives.
  template <typename T>
  static void Bind(engine::Button* button, T* target, void (T::*handler)()) {
    engine::Ref<T> self = target;
    button->onClick.AddListener([self, handler] {
      if (T* t = self.Get()) (t->*handler)();
    });
  }

  /// A screen canvas for one screen, drawn over canvases of lower order.
  static engine::Canvas* Canvas(engine::Engine& engine, const std::string& name, int sortingOrder);
  /// A rounded panel of the style's colour (or `color`) with a soft shadow under it.
  static engine::RectTransform* Panel(engine::Transform& parent, const std::string& name, glm::vec2 position,
                                      glm::vec2 size);
  static engine::RectTransform* Panel(engine::Transform& parent, const std::string& name, glm::vec2 position,
                                      glm::vec2 size, const engine::Color& color);
  /// A full-screen dim that also catches taps meant for what lies under a pop-up.
  static engine::RectTransform* Dim(engine::Transform& parent);

  /// A text that shows the term `key` of the chosen language (through the localisation
  /// component), outlined for legibility. An empty key leaves `fallback`.
  static engine::Text* Text(engine::Transform& parent, const std::string& name, const std::string& key, int fontSize,
                            const engine::Color& color, engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter,
                            const std::string& fallback = "");
  /// The text of a term in the chosen language ("" without one); for formatted texts.
  static std::string Term(const std::string& key);
  /// Gives a text the style's dark outline.
  static void Outline(engine::Text* text);

  /// A big rounded button with a label term and an optional icon to the left of it.
  static StyledButton Button(engine::Transform& parent, const std::string& name, const std::string& labelKey,
                             const engine::Color& color, glm::vec2 size, char32_t icon = 0, int fontSize = 0);
  /// A round button showing only an icon.
  static StyledButton IconButton(engine::Transform& parent, const std::string& name, char32_t icon,
                                 const engine::Color& color, float diameter);
  /// A rounded bar from 0 to 1 (a slider nobody drags) with a track (of the inset panel colour
  /// unless `track` says otherwise) and a fill of `color`.
  static engine::Slider* Bar(engine::Transform& parent, const std::string& name, glm::vec2 position, glm::vec2 size,
                             const engine::Color& color, std::optional<engine::Color> track = std::nullopt);
  /// A small rounded label plate (level badges, counters), drawn behind whatever is put on it.
  static engine::RectTransform* Pill(engine::Transform& parent, const std::string& name, glm::vec2 position,
                                     glm::vec2 size, const engine::Color& color);

  /// An icon of the icon font in its own element.
  static engine::Text* Icon(engine::Transform& parent, const std::string& name, char32_t icon, glm::vec2 position,
                            float size, const engine::Color& color);

  /// Whether a tap at the button's centre reaches it (nothing lies over it).
  static bool Reachable(engine::Button& button);

  /// Plays `motion` on the element's uniform scale each time it comes on (it starts at `from`).
  static TweenLocalScaleAnimation* ScaleOnEnable(engine::GameObject& target, const UiStyle::Motion& motion);
  /// Plays `motion` on the element's opacity each time it comes on (it starts at `from`).
  static TweenCanvasGroupAlphaAnimation* FadeOnEnable(engine::GameObject& target, const UiStyle::Motion& motion);
  /// Moves the element up by `motion.to` canvas pixels (from `motion.from` above where it
  /// stands) each time it comes on.
  static TweenAnchorPositionAnimation* RiseOnEnable(engine::RectTransform& target, const UiStyle::Motion& motion);

  /// The language the Chinese texts are in, as the language data names it.
  static constexpr const char* kChinese = "chinese";
  /// The index of the language source named `languageName`, or -1 when there is none.
  static int LanguageIndex(const std::string& languageName);
  /// Moves the element to `position` when the chosen language is `languageName` (where its text,
  /// or its neighbour's, is of another length).
  static void PlaceForLanguage(engine::RectTransform& target, const std::string& languageName, glm::vec2 position);
  /// Shows `target` only when the chosen language is `languageName`; the switch sits on
  /// `holder`, which must stay active.
  static void ShowOnlyIn(engine::GameObject& holder, engine::GameObject& target, const std::string& languageName);

  /// The current style (shorthand).
  static const UiStyle& Style() { return UiStyle::Current(); }
};
