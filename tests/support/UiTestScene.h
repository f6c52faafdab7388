/*
 * Gives UI tests an engine, an input system and a UI system that draws into a recording surface
 * instead of a window. Tests add elements under the canvas, send pointer events straight to the UI
 * system and inspect the recorded draw calls. The current graphics and the input state are
 * process-wide, so set-up installs them before the systems are added and tear-down resets them for
 * the next test.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/HeadlessGraphics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UiBuilder.h"

namespace uitest {

/// An engine with a UI system drawing into a headless surface, and one screen canvas.
class UiScene : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Graphics::SetCurrent(&graphics);
    engine::Input::Reset();
    engine.AddSystem<engine::InputSystem>();
    ui = engine.AddSystem<engine::UISystem>();
    canvasObject = engine.CreateObject("Canvas");
    canvas = canvasObject->AddComponent<engine::Canvas>();
  }
  void TearDown() override {
    // Also static: a projection set by one test would otherwise carry over into the next.
    engine::Canvas::SetWorldProjection(nullptr);
    engine::Input::Reset();
    engine::Graphics::SetCurrent(nullptr);
  }

  /// A child element of `parent` (the canvas when null).
  engine::RectTransform* Element(const std::string& name, engine::GameObject* parent = nullptr,
                                 glm::vec2 anchorMin = {0.5f, 0.5f}, glm::vec2 anchorMax = {0.5f, 0.5f},
                                 glm::vec2 pivot = {0.5f, 0.5f}, glm::vec2 position = {0, 0},
                                 glm::vec2 size = {100, 100}) {
    return engine::ui::Element((parent ? parent : canvasObject)->transform(), name, anchorMin, anchorMax, position,
                               size, pivot);
  }

  /// Draws one frame and returns what was drawn.
  const std::vector<engine::HeadlessGraphics::Call>& DrawFrame() {
    // Only the UI system renders here; the engine does not tick, so drawing advances no time.
    graphics.BeginFrame(engine::Color::Black());
    ui->Render();
    return graphics.calls();
  }

  // Presses and releases at the same point with no frame in between, so nothing that waits for a
  // tick runs during the click.
  void Click(glm::vec2 screen, int pointer = 0) {
    ui->PointerDown(pointer, screen);
    ui->PointerUp(pointer, screen);
  }

  // Declared before the engine, so it is destroyed after it.
  engine::HeadlessGraphics graphics;
  engine::Engine engine;
  engine::UISystem* ui = nullptr;
  engine::GameObject* canvasObject = nullptr;
  engine::Canvas* canvas = nullptr;
};

inline void ExpectNear(glm::vec2 a, glm::vec2 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
}

}  // namespace uitest
