/*
 * Hooks listeners onto the level loop's events so that theme, player, pet, spawner and gem counter
 * react in a set order, and leads the player's death and the last enemy's death back to the loop.
 * The lambdas capture handles instead of raw pointers and test them when called. Bind adds
 * listeners without removing earlier ones, so a second call on the same loop would add them again.
 */
#include "Scenes/LevelWiring.h"

#include "Enemy/EnemyManager.h"
#include "Game/GameManager.h"
#include "Pet/PetController.h"
#include "Player/PlayerController.h"
#include "Player/PlayerHealth.h"
#include "Theme/ThemeController.h"
#include "UI/Gems/LevelGemBar.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

void LevelWiring::Bind(const Scene& scene) {
  if (!scene.gameManager) {
    engine::Log::Error("The level wiring needs the level loop");
    return;
  }
  GameManager& loop = *scene.gameManager;
  engine::Ref<GameManager> gm = scene.gameManager;
  engine::Ref<EnemyManager> enemies = scene.enemyManager;
  engine::Ref<ThemeController> themes = scene.themeController;
  engine::Ref<PlayerController> player = scene.playerController;
  engine::Ref<PetController> pet = scene.petController;
  engine::Ref<LevelGemBar> levelGems = scene.levelGemBar;

  loop.onStageReload.Add([themes, player, pet, enemies] {
    if (themes) themes->Reload();
    if (player) player->Reload();
    if (pet) {
      pet->Reload();
      // Undoes the ActivePet(false) of a game over, which would otherwise carry over into the next
      // run.
      pet->ActivePet(true);
    }
    if (enemies) enemies->CleanUp();
  });
  loop.onLevelReadyToStart.Add([enemies, player, pet, levelGems] {
    // The spawner takes its level from the game state here, after the level was reset.
    if (enemies) {
      // Reset before Resume, so the spawner does not run on with the last level's state.
      enemies->ResetForNewLevel();
      enemies->Resume();
    }
    if (player) player->StartPlaying();
    if (pet) pet->ActivePetAbility(true);
    // Until the in-level display resets it as its panel comes in.
    if (levelGems) levelGems->ResetForNewLevel();
  });
  loop.onLevelPassed.Add([enemies, player, pet] {
    // On a boss level a running spawner would spawn the next boss.
    if (enemies) enemies->Pause();
    if (player) player->EndPlaying();
    if (pet) pet->ActivePetAbility(false);
  });
  loop.onGameOver.Add([enemies, pet] {
    if (enemies) enemies->Pause();
    if (pet) {
      pet->ShowDieVfx();
      pet->ActivePet(false);
    }
  });
  loop.onSecondChanceStart.Add([enemies, player, pet] {
    // No reset here: the spawner goes on with the level it was paused in.
    if (enemies) enemies->Resume();
    if (player) player->LifeContinued();
    if (pet) pet->LifeContinued();
  });

  if (scene.playerHealth) {
    scene.playerHealth->onDied.Add([gm] {
      if (gm) gm->OnPlayerDied();
    });
  }
  if (scene.enemyManager) {
    scene.enemyManager->onAllEnemiesKilled.Add([gm] {
      if (gm) gm->OnAllEnemiesKilled();
    });
  }
}
