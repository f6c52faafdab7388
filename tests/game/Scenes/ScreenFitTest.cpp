// The game scene on phones of several shapes: the ground reaches the screen's bottom edge, what
// hangs under the top of the screen moves up with a taller one, and every enemy carries its
// shadow and its spin, which the slow-down and the stick act on.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Buff/BuffHelper.h"
#include "Buff/EnemySpeedDebuff.h"
#include "Enemy/EnemyController.h"
#include "Enemy/EnemyManager.h"
#include "Enemy/EnemyValue.h"
#include "Game/GameManager.h"
#include "Pet/Ability/Stick.h"
#include "Player/PlayerController.h"
#include "Player/PlayerShooting.h"
#include "RuntimeList/EnemyList.h"
#include "Scenes/BossTemplates.h"
#include "Scenes/PlayArea.h"
#include "Scenes/ThemeTemplates.h"
#include "Theme/ThemeLook.h"
#include "Tools/GroundAdapter.h"
#include "Tools/RotateTransform.h"
#include "Tools/SafeZoneAdapter.h"
#include "Tools/Shadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/ui/RectTransform.h"
#include "support/GameSceneRun.h"
#include "support/LevelTestWorld.h"

namespace {

/// The logical screen of a phone of that shape for the test's lifetime.
struct ScreenOfSize {
  explicit ScreenOfSize(glm::ivec2 size) { engine::Screen::SetSize(size); }
  ~ScreenOfSize() { engine::Screen::SetSize({0, 0}); }
};

/// The scene on a screen of `size`, run until its first enemies are in play.
struct FittedScene {
  explicit FittedScene(glm::ivec2 size) : screen(size), run(7) {
    EXPECT_TRUE(run.RunUntil([&] { return run.loop->runningSession() != nullptr; }, 60 * 20));
    EXPECT_TRUE(run.RunUntil([&] { return FirstEnemy() != nullptr; }, 60 * 20));
  }
  EnemyController* FirstEnemy() const {
    for (const auto& e : run.enemies->aliveEnemies->Items)
      if (e && e->isNormal) return e.Get();
    return nullptr;
  }
  /// A frame with the player's gun and the pet held back (the flow arms the gun at every start).
  void Frame() {
    run.player->gameObject()->GetComponent<PlayerShooting>()->SetEnabled(false);
    if (engine::GameObject* pet = run.engine.Find("Pet")) pet->SetActive(false);
    run.Frame();
  }
  float Y(const char* name) const { return run.engine.Find(name)->transform().position().y; }
  /// The bottom and top of the camera's view.
  glm::vec2 View() const {
    engine::Camera* camera = engine::Camera::main();
    const float c = camera->transform().position().y;
    return {c - camera->orthographicSize, c + camera->orthographicSize};
  }

