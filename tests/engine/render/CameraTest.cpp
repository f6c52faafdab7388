/*
 * Checks the orthographic camera's mapping between world units and pixels of the logical surface,
 * whose origin is the bottom left with y running up. The z of a screen point is its distance in
 * front of the camera, not a world coordinate. Most tests use the fixture's camera at z = -10 with
 * a half height of 5, so one unit is 192 pixels and the world origin lands on (540, 960, 10).
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

using namespace engine;

namespace {

class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject* go = engine.CreateObject("Main Camera");
    go->SetTag("MainCamera");
    go->transform().SetPosition({0, 0, -10});
    camera = go->AddComponent<Camera>();
    camera->orthographicSize = 5;
  }
  Engine engine;
  Camera* camera = nullptr;
};

void ExpectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace

TEST_F(CameraTest, ScreenIsTheLogicalPortraitSurface) {
  EXPECT_EQ(Screen::width(), 1080);
  EXPECT_EQ(Screen::height(), 1920);
  // 1920 pixels over a view of 2 * 5 units.
  EXPECT_FLOAT_EQ(camera->pixelsPerUnit(), 192.0f);
}

TEST_F(CameraTest, ATallerWindowGetsATallerScreenAndAWiderOneKeepsTheReference) {
  struct Case {
    glm::ivec2 window, screen;
  };
  // The width stays 1080 and the height follows the window's shape, but never drops below 1920.
  // For 540 by 1170 it is 1080 * 1170 / 540 = 2340, while 1440 by 1920 would give 1440 and is
  // raised to 1920. A side of zero or less gives the reference size.
  for (Case c : {Case{{540, 960}, {1080, 1920}}, Case{{1080, 2340}, {1080, 2340}}, Case{{540, 1170}, {1080, 2340}},
                 Case{{1440, 1920}, {1080, 1920}}, Case{{0, 800}, {1080, 1920}}, Case{{720, -5}, {1080, 1920}}})
    EXPECT_EQ(Screen::SizeForWindow(c.window), c.screen) << c.window.x << "x" << c.window.y;
  Screen::SetSize({1080, 2340});
  EXPECT_EQ(Screen::height(), 2340);
  EXPECT_FLOAT_EQ(Camera::aspect(), 1080.0f / 2340.0f);
  // An empty size restores the reference. The screen size is static, so without this the tests
  // that run later would see 2340.
  Screen::SetSize({0, 0});
  EXPECT_EQ(Screen::height(), 1920);
}

TEST_F(CameraTest, WorldToScreenMapsTheViewToTheSurface) {
  // Half height 5 units, half width 5 * 1080 / 1920 = 2.8125 units.
  struct Case {
    glm::vec3 world, screen;
  } cases[] = {
      {{0, 0, 0}, {540, 960, 10}},        {{0, 5, 0}, {540, 1920, 10}},      {{0, -5, 3}, {540, 0, 13}},
      {{2.8125f, 0, 0}, {1080, 960, 10}}, {{-2.8125f, 5, -5}, {0, 1920, 5}}, {{1, 2, 100}, {732, 1344, 110}},
  };
  for (const Case& c : cases) ExpectNear(camera->WorldToScreenPoint(c.world), c.screen);
}

TEST_F(CameraTest, ScreenToWorldIsTheInverseAtTheGivenDepth) {
  // Includes a point off the screen and one at depth 0, since the mapping is linear and does not
  // clamp.
  const glm::vec3 points[] = {{0, 0, 10}, {1080, 1920, 10}, {270, 1440, 0.3f}, {-100, 2500, 50}, {540, 960, 0}};
  for (glm::vec3 s : points) {
    glm::vec3 w = camera->ScreenToWorldPoint(s);
    ExpectNear(camera->WorldToScreenPoint(w), s);
  }
  // (270 - 540) / 192 = -1.40625 and (1440 - 960) / 192 = 2.5. Depth 10 from a camera at z = -10
  // is world z = 0.
  ExpectNear(camera->ScreenToWorldPoint({270, 1440, 10}), {-1.40625f, 2.5f, 0});
}

TEST_F(CameraTest, FollowsTheCameraTransform) {
  camera->transform().SetPosition({3, -1, -20});
  ExpectNear(camera->WorldToScreenPoint({3, -1, 0}), {540, 960, 20});
  camera->orthographicSize = 10;  // twice the view: half the pixels per unit
  ExpectNear(camera->WorldToScreenPoint({4, -1, 0}), {540 + 96, 960, 20});
  // A camera turned 90 degrees about z sees world +y along the screen's -x.
  camera->transform().SetPosition({0, 0, -10});
  camera->transform().SetEulerAngles({0, 0, 90});
  camera->orthographicSize = 5;
  ExpectNear(camera->WorldToScreenPoint({0, 1, 0}), {540 + 192, 960, 10});
  glm::vec3 w = camera->ScreenToWorldPoint({100, 200, 10});
  ExpectNear(camera->WorldToScreenPoint(w), {100, 200, 10});
}

TEST_F(CameraTest, ScreenPointRayStartsOnTheNearPlaneAndLooksForward) {
  Ray ray = camera->ScreenPointToRay(glm::vec2(270, 1440));
  ExpectNear(ray.origin, {-1.40625f, 2.5f, -10 + camera->nearClipPlane});
  ExpectNear(ray.direction, {0, 0, 1});
  float enter = 0;
  Plane z0(glm::vec3(0, 0, 1), glm::vec3(0, 0, 0));
  ASSERT_TRUE(z0.Raycast(ray, enter));
  // Orthographic rays all run parallel to the view direction, so the ray meets z = 0 at the point
  // that depth 10 gives.
  ExpectNear(ray.GetPoint(enter), camera->ScreenToWorldPoint({270, 1440, 10}));
  Plane behind(glm::vec3(0, 0, 1), glm::vec3(0, 0, -20));
  // The plane lies at z = -20, behind the ray's origin, so it would only be met backwards.
  EXPECT_FALSE(behind.Raycast(ray, enter));
  Plane parallel(glm::vec3(1, 0, 0), glm::vec3(0, 0, 0));
  // The ray runs along z and the plane's normal along x, so they never cross.
  EXPECT_FALSE(parallel.Raycast(ray, enter));
}

TEST_F(CameraTest, ShakeIsAnOffsetAroundTheBasePosition) {
  camera->SetShakeOffset({0.5f, -0.25f, 0});
  EXPECT_EQ(camera->transform().position(), glm::vec3(0, 0, -10));
  ExpectNear(camera->viewPosition(), {0.5f, -0.25f, -10});
  // The camera moves by (0.5, -0.25), so the picture moves the other way: 0.5 * 192 = 96 pixels
  // left and 0.25 * 192 = 48 up.
  ExpectNear(camera->WorldToScreenPoint({0, 0, 0}), {540 - 96, 960 + 48, 10});
  ExpectNear(camera->ScreenToWorldPoint({540, 960, 10}), {0.5f, -0.25f, 0});
  camera->SetShakeOffset({0, 0, 0});
  ExpectNear(camera->WorldToScreenPoint({0, 0, 0}), {540, 960, 10});
}

TEST_F(CameraTest, MainIsTheEnabledTaggedCamera) {
  GameObject* other = engine.CreateObject("Other");
  Camera* second = other->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), camera);
  camera->SetEnabled(false);
  EXPECT_EQ(Camera::main(), second);  // no tagged camera left: the first enabled one
  other->SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  camera->SetEnabled(true);
  // The tagged camera is chosen again as soon as it is enabled, so the result is looked up afresh
  // and not kept from the fallback.
  EXPECT_EQ(Camera::main(), camera);
}
