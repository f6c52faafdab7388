#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Enemy/Boss/BossController.h"
#include "Enemy/Boss/BossLaser.h"
#include "Enemy/Boss/BossMovement.h"
#include "Enemy/Boss/SecretBoss/SecretBossController.h"
#include "Enemy/Boss/SecretBoss/SecretBossLaser.h"
#include "Player/CharacterCollider.h"
#include "Player/PlayerHealth.h"
#include "Scenes/BossTemplates.h"
#include "Shared/Layers.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "support/EnemyTestWorld.h"

namespace {

// A binary fraction of a second, so the scaled clock adds up exactly.
constexpr float kDt = 1.0f / 32.0f;

/// A bare boss: its path, its laser and a hidden beam, on the level-play test world.
struct LaserRig {
  explicit LaserRig(int minInterval = 3, int maxInterval = 6) {
    boss = world.engine.CreateObject("Boss");
    boss->transform().SetPosition({0.0f, 9.0f, 0.0f});
    movement = boss->AddComponent<BossMovement>();
    laser = boss->AddComponent<BossLaser>();
    beam = world.engine.CreateObject("Beam");
    beam->transform().SetParent(&boss->transform(), false);
    beam->SetActive(false);
    laser->_movement.Reset(movement);
    laser->_laser.Reset(beam);
    laser->_minInterval = minInterval;
    laser->_maxInterval = maxInterval;
    world.Frames(1, kDt);  // the boss starts
    started = world.engine.time();
  }

  /// Runs frames until the beam's shown state becomes `on`; the clock then.
  double UntilBeam(bool on, int maxFrames = 2000) {
    for (int i = 0; i < maxFrames && beam->activeSelf() != on; ++i) world.Frames(1, kDt);
    EXPECT_EQ(beam->activeSelf(), on);
    return world.engine.time();
  }
  /// Runs frames until the laser is back in its pause; the clock then.
  double UntilPause(int maxFrames = 200) {
    for (int i = 0; i < maxFrames && laser->state() != BossLaser::FireState::Finish; ++i) world.Frames(1, kDt);
    EXPECT_EQ(laser->state(), BossLaser::FireState::Finish);
    return world.engine.time();
  }

  LevelTestWorld world;
  engine::GameObject* boss = nullptr;
  engine::GameObject* beam = nullptr;
  BossMovement* movement = nullptr;
  BossLaser* laser = nullptr;
  double started = 0.0;
};

/// The game's layer names for a test that needs the beams' "Laser" layer.
struct NamedLayers {
  NamedLayers() {
    const char* names[] = {"Player", "Enemy", "Gem", "PowerUp", "Wall", "Laser", "Recycle", "Spell"};
    for (int i = 0; i < 8; ++i) engine::LayerMask::SetLayerName(8 + i, names[i]);
    Layers::Refresh();
  }
  ~NamedLayers() {
    engine::LayerMask::ResetLayerNames();
    Layers::Refresh();
  }
};

/// A boss from its template standing still at (0, 9), with the player's stand-ins at the height
/// of the player: the character's real contact handler on a trigger body. Its laser runs its own
/// cycle, quickened to a beam every 6.4 s, and lifts the boss to (0, 9.5) to fire.
struct BeamWorld {
  NamedLayers layers;
  EnemyTestWorld world;

  explicit BeamWorld(const engine::Template& bossTemplate) {
    boss = bossTemplate.Instantiate()->GetComponent<BossController>();
    boss->value->originalValue = 100;
    boss->transform().SetPosition({0.0f, 9.0f, 0.0f});
    // No path: the boss stays where the laser puts it.
    boss->movement->SetEnabled(false);
    laser = boss->GetComponent<BossLaser>();
    laser->_movement.Reset();
    laser->_firstDelay = 0.0f;
    laser->_minInterval = laser->_maxInterval = 1;
    world.Frames(1);
    boss->_spawnTimer = 1e9f;  // no children in the way
  }

