/*
 * Multiplies the level's bullets per second while the effect lasts and puts the saved value back
 * at its end. _raised tells whether there is a saved value to restore, so an effect started
 * without a level changes nothing when it ends.
 */
#include "Buff/PlayerFireRateBuff.h"

#include "Stats/LevelStats.h"
#include "Stats/SessionStats.h"

namespace {
LevelStats* CurrentLevel() {
  SessionStats* session = SessionStats::instance();
  return session ? session->currentLevel() : nullptr;
}
}  // namespace

void PlayerFireRateBuff::StartEffect(const std::shared_ptr<BaseBuffParameter>& parameter) {
  _parameter = parameter;
  BaseBuff::StartEffect(parameter);
  LevelStats* level = CurrentLevel();
  if (!level) return;
  // A restart raises from the unbuffed value; otherwise the end would keep the first raise.
  if (_raised) level->bulletsPerSecond = previousBulletsPerSecond;
  previousBulletsPerSecond = level->bulletsPerSecond;
  // 10 bullets per second with multipler 0.2 become 12; a null record leaves 10.
  level->bulletsPerSecond = level->bulletsPerSecond * ((parameter ? parameter->multipler : 0.0f) + 1.0f);
  _raised = true;
}

void PlayerFireRateBuff::EndEffect() {
  if (destroyRequested()) return;
  BaseBuff::EndEffect();
  LevelStats* level = CurrentLevel();
  if (level && _raised) level->bulletsPerSecond = previousBulletsPerSecond;
  _raised = false;
}
