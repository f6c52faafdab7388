/*
 * Loads the pet tuning, registers the pet templates and then builds two things: a marker for the
 * top of the safe zone and the follower that carries the pet. The same offset places the follower
 * at first and is then given to its movement, so it starts at its following distance instead of
 * gliding in from elsewhere.
 */
#include "Scenes/PetSetup.h"

#include "Pet/PetController.h"
#include "Pet/PetMovement.h"
#include "Pet/PetTuning.h"
#include "Player/PlayerController.h"
#include "Scenes/PetTemplates.h"
#include "engine/core/Engine.h"

PetController* PetSetup::Build(engine::Engine& engine, const Scene& scene) {
  const PetTuning tuning = PetTuning::LoadAsset();
  PetTemplates::RegisterAll(tuning, scene.aliveEnemies);

  engine::GameObject* safeZone = engine.CreateObject("SafeZone");
  engine::GameObject* top = engine.CreateObject("Top");
  top->transform().SetParent(&safeZone->transform(), false);
  top->transform().SetPosition({0.0f, tuning.safeZoneTopY, 0.0f});
  // Only a marker, found through its parent: inactive, a search for the scene's own "Top" (where
  // the fists go) never mistakes it for that one.
  top->SetActive(false);

  engine::GameObject* go = engine.CreateObject("Pet");
  glm::vec3 start(tuning.followOffset, PetMovement::kDepth);
  // Without a player the follower starts at the offset from the world's origin.
  if (scene.player) start += scene.player->transform().position();
  go->transform().SetPosition(start);
  auto* movement = go->AddComponent<PetMovement>();
  movement->offset = glm::vec3(tuning.followOffset, 0.0f);
  movement->duration = tuning.followDuration;
  auto* pet = go->AddComponent<PetController>();
  pet->_playerController = scene.player;
  pet->_petMovement = movement;
  pet->_invincibleTime = tuning.invincibleTime;
  pet->_dieVfxTemplate = PetTemplates::DieVfx();
  return pet;
}