  PlayerHealth* StandIn(float x) {
    engine::GameObject* go = world.engine.CreateObject("Character");
    go->SetLayer(Layers::Player());
    go->transform().SetPosition({x, 0.0f, 0.0f});
    go->AddComponent<engine::Rigidbody2D>()->SetGravityScale(0.0f);
    auto* collider = go->AddComponent<engine::CircleCollider2D>(0.3f);
    auto* health = go->AddComponent<PlayerHealth>();
    auto* contact = go->AddComponent<CharacterCollider>();
    contact->_collider.Reset(collider);
    contact->health.Reset(health);
    return health;
  }

  void Until(BossLaser::FireState state) {
    for (int i = 0; i < 1000 && laser->state() != state; ++i) world.Frames(1);
    ASSERT_EQ(laser->state(), state);
  }

  BossController* boss = nullptr;
  BossLaser* laser = nullptr;
};

}  // namespace

TEST(BossLaserTest, TheCycleWaitsTurnsUpFiresAndReturnsToTheExactStopPointWhileEnemiesArePaused) {
  LaserRig rig;
  // As after the player's death: ordinary enemies freeze, the boss's laser goes on.
  rig.world.session.enemyPaused = true;
  const double pause = rig.laser->timer() - rig.started - rig.laser->_firstDelay;
  EXPECT_TRUE(pause == 3.0 || pause == 4.0 || pause == 5.0) << pause;

  // The last frame of the pause: the path moves the boss once more, then the laser takes it off
  // its path and starts the turn from there.
  while (rig.laser->state() == BossLaser::FireState::Finish) rig.world.Frames(1, kDt);
  const double turned = rig.world.engine.time();
  const glm::vec3 stop = rig.boss->transform().position();
  const glm::quat stopRotation = rig.boss->transform().localRotation();
  EXPECT_GE(turned, rig.laser->timer());
  EXPECT_LT(turned - kDt, rig.laser->timer());
  EXPECT_FALSE(rig.movement->enabled());
  const double on = rig.UntilBeam(true);
  EXPECT_NEAR(on - turned, 0.2, kDt + 1e-9);
  EXPECT_NEAR(on - rig.started, rig.laser->_firstDelay + pause + 0.2, kDt + 1e-9);

  // Upright, half a unit above the stop point, still while the beam is on.
  for (int i = 0; i < 10; ++i) {
    rig.world.Frames(1, kDt);
    glm::vec3 p = rig.boss->transform().position();
    EXPECT_NEAR(p.x, stop.x, 1e-5f);
    EXPECT_NEAR(p.y, stop.y + 0.5f, 1e-5f);
    EXPECT_NEAR(std::abs(rig.boss->transform().localRotation().w), 1.0f, 1e-5f);
  }
  const double off = rig.UntilBeam(false);
  EXPECT_NEAR(off - on, 5.0, kDt + 1e-9);

  const double back = rig.UntilPause();
  EXPECT_NEAR(back - off, 0.2, kDt + 1e-9);
  glm::vec3 p = rig.boss->transform().position();
  EXPECT_NEAR(p.x, stop.x, 1e-5f);
  EXPECT_NEAR(p.y, stop.y, 1e-5f);
  EXPECT_NEAR(std::abs(glm::dot(rig.boss->transform().localRotation(), stopRotation)), 1.0f, 1e-5f);
  EXPECT_TRUE(rig.movement->enabled());
  const double nextPause = rig.laser->timer() - back;
  EXPECT_TRUE(nextPause == 3.0 || nextPause == 4.0 || nextPause == 5.0) << nextPause;
  // The path resumes from where it froze.
  float phase = rig.movement->moveProgress();
  rig.world.Frames(1, kDt);
  EXPECT_GT(rig.movement->moveProgress(), phase);
}

