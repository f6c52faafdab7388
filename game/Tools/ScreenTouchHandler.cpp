/*
 * Start fixes a plane in front of the camera, and Refresh then reads the first touch once per
 * frame and intersects its ray with that plane. The public getters call Refresh themselves, so
 * they can be used before this component's Update.
 */
#include "Tools/ScreenTouchHandler.h"

#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/input/Input.h"

bool ScreenTouchHandler::HasTouchInput() const { return engine::Input::touchCount() > 0; }

void ScreenTouchHandler::Start() {
  if (!unprojectCamera) unprojectCamera = engine::Camera::main();
  BuildHitTestPlane();
}

void ScreenTouchHandler::BuildHitTestPlane() {
  // Built once: a camera shake later must not tilt or move the plane.
  const engine::Camera* cam = unprojectCamera.Get();
  if (!cam) return;
  glm::vec3 forward = cam->forward();
  float len = glm::length(forward);
  glm::vec3 normal = len > 1e-5f ? forward / len : glm::vec3(0.0f);
  glm::vec3 point = cam->transform().position() + forward * distance;
  // Points on the plane satisfy dot(normal, point) + distance = 0, the form UnprojectPointToWorld
  // relies on.
  hitTestPlane = engine::Plane(normal, -glm::dot(normal, point));
}

bool ScreenTouchHandler::isScreenTouched() {
  Refresh();
  return _isScreenTouched;
}

glm::vec3 ScreenTouchHandler::GetWorldPosition() {
  Refresh();
  return worldPosition;
}

void ScreenTouchHandler::Update() { Refresh(); }

void ScreenTouchHandler::Refresh() {
  if (!isActiveAndEnabled() || !started()) return;
  const int64_t frame = engine::Time::frameCount();
  if (frame == _refreshedFrame) return;
  _refreshedFrame = frame;
  if (engine::Input::touchCount() > 0) {
    if (!_isScreenTouched) {
      // Tested only until the touch is accepted; after that, sliding over the interface does not
      // end it.
      if (IsTouchingUI()) return;
      _isScreenTouched = true;
    }
    HandleTouch();
  } else {
    _isScreenTouched = false;
  }
}

// Refresh does nothing while disabled, so an accepted touch would otherwise stay set.
void ScreenTouchHandler::OnDisable() { _isScreenTouched = false; }

void ScreenTouchHandler::RemapRefs(const engine::CloneMap& map) { map.Remap(unprojectCamera); }

void ScreenTouchHandler::HandleTouch() {
  glm::vec3 world;
  // On a miss the previous world point is kept.
  if (UnprojectPointToWorld(world, GetTouchPosition())) worldPosition = world;
}

bool ScreenTouchHandler::IsTouchingUI() const { return engine::Input::IsPointerOverUi(0); }

glm::vec3 ScreenTouchHandler::GetTouchPosition() const {
  glm::vec2 p = engine::Input::GetTouch(0).position;
  return {p.x, p.y, 0.0f};
}

bool ScreenTouchHandler::UnprojectPointToWorld(glm::vec3& world, const glm::vec3& screenPosition) const {
  const engine::Camera* cam = unprojectCamera.Get();
  if (!cam) return false;
  engine::Ray ray = cam->ScreenPointToRay(screenPosition);
  float d = glm::dot(ray.direction, hitTestPlane.normal);
  // The ray runs parallel to the plane, and the division below would fail.
  if (d == 0.0f) return false;
  // For a camera at the origin looking along +z with distance 10, the plane's distance is -10 and
  // the centre ray gives t = 10.
  float t = (-glm::dot(ray.origin, hitTestPlane.normal) - hitTestPlane.distance) / d;
  // Rejects a hit behind the ray's origin, and NaN as well.
  if (!(t > 0.0f)) return false;
  world = ray.origin + ray.direction * t;
  return true;
}
