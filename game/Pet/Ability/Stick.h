#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class Blink;
class EnemyController;
class EnemyMovement;

/// The stick pet's stick: rises from where a push starts, carries every enemy it touches (bosses
/// excepted, stopped and no longer spinning) and, once it has travelled its distance or is
/// hidden, releases them no higher than a ceiling with the velocities they had.
class Stick : public engine::Component {
 public:
  ENGINE_CLONEABLE(Stick)

  /// Rising speed, units per second.
  float _moveSpeed = 3.0f;
  /// Highest y at which a carried enemy is released.
  float _maxY = 6.0f;
  engine::Ref<Blink> _blink;

  /// Starts a push: the stick at `position`, `width` wide, to travel `distance`. Returns the
  /// travel time.
  float Reset(float width, float distance, const glm::vec3& position);
  /// A contact of an enemy with the stick.
  void OnEnemyTriggerEnter(EnemyController* enemy);

  void Awake() override;
  void Update() override;
  /// Hiding the stick, whichever way, releases what it carries.
  void OnDisable() override;
  void RemapRefs(const engine::CloneMap& map) override;

  size_t carriedCount() const { return _hitedEnemies.size(); }
  /// The travel time of a push: a stick that cannot move arrives at once.
  float TravelTime(float distance) const;

 private:
  engine::Routine WaitToBlink(float duration);
  void Reach();
  void Release();
  void SetBlink(bool on);

  std::vector<engine::Ref<EnemyMovement>> _hitedEnemies;
  glm::vec3 _initialPosition{0.0f};
  float _maxDistance = 0.0f;
  engine::RoutineHandle _blinkRoutine;
};
