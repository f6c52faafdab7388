/*
 * Builds tweens of transforms, plain values and waits. Each factory fills a new state with
 * callbacks and hands it to the current TweenSystem, along with the object whose destruction ends
 * it. Property tweens read their start value in begin, not at creation, so changes made during the
 * delay count. The callbacks hold raw Transform pointers and rely on the system checking the
 * target before it steps the tween.
 */
#include "engine/tween/Tweens.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace engine {

std::shared_ptr<tween_detail::TweenState> Tweens::NewState(float duration) {
  auto state = std::make_shared<tween_detail::TweenState>();
  // A negative, infinite or NaN duration becomes 0, which Advance treats as a tween that ends as
  // soon as its delay is over, unless it is endless.
  state->duration = std::isfinite(duration) && duration > 0.0f ? duration : 0.0f;
  // ApplyEnd and Advance call apply unchecked, and an empty std::function would throw. Wait keeps
  // this one.
  state->apply = [](float) {};
  return state;
}

namespace {

template <typename T>
Tween TransformTween(Transform& transform, T to, float duration, T (Transform::*get)() const,
                     void (Transform::*set)(const T&)) {
  Transform* t = &transform;
  return Tweens::To<T>(
      transform.gameObject(), [t, get] { return (t->*get)(); }, [t, set](const T& v) { (t->*set)(v); }, to, duration);
}

}  // namespace

Tween Tweens::Move(Transform& transform, glm::vec3 to, float duration) {
  return TransformTween<glm::vec3>(transform, to, duration, &Transform::position, &Transform::SetPosition);
}

Tween Tweens::MoveLocal(Transform& transform, glm::vec3 to, float duration) {
  return TransformTween<glm::vec3>(transform, to, duration, &Transform::localPosition, &Transform::SetLocalPosition);
}

Tween Tweens::Scale(Transform& transform, glm::vec3 to, float duration) {
  return TransformTween<glm::vec3>(transform, to, duration, &Transform::localScale, &Transform::SetLocalScale);
}

Tween Tweens::RotateEuler(Transform& transform, glm::vec3 toDegrees, float duration) {
  return TransformTween<glm::vec3>(transform, toDegrees, duration, &Transform::localEulerAngles,
                                   &Transform::SetLocalEulerAngles);
}

Tween Tweens::Rotate(Transform& transform, glm::vec3 toEulerDegrees, float duration) {
  return Rotate(transform, EulerToQuat(toEulerDegrees), duration);
}

Tween Tweens::Rotate(Transform& transform, glm::quat to, float duration) {
  Transform* t = &transform;
  // Shared by both callbacks: begin writes the start rotation and apply reads it.
  auto from = std::make_shared<glm::quat>();
  auto state = NewState(duration);
  state->begin = [t, from, to] {
    *from = t->localRotation();
    // The shortest way round: q and -q are the same rotation.
    if (glm::dot(*from, to) < 0.0f) *from = -*from;
  };
  state->apply = [t, from, to](float k) {
    // Normalised linear blend: slerp's path for a turn of this size, and it accepts the
    // fractions outside [0, 1] that Back and Elastic eases produce.
    glm::quat q = *from * (1.0f - k) + to * k;
    // A blend of almost no length, such as a zero `to` gives at k = 1, has no direction to
    // normalise; the rotation then stays as it was.
    if (glm::dot(q, q) > 1e-12f) t->SetLocalRotation(glm::normalize(q));
  };
  return TweenSystem::Current().Start(std::move(state), transform.gameObject());
}

Tween Tweens::ShakePosition(Transform& transform, float duration, glm::vec3 magnitude) {
  Transform* t = &transform;
  auto offset = std::make_shared<glm::vec3>(0.0f);
  auto state = NewState(duration);
  state->apply = [t, offset, magnitude](float k) {
    float strength = 1.0f - k;
    glm::vec3 next(0.0f);
    // An ease that overshoots 1 makes the strength negative; the offset is then zero rather than
    // growing again.
    if (strength > 0.0f) {
      Random& r = Random::Current();
      next = glm::vec3(r.Range(-1.0f, 1.0f), r.Range(-1.0f, 1.0f), r.Range(-1.0f, 1.0f)) * magnitude * strength;
    }
    // Only this shake's last offset is taken out: at x = 10 with an old offset of 0.3 and a new
    // one of -0.2, the result is 9.5, and movement by others is kept.
    t->SetPosition(t->position() - *offset + next);
    *offset = next;
  };
  // Whatever the ease, a shake ends with its offset taken away.
  state->end = [t, offset] {
    t->SetPosition(t->position() - *offset);
    *offset = glm::vec3(0.0f);
  };
  return TweenSystem::Current().Start(std::move(state), transform.gameObject());
}

Tween Tweens::Value(float from, float to, float duration, std::function<void(float)> setter) {
  // Without an owner there is no target life to check, so only finishing, destroying or an error
  // ends it.
  return Value(nullptr, from, to, duration, std::move(setter));
}

Tween Tweens::Value(const Object* owner, float from, float to, float duration, std::function<void(float)> setter) {
  auto state = NewState(duration);
  state->apply = [from, to, setter = std::move(setter)](float k) {
    // With no setter the tween still runs its time and completes.
    if (setter) setter(TweenLerp(from, to, k));
  };
  return TweenSystem::Current().Start(std::move(state), owner);
}

Tween Tweens::Wait(const Object* owner, float duration) {
  return TweenSystem::Current().Start(NewState(duration), owner);
}

}  // namespace engine
