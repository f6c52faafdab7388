/*
 * Covers small components that fit a scene to the screen or drive one transform from another:
 * camera size, safe zone, ground, scale, spin, shadow and wheel. A typical test builds a few
 * objects in a LevelTestWorld, sets the component's fields, runs frames and compares transforms
 * with values worked out by hand. Formulas such as OrthographicSizeFor, MultiplierFor and SpeedAt
 * are also called directly. The spin tests depend on the random generator as well, whose state
 * must not vary with the axes in use.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "Tools/CameraSizeAdapter.h"
#include "Tools/GroundAdapter.h"
#include "Tools/RotateTransform.h"
#include "Tools/RotateWheel.h"
#include "Tools/SafeZoneAdapter.h"
#include "Tools/Shadow.h"
#include "Tools/SyncLocalScale.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "support/LevelTestWorld.h"

namespace {

TEST(ScreenAdapterTest, CameraSizeKeepsTheVisibleWidth) {
  struct Case {
    float w, h, size;
  };
  // The size grows with height over width relative to 16:9. For 1080x2340 that is 8 x 2.1667 /
  // 1.7778 = 9.75, and for the wider 1440x1920 it is 8 x 1.3333 / 1.7778 = 6. A zero width or
  // height gives the base size back, so nothing is divided by zero.
  for (Case c : std::vector<Case>{{1080, 1920, 8.0f},
                                  {1080, 2340, 9.75f},
                                  {1440, 1920, 6.0f},
                                  {720, 1280, 8.0f},
                                  {0, 1920, 8.0f},
                                  {1080, 0, 8.0f}})
    EXPECT_FLOAT_EQ(CameraSizeAdapter::OrthographicSizeFor(8.0f, c.w, c.h), c.size) << c.w << "x" << c.h;
  LevelTestWorld world;
  engine::GameObject* cam = world.engine.CreateObject("cam");
  auto* camera = cam->AddComponent<engine::Camera>();
  cam->AddComponent<CameraSizeAdapter>()->orthSizeFor16_9 = 7.0f;
  world.Frames(1);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 7.0f);  // the logical screen is 9:16
}

TEST(ScreenAdapterTest, SafeZoneSpreadsTargetsOnTallerScreensOnly) {
  LevelTestWorld world;
  engine::GameObject* centre = world.engine.CreateObject("centre");
  centre->transform().SetPosition({0, 1, 0});
  engine::GameObject* target = world.engine.CreateObject("target");
  target->transform().SetLocalScale({1, 2, 1});
  target->transform().SetPosition({3, 0, 5});  // lower edge at -1: 2 below the centre line
  auto* adapter = world.engine.CreateObject("adapter")->AddComponent<SafeZoneAdapter>();
  // Switched off so that the calls to Adapt below, with their chosen screen sizes, are the only
  // ones that move the target.
  adapter->_adaptOnStart = false;
  adapter->_cameraCenter = centre;
  adapter->_YAdaptTargets = {engine::Ref<engine::GameObject>(target)};
  adapter->Adapt(1080, 1920);
  EXPECT_FLOAT_EQ(target->transform().position().y, 0.0f);
  adapter->Adapt(1080, 2340);
  float lowerEdge = target->transform().position().y - 1.0f;
  // The distance from the centre line at y = 1 to the target's lower edge grows with the screen
  // ratio: 2 x 1.21875 = 2.4375. The edge ends at -1.4375 and the target's centre, one unit
  // higher, at -0.4375.
  EXPECT_NEAR(1.0f - lowerEdge, 2.4375f, 1e-4);
  EXPECT_FLOAT_EQ(target->transform().position().x, 3.0f);
  EXPECT_FLOAT_EQ(target->transform().position().z, 5.0f);
}

TEST(ScreenAdapterTest, GroundReachesTheBottomOfTheView) {
  LevelTestWorld world;
  engine::GameObject* cam = world.engine.CreateObject("cam");
  // GroundAdapter is given no camera, so the one it should use is marked by this tag.
  cam->SetTag("MainCamera");
  cam->transform().SetPosition({0, 0, -10});
  cam->AddComponent<engine::Camera>()->orthographicSize = 8.0f;
  engine::GameObject* ground = world.engine.CreateObject("ground");
  ground->transform().SetPosition({0.5f, -5.0f, 2.0f});
  ground->transform().SetLocalScale({2, 3, 4});
  ground->AddComponent<GroundAdapter>();
  world.Frames(1);
  // The bottom of the view is the camera's y minus its orthographic size: 0 - 8 = -8.
  EXPECT_NEAR(ground->transform().position().y, -8.0f, 1e-4);
  EXPECT_FLOAT_EQ(ground->transform().position().x, 0.5f);
  // Only z is stretched, here from 4 to about 14.53; x position and y scale stay as they were.
  EXPECT_NEAR(ground->transform().localScale().z, 4.0f * (0.3499997f + 8.0f) / 2.297908f, 1e-3);
  EXPECT_FLOAT_EQ(ground->transform().localScale().y, 3.0f);
}

TEST(ScreenAdapterTest, SyncLocalScaleFollowsTheParentInSteps) {
  LevelTestWorld world;
  engine::GameObject* lonely = world.engine.CreateObject("lonely");
  auto* orphan = lonely->AddComponent<SyncLocalScale>();
  engine::Ref<SyncLocalScale> orphanRef(orphan);
  world.Frames(2);
  // Without a parent there is nothing to follow, and the component removes itself within two
  // frames.
  EXPECT_FALSE(orphanRef);

  engine::GameObject* enemy = world.engine.CreateObject("enemy");
  enemy->transform().SetLocalScale(glm::vec3(0.75f));
  engine::GameObject* effect = world.engine.CreateObject("effect");
  effect->transform().SetLocalScale({2, 2, 1});
  auto* sync = effect->AddComponent<SyncLocalScale>();
  sync->parent = enemy;
  sync->_syncZ = false;
  world.Frames(1);
  EXPECT_EQ(effect->transform().localScale(), glm::vec3(2, 2, 1));
  enemy->transform().SetLocalScale(glm::vec3(1.5f));
  world.Frames(1);
  // A parent scale of 1.5 gives a multiplier of 2, so x and y go from 2 to 4, while z keeps its 1
  // because _syncZ is off.
  EXPECT_EQ(effect->transform().localScale(), glm::vec3(4, 4, 1));
  EXPECT_FLOAT_EQ(SyncLocalScale::MultiplierFor(2.25f), 3.0f);
  // The steps are fixed values: a scale of 1 gives 1.33 itself, not the exact ratio 1 / 0.75.
  EXPECT_FLOAT_EQ(SyncLocalScale::MultiplierFor(1.0f), 1.33f);
}

TEST(ScreenAdapterTest, RotateTransformBuildsUpAndAZeroMultiplierHoldsIt) {
  LevelTestWorld world;
  engine::GameObject* go = world.engine.CreateObject("spinner");
  auto* spin = go->AddComponent<RotateTransform>();
  // Equal limits leave the random draw only one result, 30 on each axis, so the speeds below can
  // be given exactly.
  spin->minSpeed = 30.0f;
  spin->maxSpeed = 30.0f;
  world.Frames(1);
  EXPECT_EQ(spin->SpeedAt(0.5f), glm::vec3(7.5f));
  // At 0.5 s the speed is a quarter of 30, which is 7.5. At 2 s it has covered half of the
  // remaining 22.5 and stands at 18.75, and by 5 s it is the full 30.
  EXPECT_EQ(spin->SpeedAt(2.0f), glm::vec3(7.5f + 22.5f * 0.5f));
  EXPECT_EQ(spin->SpeedAt(5.0f), glm::vec3(30.0f));
  spin->SetVelocityMultipler(0.0f);
  glm::quat before = go->transform().localRotation();
  float t = spin->runTime();
  world.Frames(20);
  EXPECT_EQ(go->transform().localRotation(), before);
  // A zero multiplier stops the turning but not the clock, so the speed curve moves on in the
  // meantime. Disabling the component, below, stops both.
  EXPECT_GT(spin->runTime(), t);
  // Disabled it holds its timeline too.
  spin->SetEnabled(false);
  t = spin->runTime();
  world.Frames(20);
  EXPECT_EQ(spin->runTime(), t);
}

TEST(ScreenAdapterTest, RotateTransformSpinsOnlyTheAxesLeftOnAndDrawsTheSameSequence) {
  struct Case {
    bool x, y, z;
  };
  std::vector<uint64_t> next;
  for (Case c : {Case{true, true, true}, Case{false, false, true}, Case{true, false, false}}) {
    // Each case gets a new world and so starts from the same random state; the comparison after
    // the loop relies on that.
    LevelTestWorld world;
    engine::GameObject* go = world.engine.CreateObject("spinner");
    auto* spin = go->AddComponent<RotateTransform>();
    spin->minSpeed = 20.0f;
    spin->maxSpeed = 40.0f;
    spin->_spinX = c.x;
    spin->_spinY = c.y;
    spin->_spinZ = c.z;
    world.Frames(200);
    const glm::vec3 v = spin->angleMaxVelocity();
    const bool on[3] = {c.x, c.y, c.z};
    for (int axis = 0; axis < 3; ++axis) {
      if (on[axis]) {
        EXPECT_GE(v[axis], 20.0f) << axis;
      } else {
        EXPECT_EQ(v[axis], 0.0f) << axis;
      }
    }
    if (!c.x && !c.y) {
      // About z only: the object's face never turns away from the camera.
      const glm::vec3 facing = go->transform().localToWorldMatrix() * glm::vec4(0, 0, 1, 0);
      EXPECT_NEAR(facing.z, 1.0f, 1e-4);
      // Shows that the object did turn; a still one would pass the check above as well.
      EXPECT_GT(std::fabs(go->transform().localEulerAngles().z), 1.0f);
    }
    // Three draws whichever axes spin: what the game draws next does not depend on them.
    next.push_back(engine::Random::Current().NextU64());
  }
  EXPECT_EQ(next[1], next[0]);
  EXPECT_EQ(next[2], next[0]);
}

TEST(ScreenAdapterTest, ShadowShrinksWithHeight) {
  LevelTestWorld world;
  engine::GameObject* body = world.engine.CreateObject("body");
  engine::GameObject* holder = world.engine.CreateObject("holder");
  holder->transform().SetParent(&body->transform(), false);
  holder->transform().SetLocalScale({2, 2, 2});
  engine::GameObject* shadowObject = world.engine.CreateObject("shadow");
  auto* shadow = holder->AddComponent<Shadow>();
  shadow->_shadow = shadowObject;
  shadow->_groundPositionY = -1.0f;
  shadow->_disappearDistance = 4.0f;
  struct Case {
    float y, scale;
  };
  // The scale is the holder's 2 times 1 - height / 4, with height measured from the ground at -1.
  // At y = 1 the height is 2 and the scale 1; at y = 3 it reaches 0. Beyond that it stays at 0
  // instead of going negative, and below the ground it stays at 2.
  for (Case c : std::vector<Case>{{-1.0f, 2.0f}, {1.0f, 1.0f}, {3.0f, 0.0f}, {9.0f, 0.0f}, {-3.0f, 2.0f}}) {
    body->transform().SetPosition({0.5f, c.y, 0.2f});
    world.Frames(1);
    EXPECT_FLOAT_EQ(shadowObject->transform().localScale().x, c.scale) << c.y;
    // The shadow follows the body in x and z but keeps to the ground's height.
    EXPECT_EQ(shadowObject->transform().position(), glm::vec3(0.5f, -1.0f, 0.2f));
  }
}

TEST(ScreenAdapterTest, AWheelTurnsByTheDistanceTravelled) {
  LevelTestWorld world;
  engine::GameObject* car = world.engine.CreateObject("car");
  engine::GameObject* wheel = world.engine.CreateObject("wheel");
  wheel->transform().SetParent(&car->transform(), false);
  wheel->AddComponent<RotateWheel>()->angleSpeed = 90.0f;
  world.Frames(1);
  car->transform().SetPosition({0.5f, 0, 0});
  world.Frames(1);
  // angleSpeed is in degrees per unit travelled, not per second: 0.5 x 90 = 45, whatever the frame
  // time.
  EXPECT_NEAR(wheel->transform().localEulerAngles().x, 45.0f, 1e-3);
  world.Frames(1);  // standing still: no turn
  EXPECT_NEAR(wheel->transform().localEulerAngles().x, 45.0f, 1e-3);
}

}  // namespace
