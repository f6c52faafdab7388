#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"

class ScreenTouchHandler;

/// Moves the player sideways so that the fire point comes under the finger, at a capped speed
/// and within -`_xRange`..`_xRange`, and turns the character towards the finger.
class PlayerMovement : public engine::Component {
 public:
  ENGINE_CLONEABLE(PlayerMovement)

  /// The point brought under the finger: the character's fire point.
  void Setup(engine::Transform* alignPoint);
  void Reset();
  void MovePlayer(float targetX);
  void RotatePlayer(float touchX);

  void Start() override;
  void Update() override;
  void RemapRefs(const engine::CloneMap& map) override;

  bool shouldFaceToRight() const { return _shouldFaceToRight; }
  float positionTolerance() const { return _positionTolerance; }

  /// The player's x stays within -_xRange.._xRange (world units).
  float _xRange = 4.0f;
  /// Dead zone in screen pixels.
  float _tolerance = 2.0f;
  /// World units per second.
  float _speed = 10.0f;
  /// Fraction of the turn made per touched frame.
  float _rotateSmooth = 0.2f;
  glm::vec3 _startPosition{0.0f, -0.15f, 0.0f};

 private:
  engine::Ref<engine::GameObject> _alignPoint;
  engine::Ref<ScreenTouchHandler> _screenTouchHandler;
  float _positionTolerance = 0.0f;
  bool _shouldFaceToRight = true;
  glm::quat _faceToLeft{1, 0, 0, 0};
  glm::quat _faceToRight{1, 0, 0, 0};
};
