#pragma once
#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace player_test {

/// An engine with input and an orthographic camera at z = -10 looking along +z, 9 x 16 world
/// units on screen (120 pixels per unit), as in the game scene.
struct World {
  engine::Engine engine;
  engine::Camera* camera = nullptr;

  World() {
    engine::Input::Reset();
    engine.AddSystem<engine::InputSystem>();
    engine::GameObject* cam = engine.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0.0f, 0.0f, -10.0f});
    camera = cam->AddComponent<engine::Camera>();
    camera->orthographicSize = 8.0f;
  }
  ~World() { engine::Input::Reset(); }

  /// The screen point over a world point.
  glm::vec2 Screen(float x, float y = 0.0f) const { return glm::vec2(camera->WorldToScreenPoint({x, y, 0.0f})); }
  void Frame(float dt = 1.0f / 60.0f) { engine.Tick(dt); }
  void Frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) engine.Tick(dt);
  }
};

}  // namespace player_test
