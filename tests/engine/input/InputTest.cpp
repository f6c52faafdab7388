#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/SdlInput.h"

using namespace engine;

namespace {

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Input::Reset();
    engine.AddSystem<InputSystem>();
  }
  void TearDown() override { Input::Reset(); }
  void Frame() { engine.Tick(1.0f / 60.0f); }
  // Keeps the order of the touch list, so one comparison checks the number of touches, their order
  // and their phases.
  std::vector<TouchPhase> Phases() {
    std::vector<TouchPhase> out;
    for (const Touch& t : Input::touches()) out.push_back(t.phase);
    return out;
  }
  Engine engine;
};

using P = std::vector<TouchPhase>;

// Positions are window pixels with y down. A which of SDL_TOUCH_MOUSEID marks an event SDL made
// from a finger; the default 0 stands for a real mouse.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.which = which;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// Positions are fractions of the window from 0 to 1, not pixels. A touch of SDL_MOUSE_TOUCHID
// marks a finger SDL made from the mouse.
SDL_Event Finger(Uint32 type, float x, float y, SDL_FingerID id = 7, SDL_TouchID touch = 1) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = touch;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

}  // namespace

TEST_F(InputTest, PhasesFollowTheFingerFrameByFrame) {
  EXPECT_EQ(Input::touchCount(), 0);
  Input::InjectTouchBegin(0, {100, 200});
  EXPECT_EQ(Input::touchCount(), 0);  // applied when the next frame begins
  Frame();
  EXPECT_EQ(Phases(), (P{TouchPhase::Began}));
  EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(100, 200));
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  Frame();
  EXPECT_EQ(Phases(), (P{TouchPhase::Stationary}));
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  // Two moves within one frame add up: the delta runs from last frame's (100, 200) to (130, 180),
  // giving (30, -20) and not just the last step of (20, -10).
  Input::InjectTouchMove(0, {110, 190});
  Input::InjectTouchMove(0, {130, 180});
  Frame();
  EXPECT_EQ(Phases(), (P{TouchPhase::Moved}));
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(30, -20));
  EXPECT_EQ(Input::mousePosition(), glm::vec3(130, 180, 0));
  Input::InjectTouchEnd(0, {140, 180});
  Frame();
  EXPECT_EQ(Phases(), (P{TouchPhase::Ended}));  // listed once more, as ended
  EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(140, 180));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, ATapBetweenTwoFramesIsNotLost) {
  Input::InjectTouchBegin(0, {10, 10});
  // The end arrives in the same frame as the begin and is held back one frame, so code that polls
  // once a frame sees both the press and the release.
  Input::InjectTouchEnd(0);
  Frame();
  EXPECT_EQ(Phases(), (P{TouchPhase::Began}));
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  Frame();
  EXPECT_EQ(Phases(), (P{TouchPhase::Ended}));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, SeveralFingersInTheOrderTheyWentDown) {
  Input::InjectTouchBegin(1, {500, 500});
  Frame();
  Input::InjectTouchBegin(0, {100, 100});
  Input::InjectTouchCancel(1);
  Frame();
  ASSERT_EQ(Input::touchCount(), 2);
  // The argument of GetTouch is a place in the list, not a finger id: finger 1 went down first and
  // stays at index 0 while it is listed as canceled. One frame later finger 0 moves up to index 0.
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(5).fingerId, 0);  // out of range: a default touch, no crash
  Input::InjectTouchMove(3, {1, 1});          // unknown finger: ignored
  Input::InjectTouchEnd(3);
  Frame();
  EXPECT_EQ(Input::touchCount(), 1);
}

TEST_F(InputTest, TheUiLayerAnswersWhetherAPointerIsOverIt) {
  EXPECT_FALSE(Input::IsPointerOverUi(0));
  // The query reads the mouse position itself, so the injected move to y 1850 must be applied by a
  // frame before it passes the 1800 limit.
  Input::SetPointerOverUiQuery([](int id) { return id == 0 && Input::mousePosition().y > 1800; });
  Input::InjectPointerMove({50, 1850});
  Frame();
  EXPECT_TRUE(Input::IsPointerOverUi(0));
  EXPECT_FALSE(Input::IsPointerOverUi(1));
  EXPECT_EQ(Input::touchCount(), 0);  // hovering is no touch
}

