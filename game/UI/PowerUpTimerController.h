#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "PowerUp/PowerUp.h"
#include "RuntimeList/PowerUpList.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/tween/Tween.h"

/// The column of power-up timers in the in-level display, kept in step with the active power-ups
/// every frame: an icon per running kind (not the gems), top first in the order the kinds began;
/// an ended kind's icon goes and the ones below move up.
class PowerUpTimerController : public engine::Component {
 public:
  ENGINE_CLONEABLE(PowerUpTimerController)

  struct PowerUpTimer {
    PowerUp::PowerUpType type = PowerUp::PowerUpType::None;
    /// The icon, or none once removed.
    engine::Ref<engine::GameObject> timer;
    PowerUpTimer(PowerUp::PowerUpType t, engine::GameObject* icon) : type(t), timer(icon) {}
  };

  std::shared_ptr<PowerUpList> _activePowerUpList;
  /// The icon template (carries a PowerUpIcon and a RectTransform).
  engine::Template _powerUpTimerTemplate;
  /// Anchored position of the first icon.
  glm::vec3 _startPos{440.0f, 872.0f, 0.0f};
  /// Vertical distance between icons.
  float _iconHeight = 160.0f;

  const std::vector<PowerUpTimer>& timers() const { return _currentTimerList; }

  void Update() override;

 private:
  void RemoveEnded();
  void CloseGaps();
  void AddStarted();
  bool IsActive(PowerUp::PowerUpType type) const;

  std::vector<PowerUpTimer> _currentTimerList;
  std::vector<engine::Tween> _currentTweenList;
};
