#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "Bullet/Bullet.h"
#include "Common/SimpleObjectPool.h"
#include "Player/PlayerMovement.h"
#include "Player/PlayerShooting.h"
#include "Stats/LevelStats.h"
#include "Stats/SessionStats.h"
#include "Theme/Theme.h"
#include "Tools/ScreenTouchHandler.h"
#include "engine/physics/Rigidbody2D.h"
#include "support/PlayerTestWorld.h"

using engine::Input;

namespace {

TEST(FireCarryTest, FirePowerFractionsAreCarriedFromBulletToBullet) {
  struct Case {
    float power;
    std::vector<int> expected;
  };
  const std::vector<Case> cases = {
      {1.3f, {1, 1, 1, 2, 1, 1, 2}},     {0.5f, {0, 1, 0, 1, 0, 1}}, {1.0f, {1, 1, 1, 1}},
      {2.25f, {2, 2, 2, 3, 2, 2, 2, 3}}, {0.0f, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    float carry = 0.0f;
    std::vector<int> got;
    for (size_t i = 0; i < c.expected.size(); ++i) got.push_back(PlayerShooting::TakeBulletPower(carry, c.power));
    EXPECT_EQ(got, c.expected) << "fire power " << c.power;
  }
}

TEST(FireCarryTest, TheFirstBulletIsFiredAheadAndPaidBackByLaterShots) {
  struct Case {
    float carry, elapsed, rate;
    int bullets;
    float carryAfter;
  };
  const std::vector<Case> cases = {
      {0.0f, 1.0f / 60.0f, 3.0f, 1, -0.95f},   // second frame of a touch
      {-0.95f, 1.0f / 3.0f, 3.0f, 1, -0.95f},  // every later shot at the default rate
      {0.0f, 0.05f, 40.0f, 2, 0.0f},          {0.5f, 0.05f, 40.0f, 2, 0.5f},
      {0.9f, 0.05f, 30.0f, 2, 0.4f},          {0.0f, 0.0f, 3.0f, 1, -1.0f},
  };
  for (const Case& c : cases) {
    float carry = c.carry;
    EXPECT_EQ(PlayerShooting::TakeBulletCount(carry, c.elapsed, c.rate), c.bullets);
    EXPECT_NEAR(carry, c.carryAfter, 1e-5f);
  }
}

TEST(FireCarryTest, LanesAreCentredOnTheFirePoint) {
  EXPECT_FLOAT_EQ(PlayerShooting::FirstLaneX(0.0f, 0.1f, 1), 0.0f);
  EXPECT_FLOAT_EQ(PlayerShooting::FirstLaneX(0.0f, 0.1f, 2), -0.05f);
  EXPECT_FLOAT_EQ(PlayerShooting::FirstLaneX(1.0f, 0.25f, 3), 0.75f);
}

/// A player with touch input and shooting; bullets are bare Bullet objects from a counted recipe.
class ShootingTest : public ::testing::Test {
 protected:
  static inline LevelStats level;
  static inline SessionStats session{&level};

  void SetUp() override {
    SessionStats::Init(&session);
    level.bulletsPerSecond = 3.0f;
    level.fireTimer = 1.0f / 3.0f;
    level.firePower = 1.0f;
    player = w.engine.CreateObject("Player");
    touch = player->AddComponent<ScreenTouchHandler>();
    shooting = player->AddComponent<PlayerShooting>();
    shooting->darkBulletTemplate = BulletTemplate("dark");
    shooting->lightBulletTemplate = BulletTemplate("light");
    shooting->ResetForNewLevel();
    shooting->ReloadBullet();
    w.Frame();
  }
  engine::Template BulletTemplate(const std::string& name) {
    // The pool keeps the template past this test: count through a shared cell, not `this`.
    return engine::Template::FromRecipe(name, [made = made](engine::GameObject& root) {
      ++*made;
      root.AddComponent<engine::Rigidbody2D>()->SetGravityScale(0.0f);
      root.AddComponent<Bullet>();
    });
  }
  /// Bullets handed out and still active, in the order the pool made them.
  std::vector<Bullet*> Flying() const {
    std::vector<Bullet*> out;
    if (!Bullet::pool()) return out;
    for (auto& item : Bullet::pool()->items())
      if (item && item->activeSelf()) out.push_back(item->GetComponent<Bullet>());
    return out;
  }
  void Press(float x = 0.0f) { Input::InjectTouchBegin(0, w.Screen(x)); }
  void Lift() { Input::InjectTouchEnd(0); }

  player_test::World w;
  engine::GameObject* player = nullptr;
  ScreenTouchHandler* touch = nullptr;
  PlayerShooting* shooting = nullptr;
  std::shared_ptr<int> made = std::make_shared<int>(0);
};

TEST_F(ShootingTest, AOneFrameTouchFiresNothingAndATwoFrameTouchFiresOneBullet) {
  Press();
  w.Frame();
  ASSERT_TRUE(touch->isScreenTouched());
  touch->SetEnabled(false);  // the touch is over after one touched frame
  w.Frame();
  EXPECT_EQ(*made, 0);
  EXPECT_FALSE(shooting->firing());

  touch->SetEnabled(true);
  shooting->ResetForNewLevel();
  w.Frames(2);  // the finger is still down: two touched frames
  EXPECT_EQ(Flying().size(), 1u);
}

TEST_F(ShootingTest, TheOwedCountCoversTheWholeTouch) {
  // A fire period longer than the rate asks for: each shot carries what the time since the last owes.
  level.fireTimer = 1.0f;
  Press();
  w.Frames(2);
  EXPECT_EQ(Flying().size(), 1u);  // ahead of time: 0.05 owed, 1 fired
  w.Frames(60);
  EXPECT_EQ(Flying().size(), 3u);  // -0.95 + 3 = 2.05: two more
  w.Frames(60);
  EXPECT_EQ(Flying().size(), 6u);  // 0.05 + 3: three more
  Lift();
  w.Frames(2);
  EXPECT_FALSE(shooting->firing());

  // A new touch before the pending fire time waits for it, then pays for the whole touch.
  Press();
  w.Frames(30);
  EXPECT_EQ(Flying().size(), 6u);
  w.Frames(32);
  EXPECT_EQ(Flying().size(), 8u);
}

TEST_F(ShootingTest, AFastRateFiresShotsOfSeveralBulletsCentredOnTheFirePoint) {
  level.bulletsPerSecond = 40.0f;
  level.fireTimer = 0.05f;
  shooting->bulletCenterDistance = 0.1f;
  player->transform().SetPosition({1.0f, 0.0f, 0.0f});
  Press(1.0f);
  w.Frames(61);
  std::vector<Bullet*> bullets = Flying();
  // About 40 in a second whatever the shots' timing.
  EXPECT_NEAR(static_cast<float>(bullets.size()), 40.0f, 2.0f);
  Lift();
  w.Frames(9);  // let the last slides end
  // Shots of two (three when a frame came late) side by side, 0.1 apart, centred on the fire point.
  std::map<int, int> lanes;  // lane offset in 0.05 steps -> bullets
  for (Bullet* b : Flying()) {
    float steps = (b->transform().position().x - 1.0f) / 0.05f;
    EXPECT_NEAR(steps, std::round(steps), 1e-3f);
    ++lanes[static_cast<int>(std::lround(steps))];
  }
  EXPECT_EQ(lanes[-1], lanes[1]);
  EXPECT_EQ(lanes[-2], lanes[2]);
  EXPECT_GT(lanes[-1], lanes[0]);  // pairs are the rule
  for (auto [lane, count] : lanes) EXPECT_LE(std::abs(lane), 2) << count;
}

TEST_F(ShootingTest, BulletPowersFollowTheCarriedFirePower) {
  level.firePower = 1.3f;
  Press();
  w.Frames(1 + 7 * 20);
  std::vector<int> powers;
  for (Bullet* b : Flying()) powers.push_back(b->firePower());
  ASSERT_GE(powers.size(), 7u);
  powers.resize(7);
  EXPECT_EQ(powers, (std::vector<int>{1, 1, 1, 2, 1, 1, 2}));
}

TEST_F(ShootingTest, PressingAgainStartsBothCarriesFromZero) {
  level.firePower = 1.3f;
  level.fireTimer = 0.0f;  // a shot every touched frame
  Press();
  w.Frames(2);  // 1.3 -> 1
  Lift();
  w.Frames(2);  // the lifted touch is listed one more frame: 1.6 -> 1, then the touch ends
  EXPECT_FALSE(shooting->firing());
  Press();
  w.Frames(3);  // 1.3 -> 1, 1.6 -> 1; a kept carry would have given 1.9 -> 1, 2.2 -> 2
  std::vector<int> powers;
  for (Bullet* b : Flying()) powers.push_back(b->firePower());
  EXPECT_EQ(powers, (std::vector<int>{1, 1, 1, 1}));
}

TEST_F(ShootingTest, TheBulletPoolIsRebuiltOnlyWhenTheThemeStyleChanges) {
  Press();
  w.Frames(2);
  ASSERT_EQ(Flying().size(), 1u);
  engine::Ref<engine::GameObject> darkBullet = Flying()[0]->gameObject();
  EXPECT_EQ(darkBullet->name(), "dark(Clone)");  // no theme reads as the light style
  shooting->ReloadBullet();
  w.Frame();
  EXPECT_TRUE(darkBullet);  // same style: the pool and its bullets stay

  engine::GameObject* themeObject = w.engine.CreateObject("Theme");
  themeObject->SetActive(false);
  Theme* theme = themeObject->AddComponent<Theme>();
  theme->SetThemeStyle(Theme::ThemeStyle::Dark);
  themeObject->SetActive(true);
  ASSERT_EQ(Theme::current(), theme);
  shooting->ReloadBullet();
  w.Frame();
  EXPECT_FALSE(darkBullet);  // the old pool's bullets go, those in flight too
  const int madeBefore = *made;
  shooting->ReloadBullet();
  w.Frames(25);
  ASSERT_FALSE(Flying().empty());
  for (Bullet* b : Flying()) EXPECT_EQ(b->gameObject()->name(), "light(Clone)");
  EXPECT_EQ(*made, madeBefore + static_cast<int>(Flying().size()));
  themeObject->SetActive(false);
}

TEST_F(ShootingTest, ATouchThatStartsOverTheUiNeitherMovesNorFires) {
  auto* movement = player->AddComponent<PlayerMovement>();
  w.Frame();
  Input::SetPointerOverUiQuery([](int) { return true; });
  Press(3.0f);
  w.Frames(30);
  EXPECT_EQ(*made, 0);
  EXPECT_FALSE(shooting->firing());
  EXPECT_NEAR(player->transform().position().x, 0.0f, 1e-6f);
  (void)movement;
}

}  // namespace