TEST_F(InputTest, MouseAndFingerEventsCountOnceEach) {
  SdlInput sdl;
  // A real mouse press and the finger SDL synthesises from it.
  sdl.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 270, 480));
  // This is the same press again: 0.25 of 1080 is 270 and 0.25 of 1920 is 480. It must be dropped,
  // or the count would be 2.
  sdl.Handle(Finger(SDL_FINGERDOWN, 0.25f, 0.25f, 0, SDL_MOUSE_TOUCHID));
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(270, 1920 - 480));  // screen y is up
  sdl.Handle(MouseButton(SDL_MOUSEBUTTONUP, 270, 480));
  sdl.Handle(Finger(SDL_FINGERUP, 0.25f, 0.25f, 0, SDL_MOUSE_TOUCHID));
  Frame();
  // The first frame lists the touch as ended, the second removes it.
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);

  // A real finger and the mouse events SDL synthesises from it.
  sdl.Handle(Finger(SDL_FINGERDOWN, 0.25f, 0.25f, 42));
  // SDL's finger id 42 becomes id 0, which is free again since the mouse press ended.
  sdl.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 270, 480, SDL_TOUCH_MOUSEID));
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(270, 1440));
  sdl.Handle(Finger(SDL_FINGERMOTION, 0.5f, 0.5f, 42));
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.which = SDL_TOUCH_MOUSEID;
  // A position no finger reported: if this synthesised motion were used, the check for (540, 960)
  // would fail.
  motion.motion.x = 999;
  motion.motion.y = 999;
  sdl.Handle(motion);
  Frame();
  EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(540, 960));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);

  // A second finger takes the next free id; the mouse then takes the one after.
  sdl.Handle(Finger(SDL_FINGERDOWN, 0.1f, 0.9f, 43));
  sdl.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10));
  Frame();
  ASSERT_EQ(Input::touchCount(), 3);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(2).fingerId, 2);
  EXPECT_EQ(sdl.pressesInProgress(), 3);

  // Losing focus ends every press: the releases would never come.
  sdl.CancelAll();
  Frame();
  EXPECT_EQ(Phases(), (P{TouchPhase::Canceled, TouchPhase::Canceled, TouchPhase::Canceled}));
  EXPECT_EQ(sdl.pressesInProgress(), 0);
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, OtherMouseButtonsAreNoTouch) {
  SdlInput sdl;
  SDL_Event right = MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5);
  right.button.button = SDL_BUTTON_RIGHT;
  EXPECT_TRUE(sdl.Handle(right));
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  EXPECT_FALSE(sdl.Handle(key));
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::GetBackDown());
}

TEST_F(InputTest, EscIsTheBackKeyOncePerPressAndFrame) {
  SdlInput sdl;
  SDL_Event esc{};
  esc.type = SDL_KEYDOWN;
  esc.key.keysym.sym = SDLK_ESCAPE;
  SDL_Event held = esc;
  held.key.repeat = 1;
  EXPECT_TRUE(sdl.Handle(esc));
  EXPECT_TRUE(sdl.Handle(held));  // the key's repeat: no second press
  EXPECT_FALSE(Input::GetBackDown());
  Frame();
  EXPECT_TRUE(Input::GetBackDown());
  Frame();
  EXPECT_FALSE(Input::GetBackDown());
  // Two presses between two frames: one in each of the next two frames.
  sdl.Handle(esc);
  sdl.Handle(esc);
  Frame();
  EXPECT_TRUE(Input::GetBackDown());
  Frame();
  EXPECT_TRUE(Input::GetBackDown());
  Frame();
  EXPECT_FALSE(Input::GetBackDown());
  EXPECT_EQ(Input::touchCount(), 0);
}
