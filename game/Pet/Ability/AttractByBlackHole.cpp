/*
 * Moves its object in a straight line from where it stood at SetTarget to where the target stood
 * then, ignoring later moves of the target. SetTarget fixes both ends and the duration, so it has
 * to run before the first Update.
 */
#include "Pet/Ability/AttractByBlackHole.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Template.h"

void AttractByBlackHole::SetTarget(engine::GameObject* target) {
  _target.Reset(target);
  const glm::vec3 from = transform().position();
  _startPosition = {from.x, from.y};
  _endPosition = _startPosition;
  if (target) {
    const glm::vec3 to = target->transform().position();
    _endPosition = {to.x, to.y};
  }
  // At 0.2 units per second, a distance of 1 takes 5 seconds.
  _duration = _speed > 0.0f ? glm::distance(_startPosition, _endPosition) / _speed : 0.0f;
}

void AttractByBlackHole::Update() {
  _runTime += engine::Time::deltaTime();
  // A pull of no length (already at the centre, or no speed) is over at once: never 0 / 0.
  const float t = _duration > 0.0f ? _runTime / _duration : 1.0f;
  // The rest of this Update still runs, and the clamp below puts the object exactly on the end
  // point.
  if (t > 1.0f && !destroyRequested()) engine::Destroy(this);
  const glm::vec2 p = _startPosition + (_endPosition - _startPosition) * std::clamp(t, 0.0f, 1.0f);
  const float z = transform().position().z;
  transform().SetPosition({p.x, p.y, z});
}

void AttractByBlackHole::RemapRefs(const engine::CloneMap& map) { map.Remap(_target); }
