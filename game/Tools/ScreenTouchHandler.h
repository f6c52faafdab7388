#pragma once
#include <cstdint>
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/Ray.h"

/// Turns the player's finger into a point in the world: the touch ray of the camera meets a plane
/// `distance` in front of it. A touch that begins over the user interface does not count, so a
/// button press never moves or fires the character.
class ScreenTouchHandler : public engine::Component {
 public:
  ENGINE_CLONEABLE(ScreenTouchHandler)

  /// A touch has begun outside the user interface and has not ended.
  bool isScreenTouched();
  /// The last world point hit by the touch ray.
  glm::vec3 GetWorldPosition();
  /// At least one finger is on the screen.
  bool HasTouchInput() const;

  void Start() override;
  void Update() override;
  void OnDisable() override;
  void RemapRefs(const engine::CloneMap& map) override;

  /// Camera whose rays are cast; the main camera when unset at start.
  engine::Ref<engine::Camera> unprojectCamera;
  /// Distance of the touch plane in front of the camera, in world units.
  float distance = 10.0f;
  engine::Plane hitTestPlane;
  glm::vec3 worldPosition{0.0f};

 private:
  void BuildHitTestPlane();
  /// The per-frame step, run once a frame by whichever comes first: this component's Update or a
  /// reader asking for the touch. So movement and shooting see this frame's touch whatever order
  /// the components update in.
  void Refresh();
  void HandleTouch();
  bool IsTouchingUI() const;
  glm::vec3 GetTouchPosition() const;
  bool UnprojectPointToWorld(glm::vec3& world, const glm::vec3& screenPosition) const;

  bool _isScreenTouched = false;
  int64_t _refreshedFrame = -1;
};
