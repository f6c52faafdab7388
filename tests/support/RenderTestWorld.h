#pragma once
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessGraphics.h"
#include "engine/render/RenderSystem.h"

namespace rendertest {

/// An engine with the world render pass drawing into a HeadlessGraphics, and a main camera at
/// z = -10 looking along +z with orthographicSize 5 (192 pixels per unit).
class RenderWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Graphics::SetCurrent(&graphics);
    render = engine.AddSystem<engine::RenderSystem>();
    cameraObject = engine.CreateObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetPosition({0, 0, -10});
    camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographicSize = 5;
  }
  void TearDown() override { engine::Graphics::SetCurrent(nullptr); }

  /// One frame drawn; returns the recorded calls.
  const std::vector<engine::HeadlessGraphics::Call>& Frame(float dt = 1.0f / 60.0f) {
    graphics.BeginFrame(camera->backgroundColor);
    engine.Tick(dt);
    graphics.EndFrame();
    return graphics.calls();
  }

  engine::HeadlessGraphics graphics;
  engine::Engine engine;
  engine::RenderSystem* render = nullptr;
  engine::GameObject* cameraObject = nullptr;
  engine::Camera* camera = nullptr;
};

}  // namespace rendertest