TEST(BossLaserTest, FuryKeepsTheRunningPauseAndShortensTheLaterOnesByTheLevelsReduction) {
  struct Case {
    int level;
    double later;
  };
  for (const Case& c : {Case{5, 3.0}, Case{50, 3.0}, Case{51, 2.0}, Case{120, 2.0}}) {
    LaserRig rig(4, 4);  // a bound equal to the smallest pause draws exactly that pause
    PlayData::instance()->currentLevel = c.level;
    EXPECT_NEAR(rig.laser->timer() - rig.started, 5.0 + 4.0, 1e-9);
    rig.UntilBeam(true);
    rig.UntilBeam(false);
    double back = rig.UntilPause();
    double running = rig.laser->timer();
    EXPECT_NEAR(running - back, 4.0, 1e-9);
    rig.world.Frames(3, kDt);
    rig.laser->StartFury();
    EXPECT_EQ(rig.laser->timer(), running) << c.level;
    rig.UntilBeam(true);
    rig.UntilBeam(false);
    back = rig.UntilPause();
    EXPECT_NEAR(rig.laser->timer() - back, c.later, 1e-9) << c.level;
  }
}

TEST(BossLaserTest, TheBossFuryShortensItsLaserPausesAndTheSecretBossTurnsItsFuryFace) {
  {
    BeamWorld plain(BossTemplates::Boss(ThemeLook::Default("look")));
    plain.boss->value->OnHit(71);
    plain.world.Frames(1);
    ASSERT_TRUE(plain.boss->_fury);
    EXPECT_EQ(plain.laser->_minInterval, 0);  // one less on level 5
    EXPECT_EQ(plain.laser->_maxInterval, 0);
    EXPECT_TRUE(plain.boss->furyVFX->activeSelf());
  }

  BeamWorld secret(BossTemplates::SecretBoss());
  auto* controller = dynamic_cast<SecretBossController*>(secret.boss);
  ASSERT_NE(controller, nullptr);
  ASSERT_NE(dynamic_cast<SecretBossLaser*>(secret.laser), nullptr);
  engine::Renderer* renderer = controller->_bossRenderer.Get();
  ASSERT_NE(renderer, nullptr);
  const auto calm = renderer->sharedMaterials()[2]->mainTexture();
  ASSERT_NE(calm, nullptr);
  EXPECT_FALSE(controller->furyVFX->activeSelf());
  secret.boss->value->OnHit(71);
  secret.world.Frames(1);
  EXPECT_EQ(renderer->sharedMaterials()[2]->mainTexture(), controller->_furyTexs);
  EXPECT_NE(controller->_furyTexs, calm);
  EXPECT_TRUE(controller->furyVFX->activeSelf());
  EXPECT_EQ(secret.laser->_minInterval, 0);
}

