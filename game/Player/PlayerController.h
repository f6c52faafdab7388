#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"

class PlayerAbilities;
class PlayerCharacter;
class PlayerHealth;
class PlayerMovement;
class PlayerShooting;
class ScreenTouchHandler;

/// The player as the level loop drives it: rebuilt at a stage reload, playing while a level runs,
/// stopped at its end, revived with a few seconds of invincibility after a second chance.
class PlayerController : public engine::Component {
 public:
  ENGINE_CLONEABLE(PlayerController)

  /// Animator flag of the character waiting for the level to start.
  static int WaitHash();

  void Awake() override;

  void Reload();
  void StartPlaying();
  void EndPlaying();
  void LifeContinued();
  /// Bound to PlayerCharacter::onReloadFinished.
  void OnCharacterReloaded();

  void RemapRefs(const engine::CloneMap& map) override;

  engine::Ref<PlayerHealth> _health;
  engine::Ref<PlayerCharacter> _character;
  engine::Ref<PlayerMovement> _movement;
  engine::Ref<PlayerShooting> _shooting;
  engine::Ref<PlayerAbilities> _abilities;
  engine::Ref<ScreenTouchHandler> _touchHandler;
  /// Seconds of invincibility after a revive.
  float _invincibleTime = 3.0f;

 private:
  engine::Routine DoContinueInvincible();
  void SetWaiting(bool waiting);
};
