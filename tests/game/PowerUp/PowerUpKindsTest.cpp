/*
 * Runs the brother, fist, time-slow and shield power-ups in small worlds and checks their effect
 * while they run and what is left once they end. Except for the fists, which are launched straight
 * from their template, a test hands a pickup to the player's PlayerAbilities, steps frames, and
 * reads the session flags, the player and the enemies. Session data, the bullet pool and the
 * fists' target list are static, so fixtures reset what they use. Frames last 1/60 s in the
 * brother tests and 1/50 s in the time-slow and shield tests, which matters when changing frame
 * counts. Pure calculations are tested with tables of cases.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Buff/BuffHelper.h"
#include "Buff/EnemySpeedDebuff.h"
#include "Bullet/Bullet.h"
#include "Common/SimpleObjectPool.h"
#include "Player/CharacterCollider.h"
#include "Player/PlayerCharacter.h"
#include "Player/PlayerShooting.h"
#include "PowerUp/PlayerAbilities.h"
#include "PowerUp/Types/FistMovement.h"
#include "PowerUp/Types/PowerUpBrother.h"
#include "PowerUp/Types/PowerUpFist.h"
#include "PowerUp/Types/PowerUpShield.h"
#include "PowerUp/Types/PowerUpTimeSlow.h"
#include "Scenes/PowerUpTemplates.h"
#include "Shared/Blink.h"
#include "Tools/ScreenTouchHandler.h"
#include "engine/physics/Rigidbody2D.h"
#include "support/EnemyTestWorld.h"
#include "support/PlayerTestWorld.h"

using Type = PowerUp::PowerUpType;

namespace {

/// A player object as the game builds it, reduced to what the kinds read: the character's
/// collider with its fire point, the holder of power-ups.
struct TestPlayer {
  // Wires the parts by hand: the fire point hangs under the character's body, the body under the
  // player, and the collider is made known to PlayerCharacter. The members are plain pointers to
  // objects created in the given engine, which must outlive this struct.
  explicit TestPlayer(engine::Engine& engine) {
    object = engine.CreateObject("Player");
    character = object->AddComponent<PlayerCharacter>();
    engine::GameObject* body = engine.CreateObject("Character");
    body->transform().SetParent(&object->transform(), false);
    collider = body->AddComponent<CharacterCollider>();
    firePoint = engine.CreateObject("FirePoint");
    firePoint->transform().SetParent(&body->transform(), false);
    firePoint->transform().SetLocalPosition({0.3f, 1.4f, 0.0f});
    collider->firePoint = firePoint;
    character->characterCollider = collider;
    abilities = object->AddComponent<PlayerAbilities>();
  }
  engine::GameObject* object;
  PlayerCharacter* character;
  CharacterCollider* collider;
  engine::GameObject* firePoint;
  PlayerAbilities* abilities;
};

/// A collectable pickup of one kind, as the spawner would have placed it in the field.
template <typename T>
T* Pickup(engine::Engine& engine, float duration) {
  // The duration is set before the pickup is returned, so it is in place when UsePowerUp starts
  // the effect.
  auto* p = engine.CreateObject("Pickup")->AddComponent<T>();
  p->duration = duration;
  return p;
}

// --- brother ---

class BrotherTest : public ::testing::Test {
 protected:
  // Shared by all tests of the fixture and reached through the SessionStats singleton. SetUp
  // therefore sets the values again, and TearDown clears the singleton.
  static inline LevelStats level;
  static inline SessionStats session{&level};

  void SetUp() override {
    SessionStats::Init(&session);
    session.brother = false;
    level.fireTimer = 0.25f;
    level.bulletsPerSecond = 4.0f;
    level.firePower = 5.0f;
    // Replaces the bullet pool with bare bullets. Without gravity their velocity keeps its
    // direction, which the angle checks and the sorting by sideways speed rely on.
    Bullet::Reload(engine::Template::FromRecipe("BrotherTestBullet", [](engine::GameObject& root) {
      root.AddComponent<engine::Rigidbody2D>()->SetGravityScale(0.0f);
      root.AddComponent<Bullet>();
    }));
    touch = player.object->AddComponent<ScreenTouchHandler>();
    shooting = player.object->AddComponent<PlayerShooting>();
    shooting->ResetForNewLevel();
    w.Frame();
  }
  void TearDown() override { SessionStats::Init(nullptr); }

  /// The pair's bullets in flight: the player's own fly straight up.
  std::vector<Bullet*> Angled() const {
    std::vector<Bullet*> out;
    // Sideways speed is what tells the pair's bullets from the player's own. Inactive pool items
    // are skipped, as they are not in flight.
    for (auto& item : Bullet::pool()->items())
      if (item && item->activeSelf() && std::fabs(item->GetComponent<engine::Rigidbody2D>()->velocity().x) > 1e-3f)
        out.push_back(item->GetComponent<Bullet>());
    return out;
  }

  player_test::World w;
  // Must stay below w: members are initialised in declaration order, and this one needs the
  // engine.
  TestPlayer player{w.engine};
  ScreenTouchHandler* touch = nullptr;
  PlayerShooting* shooting = nullptr;
};

TEST(BrotherPowerTest, EachBulletOfThePairCarriesHalfTheFirePowerTruncated) {
  // Half the power is cut, not rounded: 1.99 gives 0.995 and so 0, and 41 gives 20.5 and so 20.
  const std::vector<std::pair<float, int>> cases = {{0.0f, 0}, {1.0f, 0}, {1.99f, 0}, {2.0f, 1},
                                                    {3.0f, 1}, {5.5f, 2}, {41.0f, 20}};
  for (auto [power, expected] : cases) EXPECT_EQ(PowerUpBrother::PairPower(power), expected) << power;
}

TEST_F(BrotherTest, PairsLeaveTheFirePointAt20DegreesEachFirePeriodOnlyWhileThePlayerFires) {
  auto* brother = Pickup<PowerUpBrother>(w.engine, 10.0f);
  player.abilities->UsePowerUp(brother);
  EXPECT_TRUE(session.brother);

  w.Frames(30);  // no finger: nothing, though the time runs
  EXPECT_TRUE(Angled().empty());
  EXPECT_NEAR(brother->activeTime(), 0.5f, 1e-3f);

  // A finger alone is not enough: with shooting switched off the pair stays silent too.
  shooting->SetEnabled(false);
  engine::Input::InjectTouchBegin(0, w.Screen(0.0f));
  w.Frames(10);
  EXPECT_TRUE(Angled().empty());

  shooting->SetEnabled(true);
  w.Frame();  // the first touched tick fires at once
  std::vector<Bullet*> pair = Angled();
  ASSERT_EQ(pair.size(), 2u);
  const glm::vec3 from = player.firePoint->transform().position();
  for (Bullet* b : pair) {
    // Half of the fire power 5 is 2.5, cut to 2.
    EXPECT_EQ(b->firePower(), 2);
    const glm::vec2 v = b->GetComponent<engine::Rigidbody2D>()->velocity();
    // With x passed first, atan2 measures the angle from straight up instead of from the x axis;
    // the absolute value covers both sides.
    EXPECT_NEAR(std::fabs(glm::degrees(std::atan2(v.x, v.y))), 20.0f, 0.01f);
    EXPECT_NEAR(b->transform().position().y, from.y, 0.5f);
  }
  // A negative product means that the two sideways speeds have opposite signs.
  EXPECT_LT(pair[0]->GetComponent<engine::Rigidbody2D>()->velocity().x *
                pair[1]->GetComponent<engine::Rigidbody2D>()->velocity().x,
            0.0f);  // one to each side

  // One pair per fire period: 60 frames of 1/60 s at 0.25 s is four more.
  w.Frames(60);
  int fired = 0;
  // Unlike Angled, this also counts inactive bullets, so those whose flight is over are not lost.
  // The first pair plus four more make 10; the lower bound leaves room for one pair falling just
  // outside the second.
  for (auto& item : Bullet::pool()->items())
    if (item && std::fabs(item->GetComponent<engine::Rigidbody2D>()->velocity().x) > 1e-3f) ++fired;
  EXPECT_GE(fired, 8);
  EXPECT_LE(fired, 10);

  player.abilities->CleanPowerUps();
  EXPECT_FALSE(session.brother);
  engine::Input::InjectTouchEnd(0);
}

// --- fists ---

class FistTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w.StartLevel(3);
    w.level.bulletsPerSecond = 4.0f;
    w.level.firePower = 3.0f;  // strikes of 3
    top = w.engine.CreateObject("Top");
    top->transform().SetPosition({0.0f, 14.0f, 0.0f});
    // The list of claimed enemies is static and would otherwise carry a claim over from another
    // test.
    FistMovement::CleanUpCurrentTarget();
    PowerUpSettings settings;
    settings.fist.speed = 12.0f;
    // The fists search the manager's own list of living enemies, so enemies spawned later in a
    // test become targets without further wiring.
    fistTemplate = PowerUpTemplates::Fist(settings, w.manager->aliveEnemies);
    launcher = w.engine.CreateObject("FirePoint");
  }
  void TearDown() override { FistMovement::CleanUpCurrentTarget(); }

  // Creates a fist as a child of the launcher, where it stays until it has a target.
  FistMovement* Launch() {
    engine::GameObject* go = fistTemplate.Instantiate(&launcher->transform(), false);
    return go->GetComponent<FistMovement>();
  }

  EnemyTestWorld w;
  engine::GameObject* top = nullptr;
  engine::GameObject* launcher = nullptr;
  engine::Template fistTemplate;
};

TEST_F(FistTest, TwoFistsNeverChaseOneEnemyAndAWaitingFistTakesOffWhenAFreeEnemyAppears) {
  EnemyController* near = w.Spawn(100, 1, {0.5f, 4.0f, 0.0f});
  FistMovement* a = Launch();
  FistMovement* b = Launch();
  w.Frames(1);
  EXPECT_EQ(a->state(), FistMovement::State::Moving);
  EXPECT_EQ(a->target(), near->gameObject());
  EXPECT_EQ(a->transform().parent(), nullptr);  // in flight on its own
  // The enemy is already claimed by the first fist, so the second one waits on the launcher
  // instead of sharing it.
  EXPECT_EQ(b->state(), FistMovement::State::WaitTarget);
  EXPECT_EQ(b->transform().parent(), &launcher->transform());
  EXPECT_EQ(FistMovement::currentTargets().size(), 1u);

  EnemyController* other = w.Spawn(100, 1, {-2.0f, 6.0f, 0.0f});
  w.Frames(1);
  EXPECT_EQ(b->state(), FistMovement::State::Moving);
  EXPECT_EQ(b->target(), other->gameObject());
  EXPECT_EQ(FistMovement::currentTargets().size(), 2u);
}

TEST_F(FistTest, AStrikeDealsTheFistsPowerAndFreesTheEnemyForTheNextFist) {
  EnemyController* enemy = w.Spawn(100, 1, {0.0f, 3.0f, 0.0f});
  // The enemy is held still by stopping its movement, gravity and velocity, so the fist's hit does
  // not depend on where it would have drifted.
  enemy->movement->SetEnabled(false);
  enemy->GetComponent<engine::Rigidbody2D>()->SetGravityScale(0.0f);
  enemy->GetComponent<engine::Rigidbody2D>()->SetVelocity({0.0f, 0.0f});
  // A Ref turns false once the object is destroyed, so the loop can watch the fist without
  // touching a dead pointer.
  engine::Ref<engine::GameObject> fist(Launch()->gameObject());
  for (int i = 0; i < 200 && fist; ++i) w.Frames(1);
  EXPECT_FALSE(fist);
  EXPECT_EQ(enemy->value->currentValue(), 100 - 3);  // 4 shots/s x 3 x 0.25
  // The strike must give up its claim; a leftover entry would keep later fists away from an enemy
  // that is still alive.
  EXPECT_TRUE(FistMovement::currentTargets().empty());
}

TEST_F(FistTest, AFistWhoseTargetDiesFliesToTheTopAndVanishesThereWithoutDamage) {
  EnemyController* enemy = w.Spawn(100, 1, {3.0f, 3.0f, 0.0f});
  FistMovement* fist = Launch();
  engine::Ref<engine::GameObject> fistObject(fist->gameObject());
  w.Frames(2);
  ASSERT_EQ(fist->target(), enemy->gameObject());
  // The hit of 1000 exceeds the enemy's value of 100 and kills it in mid-chase; one frame later
  // the fist has switched to the top object.
  enemy->value->OnHit(1000);
  w.Frames(1);
  EXPECT_EQ(fist->target(), top);
  for (int i = 0; i < 400 && fistObject; ++i) w.Frames(1);
  EXPECT_FALSE(fistObject);
}

TEST_F(FistTest, AFistWithNoTopAfterASceneChangeVanishesWithoutDamage) {
  // The handle of the top of an earlier scene reads as gone; the fist looks for this scene's.
  FistMovement* first = Launch();
  // This frame makes the first fist look up the top object, so the static handle is filled before
  // that object is destroyed.
  w.Frames(1);
  EXPECT_EQ(FistMovement::top(), top);
  w.engine.Destroy(first->gameObject());
  w.engine.Destroy(top);
  w.Frames(1);
  engine::LogCapture log;
  EnemyController* enemy = w.Spawn(100, 1, {3.0f, 3.0f, 0.0f});
  FistMovement* fist = Launch();
  engine::Ref<engine::GameObject> fistObject(fist->gameObject());
  w.Frames(2);
  EXPECT_TRUE(log.Contains("top game object == null"));
  // With its enemy dead and no top to fly to, the fist has no goal left and must remove itself.
  enemy->value->OnHit(1000);
  w.Frames(2);
  EXPECT_FALSE(fistObject);
}

TEST(FistSteerTest, SteeringTurnsByAFifthOverNineDegreesSnapsBelowAndIsNeverNaN) {
  struct Case {
    glm::vec3 up, direction;
    float expectedAngle;  // degrees between the new up and the old one
  };
  const float d45 = std::sqrt(0.5f);
  // An angle above nine degrees is cut to a fifth: 90 gives 18 and 180 gives 36. Opposite vectors
  // are listed twice because their cross product is zero and yields no turning axis. An expected
  // angle of -1 skips the angle check and leaves the length and NaN checks.
  const std::vector<Case> cases = {
      {{0, 1, 0}, {1, 0, 0}, 18.0f},         // a right angle: a fifth of it
      {{0, 1, 0}, {0, -1, 0}, 36.0f},        // exactly backwards
      {{1, 0, 0}, {-1, 0, 0}, 36.0f},        // backwards, sideways
      {{0, 1, 0}, {0.1f, 0.995f, 0}, 5.7f},  // under nine degrees: straight onto it
      {{0, 1, 0}, {0, 0, 0}, 0.0f},          // no direction: keeps its course
      {{0, 0.5f, 0.866f}, {d45, d45, 0}, -1.0f},
  };
  for (const Case& c : cases) {
    // Normalising a zero vector divides by zero, so the case without a direction is passed on as
    // it is.
    const glm::vec3 dir = glm::length(c.direction) > 0 ? glm::normalize(c.direction) : c.direction;
    const glm::vec3 up = FistMovement::Steer(c.up, dir);
    ASSERT_FALSE(std::isnan(up.x) || std::isnan(up.y) || std::isnan(up.z));
    EXPECT_NEAR(glm::length(up), 1.0f, 1e-4f);
    if (c.expectedAngle >= 0.0f) {
      // Rounding can push the dot product slightly past 1, where acos returns NaN; the clamp
      // prevents that.
      const float turned = glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(c.up), up), -1.0f, 1.0f)));
      EXPECT_NEAR(turned, c.expectedAngle, 0.1f);
    }
  }
}

// --- time slow ---

class TimeSlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w.StartLevel(3);
    buffs = w.engine.CreateObject("BuffHelper")->AddComponent<BuffHelper>();
    // The helper works on the manager's list, so the slow-down reaches the enemies spawned by the
    // test.
    buffs->aliveEnemies = w.manager->aliveEnemies;
    w.session.timeSlow = false;
  }
  EnemyTestWorld w;
  BuffHelper* buffs = nullptr;
  TestPlayer player{w.engine};
};

TEST_F(TimeSlowTest, ARestartRunsThePowerUpOnButTheSlowDownKeepsTheSpanItWasGiven) {
  EnemyController* enemy = w.Spawn(100, 1, {0.0f, 5.0f, 0.0f});
  auto* slow = Pickup<PowerUpTimeSlow>(w.engine, 2.0f);
  slow->_audioHandler._audioClip = {std::make_shared<engine::AudioClip>()};
  player.abilities->UsePowerUp(slow);
  EXPECT_TRUE(w.session.timeSlow);
  auto* debuff = enemy->GetComponent<EnemySpeedDebuff>();
  ASSERT_NE(debuff, nullptr);
  EXPECT_FLOAT_EQ(debuff->currentParameter()->multipler, 0.5f);
  EXPECT_NE(w.engine.Find("TimeSlowAudioHandler"), nullptr);

  w.Frames(50);  // 1 s
  auto* again = Pickup<PowerUpTimeSlow>(w.engine, 2.0f);
  player.abilities->UsePowerUp(again);
  // The second pickup sets the running power-up back to zero instead of starting its own.
  EXPECT_FLOAT_EQ(slow->activeTime(), 0.0f);
  ASSERT_EQ(buffs->enemiesBuffInfos().size(), 1u);
  // The enemy's slow-down is not restarted: it has run for 1 s of its 2 s and goes on from there.
  EXPECT_NEAR(static_cast<EnemySpeedDebuffParameter*>(buffs->enemiesBuffInfos()[0]->parameter.get())->runTime, 1.0f,
              0.05f);

  // The restarted power-up is at 1.2 s of 2 s here, so it is still active and its sound object
  // still exists.
  w.Frames(60);  // 2.2 s after the first pickup: the slow-down is over, the power-up is not
  EXPECT_EQ(enemy->GetComponent<EnemySpeedDebuff>(), nullptr);
  EXPECT_TRUE(slow->active());
  EXPECT_NE(w.engine.Find("TimeSlowAudioHandler"), nullptr);

  // This brings the power-up to 2.4 s, past its 2 s, so the flag, the buff entries and the sound
  // object must be gone.
  w.Frames(60);
  EXPECT_FALSE(w.session.timeSlow);
  EXPECT_TRUE(buffs->enemiesBuffInfos().empty());
  EXPECT_EQ(w.engine.Find("TimeSlowAudioHandler"), nullptr);
}

TEST(TimeSlowTickingTest, TheGapShrinksLinearlyOverTheDurationAndAZeroDurationIsAtItsEnd) {
  struct Case {
    float runTime, duration, gap;
  };
  // Halfway, at 4 of 8 seconds, the gap is 0.4 - 0.5 x 0.2 = 0.3. Running past the end stays at
  // 0.2, and a zero duration must give 0.2 as well instead of the NaN of 0 / 0.
  for (const Case& c : std::vector<Case>{{0.0f, 8.0f, 0.4f},
                                         {4.0f, 8.0f, 0.3f},
                                         {8.0f, 8.0f, 0.2f},
                                         {20.0f, 8.0f, 0.2f},
                                         {0.0f, 0.0f, 0.2f},
                                         {3.0f, 0.0f, 0.2f}}) {
    const float gap = TimeSlowAudioHandler::IntervalAt(0.4f, 0.2f, c.runTime, c.duration);
    EXPECT_FALSE(std::isnan(gap));
    EXPECT_NEAR(gap, c.gap, 1e-5f) << c.runTime << " of " << c.duration;
  }
}

// --- shield ---

class ShieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w.session.shield = false;
    w.Frames(1);  // the holder empties the shared list before its first frame
  }
  PowerUpShield* ShieldPickup(float duration) {
    auto* shield = Pickup<PowerUpShield>(w.engine, duration);
    // Blinking covers the last second, so a shield of 3 s starts to blink at 2 s.
    shield->blinkingTime = 1.0f;
    shield->shieldTemplate = PowerUpTemplates::Shield();
    return shield;
  }
  LevelTestWorld w;
  TestPlayer player{w.engine};
};

TEST_F(ShieldTest, TheShieldMakesThePlayerInvincibleBlinksAtTheEndAndTakesItAllAwayWhenItEnds) {
  PowerUpShield* shield = ShieldPickup(3.0f);
  player.abilities->UsePowerUp(shield);
  // Held as a Ref so that the final check can tell that the shell was destroyed.
  engine::Ref<engine::GameObject> shell(shield->shield());
  ASSERT_TRUE(shell);
  EXPECT_EQ(shell->transform().parent(), &player.object->transform());
  EXPECT_TRUE(player.collider->invincible);
  EXPECT_TRUE(w.session.shield);
  EXPECT_FALSE(shield->blink()->enabled());

  w.Frames(90);  // 1.8 s: steady
  EXPECT_FALSE(shield->blink()->enabled());
  w.Frames(20);  // past 2 s: the last second blinks
  EXPECT_TRUE(shield->blink()->enabled());

  // 160 frames make 3.2 s, past the duration of 3 s.
  w.Frames(50);
  EXPECT_FALSE(player.collider->invincible);
  EXPECT_FALSE(w.session.shield);
  EXPECT_FALSE(shell);
}

TEST_F(ShieldTest, APickupTouchedTwiceInOneStepIsUsedOnceAndStillEnds) {
  PowerUpShield* shield = ShieldPickup(1.0f);
  // The total is kept in a singleton, so the test compares against its current value and not
  // against zero.
  const int before = PlayData::instance()->powerupsCollectedTotal;
  player.abilities->UsePowerUp(shield);
  engine::Ref<engine::GameObject> shell(shield->shield());
  player.abilities->UsePowerUp(shield);  // a second contact in the same physics step
  EXPECT_EQ(PlayData::instance()->powerupsCollectedTotal, before + 1);
  // The same shell must survive the second call; a replacement would leave the first one attached
  // to the player with nothing to remove it.
  EXPECT_EQ(shield->shield(), shell.Get());
  EXPECT_EQ(player.abilities->_activePowerUpList->Items.size(), 1u);

  // Another shield pickup only restarts the running one: no second shell, no second count.
  w.Frames(20);
  PowerUpShield* another = ShieldPickup(1.0f);
  player.abilities->UsePowerUp(another);
  EXPECT_EQ(PlayData::instance()->powerupsCollectedTotal, before + 1);
  EXPECT_FLOAT_EQ(shield->activeTime(), 0.0f);
  // The second pickup hands its effect to the running shield and never gets a shell of its own.
  EXPECT_EQ(another->shield(), nullptr);

  // 1.2 s after the restart the 1 s shield is over.
  w.Frames(60);
  EXPECT_FALSE(player.collider->invincible);
  EXPECT_FALSE(shell);
  // Counts the shells by name among the player's children, which would also reveal an extra shell
  // that the Ref above does not follow.
  int shells = 0;
  for (engine::Transform* child : player.object->transform().children())
    if (child->gameObject()->name() == "Shield") ++shells;
  EXPECT_EQ(shells, 0);
}

}  // namespace
