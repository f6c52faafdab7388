#pragma once

namespace engine {
class Transform;
}

/// Two rules on enemy sizes (1 = smallest, 4 = largest).
class EnemyUtil {
 public:
  /// Units of the smallest size an enemy of this size holds: 1, 2, 4, 8. Sizes below 1 count as 1;
  /// absurd designer sizes are clamped so the shift stays defined.
  static int CalcContainedEnemiesForSize(int size);
  /// Local scale of an enemy body: 1 for size 1, 0.75 x size otherwise.
  static float ScaleForSize(int size);
  static void ApplySize(engine::Transform& transform, int size);
};
