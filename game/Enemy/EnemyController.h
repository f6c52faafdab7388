#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class EnemyValue;
class EnemySkin;
class EnemyMovement;
class PingPongRotateAnimation;

/// Ties an enemy body together and carries its size and kind: scales the body for its size and
/// keeps the number display the same size on screen and facing the camera whatever the body does.
class EnemyController : public engine::Component {
 public:
  ENGINE_CLONEABLE(EnemyController)

  /// 1 to 4, set by ApplySize.
  int size = 0;
  engine::Ref<EnemyValue> value;
  engine::Ref<EnemySkin> skin;
  engine::Ref<EnemyMovement> movement;
  /// Counts towards the kill quota; cleared for the carrier and a boss's children.
  bool isNormal = true;
  engine::Ref<engine::GameObject> _canvasTransform;
  engine::Ref<engine::GameObject> _whileValueBg;
  engine::Ref<engine::GameObject> _blackValueBg;
  /// The wobble of the number display.
  engine::Ref<PingPongRotateAnimation> rotateCanvasAnim;

  /// Sets the size and fits the body and the number display to it. Called once, right after the
  /// body is created.
  void ApplySize(int newSize);
  /// Restarts the number's wobble.
  void ShakeCanvas();

  void Start() override;
  void RemapRefs(const engine::CloneMap& map) override;

 private:
  void FixCanvasTransform();
  void FixLocalPosition();
  void FixCanvasLocalScale();
  void FixCanvasLocalEulerAngles();
};
