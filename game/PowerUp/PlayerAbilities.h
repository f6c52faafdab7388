#pragma once
#include <memory>
#include <vector>

#include "RuntimeList/PowerUpList.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Template.h"

class PowerUp;

/// The player's holder of collected power-ups: starts them, ticks them every frame, restarts one
/// collected again, ends them when their time is up and applies them again at each level start.
class PlayerAbilities : public engine::Component {
 public:
  ENGINE_CLONEABLE(PlayerAbilities)

  /// The shared list of active power-ups. Made when missing.
  std::shared_ptr<PowerUpList> _activePowerUpList;
  /// Shown where a power-up is collected.
  engine::Template _useVFXTemplate;
  /// Sound of a first pickup.
  engine::AudioClipRef _pickupAudioClip;
  float _volume = 0.8f;

  /// The character touched a power-up pickup.
  void UsePowerUp(PowerUp* powerUp);
  /// A level starts: the power-ups still running apply to the (possibly new) character again.
  void Reload();
  /// The second chance ends every running power-up.
  void CleanPowerUps();
  void ClearPowerUp(PowerUp* powerUp);
  void Pause();
  void Resume();

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  std::vector<PowerUp*> _powerUpEnded;
};