  ScreenOfSize screen;
  player_test::GameSceneRun run;
};

TEST(ScreenFitTest, TheGroundReachesTheBottomEdgeAndTheTopSpreadsOnTallerScreensOnly) {
  struct Case {
    glm::ivec2 size;
    float orthographicSize;
  };
  for (Case c : std::vector<Case>{{{1080, 1920}, 8.0f}, {{1080, 2340}, 9.75f}, {{1080, 2400}, 10.0f}}) {
    SCOPED_TRACE(std::to_string(c.size.x) + "x" + std::to_string(c.size.y));
    FittedScene scene(c.size);
    const glm::vec2 view = scene.View();
    EXPECT_FLOAT_EQ(engine::Camera::main()->orthographicSize, c.orthographicSize);

    // The ground's face runs from the screen's bottom edge to its far edge, which stays put.
    engine::GameObject* ground = scene.run.engine.Find("Ground");
    ASSERT_NE(ground, nullptr);
    EXPECT_NE(ground->GetComponent<GroundAdapter>(), nullptr);
    engine::Transform* face = ground->transform().Find("Face");
    ASSERT_NE(face, nullptr);
    ASSERT_NE(face->gameObject()->GetComponent<engine::ShapeRenderer>(), nullptr);
    const glm::mat4& m = face->localToWorldMatrix();
    const glm::vec3 foot = m * glm::vec4(-1.0f, 0.0f, 0.0f, 1.0f);
    const glm::vec3 edge = m * glm::vec4(1.0f, PlayArea::kGroundLength, 0.0f, 1.0f);
    EXPECT_NEAR(foot.y, view.x, 1e-3);
    EXPECT_NEAR(edge.y, PlayArea::kGroundEdgeY, 1e-3);
    EXPECT_NEAR(edge.x - foot.x, 2.0f, 1e-4);  // facing the camera, not stretched sideways
    EXPECT_NEAR(edge.z, foot.z, 1e-3);

    // On 9:16 nothing moves; on a taller screen the ceiling keeps its gap to the top in
    // proportion, and missed bullets still leave the screen before they are recycled.
    const float ceilingGap = view.y - (scene.Y("Ceiling") - 0.5f);
    EXPECT_NEAR(ceilingGap, (view.y - view.x) / 16.0f * 1.35f, 1e-3);
    EXPECT_GT(scene.Y("Recycle") - 1.0f, view.y);
    EXPECT_GT(scene.Y("Top"), view.y);
    // The safe zone's top (where the flame and the stick end; a unit marker, its lower edge half a
    // unit under it) keeps its place on the screen.
    const float safeTop = scene.run.engine.Find("SafeZone")->transform().Find("Top")->position().y;
    EXPECT_NEAR((view.y - (safeTop - 0.5f)) / (view.y - view.x), (13.35f - 8.5f) / 16.0f, 1e-4);
    if (c.size.y == 1920) {
      EXPECT_FLOAT_EQ(scene.Y("Ceiling"), PlayArea::kCeilingY + 0.5f);
      EXPECT_FLOAT_EQ(scene.Y("Recycle"), PlayArea::kRecycleY);
      EXPECT_FLOAT_EQ(safeTop, 9.0f);
    }
  }
}

TEST(ScreenFitTest, TheMenusPlayButtonKeepsItsGapAboveTheCharacterOnATallerScreen) {
  std::vector<float> gaps;
  for (glm::ivec2 size : {glm::ivec2(1080, 1920), glm::ivec2(1080, 2340)}) {
    SCOPED_TRACE(std::to_string(size.y));
    ScreenOfSize screen(size);
    player_test::GameSceneRun run(7);
    run.LiftFinger();
    engine::RectTransform* play = nullptr;
    ASSERT_TRUE(run.RunUntil([&] { return (play = engine::RectTransform::Of(run.engine.Find("PlayButton"))); }, 600));
    // The bottom panel slides up into place (overshooting a little, further on a taller screen
    // where it comes from further down): where it rests is the first place it holds.
    float gap = -1e9f, last = -2e9f;
    for (int i = 0; i < 600 && play->gameObject()->activeInHierarchy(); ++i) {
      glm::vec2 corners[4];
      play->GetScreenCorners(corners);
      const float feet = engine::Camera::main()->WorldToScreenPoint(run.player->transform().position()).y;
      // The button pulses about its middle: its middle less half its resting height is its foot.
      const float middle = (corners[0].y + corners[1].y + corners[2].y + corners[3].y) / 4;
      const float now = middle - play->rect().height / 2 - feet;
      if (i > 0 && std::abs(now - last) < 1e-3f && now > 0) {
        gap = now;
        break;
      }
      last = now;
      run.Frame();
    }
    gaps.push_back(gap);
  }
  // Clear of the character's head (about a unit and a half, 120 pixels a unit) on both.
  EXPECT_GT(gaps[0], 180.0f);
  EXPECT_LT(gaps[0], 600.0f);
  EXPECT_NEAR(gaps[1], gaps[0], 1.0f);
}

TEST(ScreenFitTest, EveryBodyTemplateCarriesAShadowAndOnlyTheSmallOnesSpin) {
  LevelTestWorld world;
  const ThemeLook look = ThemeLook::Default("theme_test");
  struct Case {
    const char* name;
    engine::Template body;
    engine::Template skin;
    bool spins;
  };
  const ThemeLook::Skin skin = look.skins.empty() ? ThemeLook::Skin{"Plain", {}} : look.skins.front();
  for (const Case& c : {Case{"enemy", ThemeTemplates::EnemyBody(look), ThemeTemplates::Skin(skin, look.body), true},
                        Case{"carrier", ThemeTemplates::EnemyBody(look), ThemeTemplates::Carrier(look), true},
                        Case{"boss", BossTemplates::Boss(look), {}, false},
                        Case{"secret boss", BossTemplates::SecretBoss(), {}, false}}) {
    SCOPED_TRACE(c.name);
    engine::GameObject* body = c.body.Instantiate();
    if (c.skin) c.skin.Instantiate(&body->transform(), false);
    world.Frames(1);
    auto* shadow = body->GetComponentInChildren<Shadow>();
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->transform().parent(), &body->transform());
    EXPECT_NE(shadow->_shadow->GetComponent<engine::ShapeRenderer>(), nullptr);
    EXPECT_NEAR(shadow->_shadow->transform().position().y, PlayArea::kFloorY, 1e-4);
    auto* spin = body->GetComponentInChildren<RotateTransform>();
    EXPECT_EQ(spin != nullptr, c.spins);
    if (spin) {
      EXPECT_FALSE(spin->_spinX || spin->_spinY);
    }
  }
}

