#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "RuntimeList/EnemyList.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"

/// One homing fist: hidden at the fire point until it finds an enemy that no other fist has
/// chosen, then it flies there, turning smoothly, and strikes. A fist whose target dies takes a
/// new one in flight; with none left it flies to the "Top" object and vanishes without damage.
class FistMovement : public engine::Component {
 public:
  ENGINE_CLONEABLE(FistMovement)

  enum class State : int32_t { WaitTarget = 0, Moving = 1, Explode = 2 };

  /// Units per second.
  float speed = 5.0f;
  /// Distance at which the fist strikes.
  float distanceThreshold = 0.5f;
  std::shared_ptr<EnemyList> _aliveEnemies;
  /// The visible fist, hidden until it has a target.
  engine::Ref<engine::GameObject> _model;
  engine::AudioClipRef _fireAudioClip;
  engine::AudioClipRef _hitedAudioClip;
  float _volume = 0.8f;

  /// Takes the nearest enemy no fist has chosen (an enemy's height counts as 0, its depth in full).
  void FindNearestTraget();
  /// One frame of flight towards the target.
  void Move();
  /// Forgets every enemy chosen by any fist.
  static void CleanUpCurrentTarget();
  static const std::vector<engine::Ref<engine::GameObject>>& currentTargets() { return _currentTargetList; }
  static engine::GameObject* top() { return _topTransform.Get(); }

  /// The steering step: the new up direction from the old one towards `direction` (unit or zero).
  /// Turns by a fifth of the angle while it is over 9 degrees, else snaps; never NaN.
  static glm::vec3 Steer(glm::vec3 up, glm::vec3 direction);

  State state() const { return _state; }
  int power() const { return _power; }
  engine::GameObject* target() const { return _target.Get(); }

  void Awake() override;
  void Start() override;
  void Update() override;
  void RemapRefs(const engine::CloneMap& map) override;

 private:
  void Strike();

  engine::Ref<engine::GameObject> _target;
  State _state = State::WaitTarget;
  int _power = 0;

  // Shared by every fist, and kept across scene loads: entries of a gone scene read as destroyed.
  static inline std::vector<engine::Ref<engine::GameObject>> _currentTargetList;
  static inline engine::Ref<engine::GameObject> _topTransform;
};
