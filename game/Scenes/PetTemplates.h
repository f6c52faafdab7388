#pragma once
#include <memory>

#include "Pet/PetTuning.h"
#include "engine/core/Template.h"

class EnemyList;

/// The pets as flat shapes, each with its ability and the ability's effects, registered under
/// the template names of the pet table ("pet_1" to "pet_6").
namespace PetTemplates {

/// Registers the six pet templates; the black hole reads `aliveEnemies`.
void RegisterAll(const PetTuning& tuning, const std::shared_ptr<EnemyList>& aliveEnemies);

/// The puff left where the pet was when the player dies.
engine::Template DieVfx();

}  // namespace PetTemplates