/// The first enemy of a level on 9:16 and the spin placed in it.
class ScreenFitEnemyTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(enemy, nullptr);
    ASSERT_NE(spin, nullptr);
  }
  FittedScene scene{{1080, 1920}};
  EnemyController* enemy = scene.FirstEnemy();
  RotateTransform* spin = enemy ? enemy->gameObject()->GetComponentInChildren<RotateTransform>() : nullptr;
};

TEST_F(ScreenFitEnemyTest, AnEnemyCarriesAShadowOnTheFloorAndAFlatSpinUnderItsUprightNumber) {
  auto* shadow = enemy->gameObject()->GetComponentInChildren<Shadow>();
  ASSERT_NE(shadow, nullptr);
  ASSERT_TRUE(shadow->_shadow);
  EXPECT_EQ(shadow->transform().parent(), &enemy->transform());
  EXPECT_FLOAT_EQ(shadow->_groundPositionY, PlayArea::kFloorY);
  EXPECT_EQ(spin->angleMaxVelocity().x, 0.0f);
  EXPECT_EQ(spin->angleMaxVelocity().y, 0.0f);
  // The number is not under the spinning drawing.
  ASSERT_TRUE(enemy->_canvasTransform);
  for (engine::Transform* t = &enemy->_canvasTransform->transform(); t; t = t->parent())
    EXPECT_NE(t, &spin->transform());

  // Follow the enemy as it falls: the shadow stays on the floor under it, shrinking with its
  // height; the drawing turns about z only, so it always faces the camera.
  const float fade = ThemeLook::Body{}.shadowFadeHeight;
  engine::Ref<EnemyController> alive(enemy);
  const float startY = enemy->transform().position().y;
  for (int i = 0; i < 240; ++i) {
    scene.Frame();
    if (!alive) {
      ADD_FAILURE() << "the enemy was gone after " << i << " frames";
      break;
    }
    const glm::vec3 body = enemy->transform().position();
    const glm::vec3 at = shadow->_shadow->transform().position();
    EXPECT_NEAR(at.y, PlayArea::kFloorY, 1e-4);
    EXPECT_NEAR(at.x, body.x, 1e-4);
    const float size = 1.0f - std::clamp((body.y - PlayArea::kFloorY) / fade, 0.0f, 1.0f);
    EXPECT_NEAR(shadow->_shadow->transform().localScale().x, size, 1e-4) << body.y;
    const glm::vec3 facing = spin->transform().localToWorldMatrix() * glm::vec4(0, 0, 1, 0);
    EXPECT_NEAR(glm::abs(facing.z) / glm::length(facing), 1.0f, 1e-4);
  }
  ASSERT_TRUE(alive);
  EXPECT_LT(enemy->transform().position().y, startY - 1.0f);
  EXPECT_NE(spin->transform().localEulerAngles().z, 0.0f);
}

TEST_F(ScreenFitEnemyTest, TheSlowDownAndTheStickActOnTheSpinOfAPlacedEnemy) {
  ASSERT_NE(BuffHelper::instance(), nullptr);

  auto slow = std::make_shared<EnemySpeedDebuffParameter>();
  slow->multipler = 0.3f;
  slow->duration = 0.5f;
  slow->updateSelf = true;
  BuffHelper::instance()->Attach<EnemySpeedDebuff>(enemy->gameObject(), slow);
  EXPECT_FLOAT_EQ(spin->GetVelocityMultipler(), 0.3f);
  for (int i = 0; i < 60 && spin->GetVelocityMultipler() != 1.0f; ++i) scene.Frame();
  EXPECT_FLOAT_EQ(spin->GetVelocityMultipler(), 1.0f);

  engine::GameObject* stickObject = scene.run.engine.CreateObject("Stick");
  auto* stick = stickObject->AddComponent<Stick>();
  stick->Reset(1.0f, 5.0f, {0.0f, 0.0f, 0.0f});
  stick->OnEnemyTriggerEnter(enemy);
  EXPECT_FALSE(spin->enabled());
  const float turned = spin->transform().localEulerAngles().z;
  for (int i = 0; i < 10; ++i) scene.Frame();
  EXPECT_FLOAT_EQ(spin->transform().localEulerAngles().z, turned);
  stickObject->SetActive(false);
  EXPECT_TRUE(spin->enabled());
}

}  // namespace
