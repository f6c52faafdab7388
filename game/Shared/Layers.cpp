/*
 * Caches the eight layer numbers in one table that all accessors share. Each accessor goes through
 * Loaded, which reads the names again on every call until all eight are found and from then on
 * answers from the table. The masks are computed from the numbers on each call.
 */
#include "Shared/Layers.h"

#include "engine/physics/LayerMask.h"

namespace {

// -1 stands for a layer whose name has not been found.
struct Table {
  bool loaded = false;
  bool complete = false;
  int player = -1, enemy = -1, gem = -1, powerUp = -1, wall = -1, laser = -1, recycle = -1, spell = -1;
};

// Built on first use, so a lookup during static initialisation finds it ready.
Table& table() {
  static Table t;
  return t;
}

const Table& Loaded() {
  Table& t = table();
  // A lookup made before the scene named its layers must not freeze the missing numbers.
  if (!t.loaded || !t.complete) {
    using engine::LayerMask;
    t.player = LayerMask::NameToLayer("Player");
    t.enemy = LayerMask::NameToLayer("Enemy");
    t.gem = LayerMask::NameToLayer("Gem");
    t.powerUp = LayerMask::NameToLayer("PowerUp");
    t.wall = LayerMask::NameToLayer("Wall");
    t.laser = LayerMask::NameToLayer("Laser");
    t.recycle = LayerMask::NameToLayer("Recycle");
    t.spell = LayerMask::NameToLayer("Spell");
    t.loaded = true;
    // One missing name keeps this false, so the next call looks up all eight again.
    t.complete = t.player >= 0 && t.enemy >= 0 && t.gem >= 0 && t.powerUp >= 0 && t.wall >= 0 && t.laser >= 0 &&
                 t.recycle >= 0 && t.spell >= 0;
  }
  return t;
}

uint32_t Bit(int layer) { return engine::LayerMask::MaskOf(layer); }

}  // namespace

int Layers::Player() { return Loaded().player; }
int Layers::Enemy() { return Loaded().enemy; }
int Layers::Gem() { return Loaded().gem; }
int Layers::PowerUp() { return Loaded().powerUp; }
int Layers::Wall() { return Loaded().wall; }
int Layers::Laser() { return Loaded().laser; }
int Layers::Recycle() { return Loaded().recycle; }
int Layers::Spell() { return Loaded().spell; }

uint32_t Layers::Masks::PlayerMask() { return Bit(Player()); }
uint32_t Layers::Masks::EnemyMask() { return Bit(Enemy()); }
uint32_t Layers::Masks::GemMask() { return Bit(Gem()); }
// The item mask is the bit of the PowerUp layer.
uint32_t Layers::Masks::ItemMask() { return Bit(PowerUp()); }
uint32_t Layers::Masks::WallMask() { return Bit(Wall()); }
uint32_t Layers::Masks::LaserMask() { return Bit(Laser()); }
uint32_t Layers::Masks::RecycleMask() { return Bit(Recycle()); }
uint32_t Layers::Masks::SpellMask() { return Bit(Spell()); }

// Layer 3 has bit 8: a mask of 12 (8 + 4) contains it, a mask of 4 does not.
bool Layers::IsLayerInMask(int layer, uint32_t layermask) { return (Bit(layer) & layermask) != 0; }

void Layers::Refresh() { table() = Table{}; }
