/*
 * Turns an enemy's size into a unit count and a body scale: size 3 holds 4 units at scale 2.25.
 */
#include "Enemy/EnemyUtil.h"

#include "engine/core/Transform.h"

int EnemyUtil::CalcContainedEnemiesForSize(int size) {
  if (size <= 1) return 1;
  if (size > 31) size = 31;
  return 1 << (size - 1);
}

float EnemyUtil::ScaleForSize(int size) { return size == 1 ? 1.0f : 0.75f * static_cast<float>(size); }

void EnemyUtil::ApplySize(engine::Transform& transform, int size) {
  float s = ScaleForSize(size);
  transform.SetLocalScale({s, s, s});
}
