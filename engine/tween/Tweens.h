#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

class CanvasGroup;
class Graphic;
class RectTransform;
class Transform;

/// Interpolation used by value tweens; the fraction may leave [0, 1] (Back, Elastic overshoot).
inline float TweenLerp(float a, float b, float k) { return a + (b - a) * k; }
inline glm::vec2 TweenLerp(const glm::vec2& a, const glm::vec2& b, float k) { return a + (b - a) * k; }
inline glm::vec3 TweenLerp(const glm::vec3& a, const glm::vec3& b, float k) { return a + (b - a) * k; }
inline glm::vec4 TweenLerp(const glm::vec4& a, const glm::vec4& b, float k) { return a + (b - a) * k; }
inline Color TweenLerp(const Color& a, const Color& b, float k) { return Color::Lerp(a, b, k); }

/// Starts tweens in the current engine's TweenSystem. Every tween is absolute: it runs from the
/// value the property holds when the tween begins (after its delay) to the given end value.
/// Defaults: linear ease, no delay, one iteration. Tweens of an object's property hold that
/// object weakly: when it is destroyed the tween ends without its completion.
class Tweens {
 public:
  /// World position.
  static Tween Move(Transform& transform, glm::vec3 to, float duration);
  static Tween MoveLocal(Transform& transform, glm::vec3 to, float duration);
  static Tween Scale(Transform& transform, glm::vec3 to, float duration);
  /// Local rotation to the rotation given by these Euler angles (degrees), the shortest way.
  static Tween Rotate(Transform& transform, glm::vec3 toEulerDegrees, float duration);
  static Tween Rotate(Transform& transform, glm::quat to, float duration);
  /// Local Euler angles as three numbers: (0, 360, 0) from zero is a whole turn.
  static Tween RotateEuler(Transform& transform, glm::vec3 toDegrees, float duration);
  /// Shakes the world position: every frame a new random offset of up to `magnitude` per axis,
  /// shrinking to nothing over `duration`. Offsets are added to and removed from the position,
  /// so two shakes of one object (or a move under a shake) add up, and the object is back where
  /// it would be without the shake when it ends. The ease shapes how the offsets shrink.
  static Tween ShakePosition(Transform& transform, float duration, glm::vec3 magnitude);

  /// UI: the anchored position of an element.
  static Tween AnchoredPosition(RectTransform& rect, glm::vec2 to, float duration);
  /// UI: the offset of an element's upper-right corner from its anchors.
  static Tween OffsetMax(RectTransform& rect, glm::vec2 to, float duration);
  /// UI: the colour of a graphic (image, text), alpha included.
  static Tween Color(Graphic& graphic, ::engine::Color to, float duration);
  /// UI: the opacity of a group.
  static Tween Alpha(CanvasGroup& group, float to, float duration);

  /// A float from `from` to `to`, handed to `setter` every frame.
  static Tween Value(float from, float to, float duration, std::function<void(float)> setter);
  /// The same, ended silently when `owner` is destroyed.
  static Tween Value(const Object* owner, float from, float to, float duration, std::function<void(float)> setter);

  /// Any property read by `getter` (at the start) and written by `setter`, held weakly through
  /// `target` (may be null). T: float, glm::vec2/3/4 or Color (anything with a TweenLerp).
  template <typename T>
  static Tween To(const Object* target, std::function<T()> getter, std::function<void(const T&)> setter, T to,
                  float duration) {
    auto from = std::make_shared<T>();
    auto state = NewState(duration);
    state->begin = [from, getter = std::move(getter)] { *from = getter(); };
    state->apply = [from, to, setter = std::move(setter)](float k) { setter(TweenLerp(*from, to, k)); };
    return TweenSystem::Current().Start(std::move(state), target);
  }

  /// Any property from a fixed start value.
  template <typename T>
  static Tween FromTo(const Object* target, T from, T to, float duration, std::function<void(const T&)> setter) {
    auto state = NewState(duration);
    state->apply = [from, to, setter = std::move(setter)](float k) { setter(TweenLerp(from, to, k)); };
    return TweenSystem::Current().Start(std::move(state), target);
  }

  /// A tween of nothing: waits `duration` (plus any delay), then completes.
  static Tween Wait(const Object* owner, float duration);

 private:
  static std::shared_ptr<tween_detail::TweenState> NewState(float duration);
};

}  // namespace engine
