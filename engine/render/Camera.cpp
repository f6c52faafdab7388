/*
 * Keeps a list of enabled cameras and converts points between the world and the logical screen.
 * OnEnable and OnDisable maintain the list, from which main() picks a camera of the current
 * engine. Both conversions use the same axes, scale and view position, so each undoes the other
 * and both follow the shake offset.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {
std::vector<Camera*>& Enabled() {
  static std::vector<Camera*> cameras;
  return cameras;
}
void Remove(Camera* c) {
  auto& v = Enabled();
  v.erase(std::remove(v.begin(), v.end(), c), v.end());
}
}  // namespace

// The shake offset and the axes cache are not copied, so the copy starts unshaken and works out
// its own axes. It joins the enabled list only through its own OnEnable.
Camera::Camera(const Camera& other)
    : Component(other),
      orthographicSize(other.orthographicSize),
      backgroundColor(other.backgroundColor),
      nearClipPlane(other.nearClipPlane),
      farClipPlane(other.farClipPlane) {}

Camera::~Camera() { Remove(this); }

void Camera::OnEnable() {
  // Removing first prevents a double entry; a camera enabled again moves to the back.
  Remove(this);
  Enabled().push_back(this);
}

void Camera::OnDisable() { Remove(this); }

Camera* Camera::main() {
  Engine* engine = Engine::CurrentOrNull();
  Camera* first = nullptr;
  for (Camera* c : Enabled()) {
    if (!c->gameObject() || c->gameObject()->engine() != engine) continue;
    if (c->gameObject()->tag() == "MainCamera") return c;
    if (!first) first = c;
  }
  return first;
}

float Camera::aspect() { return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()); }
int Camera::pixelWidth() { return Screen::width(); }
int Camera::pixelHeight() { return Screen::height(); }

float Camera::pixelsPerUnit() const {
  // The floor avoids dividing by zero. Size 5 on a screen 1920 high gives 1920 / 10 = 192 pixels
  // per unit.
  float size = orthographicSize > 1e-6f ? orthographicSize : 1e-6f;
  return static_cast<float>(Screen::height()) / (2.0f * size);
}

glm::vec3 Camera::viewPosition() const { return transform().position() + shakeOffset_; }

glm::vec3 Camera::forward() const { return transform().TransformDirection({0, 0, 1}); }

void Camera::Axes(glm::vec3& right, glm::vec3& up, glm::vec3& fwd) const {
  const Transform& t = transform();
  const unsigned version = t.version();
  // The cached transform starts as null, so the first call always fills the cache.
  if (axes_.transform != &t || axes_.parent != t.parent() || axes_.version != version) {
    glm::quat q = t.rotation();
    axes_ = {&t, t.parent(), version, q * glm::vec3(1, 0, 0), q * glm::vec3(0, 1, 0), q * glm::vec3(0, 0, 1)};
  }
  right = axes_.right;
  up = axes_.up;
  fwd = axes_.fwd;
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  glm::vec3 right, up, fwd;
  Axes(right, up, fwd);
  // At 192 pixels per unit on 1080x1920, a point 1 unit right of and 2 above the view position
  // lands at (732, 1344).
  glm::vec3 d = world - viewPosition();
  float ppu = pixelsPerUnit();
  return {glm::dot(d, right) * ppu + static_cast<float>(Screen::width()) * 0.5f,
          glm::dot(d, up) * ppu + static_cast<float>(Screen::height()) * 0.5f, glm::dot(d, fwd)};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
  glm::vec3 right, up, fwd;
  Axes(right, up, fwd);
  float upp = 1.0f / pixelsPerUnit();
  float sx = (screen.x - static_cast<float>(Screen::width()) * 0.5f) * upp;
  float sy = (screen.y - static_cast<float>(Screen::height()) * 0.5f) * upp;
  return viewPosition() + right * sx + up * sy + fwd * screen.z;
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
  return Ray(ScreenToWorldPoint({screen.x, screen.y, nearClipPlane}), forward());
}

}  // namespace engine