TEST(BossLaserTest, ABrokenFuryFaceSlotIsLoggedAndTheFuryStillRuns) {
  BeamWorld secret(BossTemplates::SecretBoss());
  auto* controller = dynamic_cast<SecretBossController*>(secret.boss);
  ASSERT_NE(controller, nullptr);
  controller->_expressionMaterialIndex = 7;
  engine::LogCapture log;
  secret.boss->value->OnHit(71);
  secret.world.Frames(1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no face material 7"));
  EXPECT_TRUE(secret.boss->_fury);
  EXPECT_EQ(secret.laser->_minInterval, 0);
}

TEST(BossLaserTest, TheBeamKillsThePlayerUnderItAndOnlyWhileItIsOn) {
  BeamWorld w(BossTemplates::Boss(ThemeLook::Default("look")));
  PlayerHealth* under = w.StandIn(0.0f);
  PlayerHealth* aside = w.StandIn(2.0f);
  w.Until(BossLaser::FireState::RotateTo);
  EXPECT_TRUE(under->alive());
  w.Until(BossLaser::FireState::Start);
  w.world.Frames(2);
  EXPECT_FALSE(under->alive());
  EXPECT_TRUE(aside->alive());
  // Once the beam is off the spot is safe again, and a boss already brought to zero hurts no more.
  w.Until(BossLaser::FireState::Finish);
  under->Reset();
  w.world.Frames(5);
  EXPECT_TRUE(under->alive());
  w.boss->value->OnHit(100);
  w.Until(BossLaser::FireState::Start);
  w.world.Frames(2);
  EXPECT_TRUE(under->alive());
}

TEST(BossLaserTest, TheSecretBossFiresItsMiddleBeamItsSideBeamsThenAllInTurn) {
  BeamWorld w(BossTemplates::SecretBoss());
  auto* laser = dynamic_cast<SecretBossLaser*>(w.laser);
  ASSERT_NE(laser, nullptr);
  // Where the side beams cross the player's height: they fan out from the claws of the lifted boss.
  const float side = 0.98f + (9.5f - 0.42f) * std::tan(BossTemplates::kSideBeamAngle * 3.14159265f / 180.0f);
  PlayerHealth* middle = w.StandIn(0.0f);
  PlayerHealth* left = w.StandIn(-side);
  PlayerHealth* right = w.StandIn(side);
  PlayerHealth* gap = w.StandIn(1.6f);
  engine::Animator* animator = laser->_animator.Get();
  ASSERT_NE(animator, nullptr);
  EXPECT_FALSE(laser->_attackStartVfx->activeSelf());

  struct Pattern {
    bool middle, sides;
    int state;
  };
  const Pattern order[] = {{true, false, 1}, {false, true, 2}, {true, true, 3}, {true, false, 1}};
  for (int i = 0; i < 4; ++i) {
    const Pattern& p = order[i];
    w.Until(BossLaser::FireState::Start);
    EXPECT_TRUE(laser->_attackStartVfx->activeSelf());
    EXPECT_EQ(animator->GetInteger("state"), p.state) << i;
    w.world.Frames(2);
    EXPECT_EQ(!middle->alive(), p.middle) << i;
    EXPECT_EQ(!left->alive(), p.sides) << i;
    EXPECT_EQ(!right->alive(), p.sides) << i;
    EXPECT_TRUE(gap->alive()) << i;
    // The attack pose lasts 0.3 s of the scaled clock.
    w.world.Frames(10);  // 0.24 s since the beam came on
    EXPECT_EQ(animator->GetInteger("state"), p.state) << i;
    w.world.Frames(4);
    EXPECT_EQ(animator->GetInteger("state"), 0) << i;
    w.Until(BossLaser::FireState::RotateFrom);
    EXPECT_FALSE(laser->_attackStartVfx->activeSelf());
    for (auto& beam : laser->_lasers) EXPECT_FALSE(beam->activeSelf());
    for (PlayerHealth* h : {middle, left, right}) h->Reset();
  }
}

TEST(BossLaserTest, MissingBeamsOrPatternsAreLoggedAndSkipped) {
  struct Case {
    int beams;
    int patterns;
    const char* warning;
    std::vector<int> states;  // the animator's state at each of four starts
  };
  for (const Case& c : {Case{1, 3, "pattern 1 needs 2", {1, 0, 0, 1}}, Case{0, 3, "pattern 0 needs 1", {0, 0, 0, 0}},
                        Case{2, 0, "no laser patterns", {0, 0, 0, 0}}, Case{2, 2, "", {1, 2, 1, 2}}}) {
    LevelTestWorld world;
    engine::GameObject* boss = world.engine.CreateObject("SecretBoss");
    auto* animator = boss->AddComponent<engine::Animator>();
    auto* laser = boss->AddComponent<SecretBossLaser>();
    laser->_animator.Reset(animator);
    for (int i = 0; i < c.beams; ++i) {
      engine::GameObject* beam = world.engine.CreateObject("Beam");
      beam->SetActive(false);
      laser->_lasers.push_back(engine::Ref<engine::GameObject>(beam));
    }
    laser->_animationStates.resize(static_cast<size_t>(c.patterns));
    world.Frames(1);
    engine::LogCapture log;
    for (int i = 0; i < 4; ++i) {
      laser->LaserStart();
      EXPECT_EQ(animator->GetInteger("state"), c.states[static_cast<size_t>(i)]) << c.beams << c.patterns << i;
      laser->LaserStop();
      world.Frames(20);
    }
    if (*c.warning) {
      EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.warning)) << c.warning;
      EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1) << c.warning;  // once per boss
    } else {
      EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    }
  }
}
