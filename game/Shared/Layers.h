#pragma once
#include <cstdint>

/// The physics layer numbers of the game by name, looked up in the project's layer names on first
/// use, with their single-bit masks. The scene's physics settings define the eight names.
class Layers {
 public:
  static int Player();
  static int Enemy();
  static int Gem();
  static int PowerUp();
  static int Wall();
  static int Laser();
  static int Recycle();
  static int Spell();

  /// One bit per layer (1 shifted left by the layer number); 0 for a layer that has no number.
  struct Masks {
    static uint32_t PlayerMask();
    static uint32_t EnemyMask();
    static uint32_t GemMask();
    static uint32_t ItemMask();
    static uint32_t WallMask();
    static uint32_t LaserMask();
    static uint32_t RecycleMask();
    static uint32_t SpellMask();
  };

  /// The layer's bit is set in the mask (false for a layer out of range).
  static bool IsLayerInMask(int layer, uint32_t layermask);

  /// Forgets the looked-up numbers so that the next use reads the layer names again (after the
  /// layer names change, as between tests).
  static void Refresh();
};
