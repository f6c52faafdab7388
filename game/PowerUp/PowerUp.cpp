/*
 * Keeps the clock the kinds share: StartEffect arms it, Tick clears the active flag once the
 * duration is reached, and EndEffect is left to the caller that sees the flag down.
 */
#include "PowerUp/PowerUp.h"

#include "engine/core/Engine.h"

void PowerUp::StartEffect(engine::GameObject* /*player*/) {
  _timeInEffect = 0.0f;
  _active = true;
  onPowerUpStarted.Raise(this);
}

void PowerUp::Tick() {
  _timeInEffect += engine::Time::deltaTime();
  if (duration <= _timeInEffect) _active = false;
}

void PowerUp::Reload(engine::GameObject* player) {
  const float elapsed = _timeInEffect;
  EndEffect(player);
  StartEffect(player);
  // StartEffect has just zeroed the time. With 4 of 10 seconds run, putting it back leaves 6, not
  // a fresh 10.
  _timeInEffect = elapsed;
}

const char* PowerUp::TypeName(PowerUpType type) {
  switch (type) {
    case PowerUpType::None:
      return "None";
    case PowerUpType::Gems:
      return "Gems";
    case PowerUpType::Brother:
      return "Brother";
    case PowerUpType::Fist:
      return "Fist";
    case PowerUpType::TimeSlow:
      return "TimeSlow";
    case PowerUpType::Shield:
      return "Shield";
  }
  return "Unknown";
}
