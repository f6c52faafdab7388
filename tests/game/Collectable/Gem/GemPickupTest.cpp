#include <gtest/gtest.h>

#include <cmath>

#include "Collectable/LifeControl.h"
#include "Common/SimpleObjectPool.h"
#include "Player/CharacterCollider.h"
#include "Shared/Blink.h"
#include "UI/Gems/GemUIAnimationController.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Text.h"
#include "support/GemTestWorld.h"

namespace gem_test {
namespace {

constexpr float kDt = 0.02f;

// Rounds to the nearest frame, since a quotient such as 0.9 / 0.02 may come out just below 45 and
// a plain cast would lose a frame.
int Frames(float seconds) { return static_cast<int>(std::lround(seconds / kDt)); }

// The cap of one gives a single gem, one denomination below the largest that fits: a value of 10
// drops a 5, the default 5 drops a 2, and 1 drops a 1. Returns null when nothing lies in the
// field.
Gem* DropOne(GemTestWorld& w, int value = 5, glm::vec3 at = {0, 3, 0}) {
  w.spawner->SpawnGemsBurst(at, value, 1, false);
  auto gems = w.LyingGems();
  return gems.empty() ? nullptr : gems.back();
}

TEST(GemPickupTest, AGemLivesItsSurvivalTimeAndBlinksDuringItsLastFlashTime) {
  // The shipped defaults: 4 s of life, the last 3 s blinking.
  GemTestWorld w;
  Gem* gem = DropOne(w);
  ASSERT_NE(gem, nullptr);
  auto* life = gem->GetComponent<LifeControl>();
  auto* blink = gem->GetComponent<Blink>();
  EXPECT_FLOAT_EQ(life->life, 4.0f);
  EXPECT_FLOAT_EQ(life->blinkingTime, 3.0f);
  const struct {
    float at;
    bool lying;
    bool blinking;
  } timeline[] = {{0.9f, true, false}, {1.1f, true, true}, {3.9f, true, true}, {4.1f, false, false}};
  float t = 0.0f;
  for (const auto& step : timeline) {
    // The table holds times since the drop, so only the difference to the previous row is stepped:
    // 45, 10, 140 and 10 frames. Blinking starts at 4 - 3 = 1 s.
    w.Frames(Frames(step.at - t));
    t = step.at;
    EXPECT_EQ(gem->gameObject()->activeSelf(), step.lying) << step.at;
    if (step.lying) {
      EXPECT_EQ(blink->enabled(), step.blinking) << step.at;
    }
  }
  // Reused from the pool, it starts a new life without blinking.
  Gem* again = DropOne(w);
  EXPECT_EQ(again, gem);
  EXPECT_FALSE(blink->enabled());
  w.Frames(Frames(0.5f));
  EXPECT_TRUE(again->gameObject()->activeSelf());
}

TEST(GemPickupTest, LifeControlEndsOnceAndCallsItsHandler) {
  LevelTestWorld w;
  auto* life = w.engine.CreateObject("pickup")->AddComponent<LifeControl>();
  life->life = 1.0f;
  life->blinkingTime = 0.5f;
  int ended = 0;
  life->SetOnLifeEndHandler([&](LifeControl& l) {
    EXPECT_EQ(&l, life);
    ++ended;
  });
  // Called after the times are set, so that this life runs with them and not with the defaults.
  life->Reset();
  w.Frames(Frames(0.9f));
  EXPECT_EQ(ended, 0);
  w.Frames(Frames(0.2f));
  EXPECT_EQ(ended, 1);
  EXPECT_TRUE(life->lifeEnded());
  w.Frames(Frames(1.0f));
  EXPECT_EQ(ended, 1) << "the end comes once per life";
}

TEST(GemPickupTest, ACollectedGemCountsIntoTheLevelCounterWhenItsCopyArrivesNotIntoTheWallet) {
  GemTestWorld w;
  const int64_t wallet = PlayData::instance()->gemBalance();
  Gem* gem = DropOne(w, 10);
  ASSERT_EQ(gem->value(), 5);
  // 0.1 s before its life ends.
  w.Frames(Frames(3.9f));
  ASSERT_TRUE(gem->gameObject()->activeSelf());
  // Collected this late, the gem's own life would run out while the copy is in the air; the copy
  // must arrive all the same.
  gem->DoCollectedByPlayer();
  EXPECT_FALSE(gem->gameObject()->activeSelf()) << "back in the pool at once";
  EXPECT_EQ(w.FlyingCopies(), 1);
  EXPECT_EQ(w.bar->GetGemNumber(), 0);
  // The flight takes between 0.36 and 0.46 s, as the checks before and after the arrival show.
  w.Frames(Frames(0.36f));
  EXPECT_EQ(w.bar->GetGemNumber(), 0) << "still flying";
  w.Frames(Frames(0.1f));
  EXPECT_EQ(w.bar->GetGemNumber(), 5);
  EXPECT_EQ(w.FlyingCopies(), 0);
  EXPECT_EQ(PlayData::instance()->gemBalance(), wallet) << "gems reach the wallet only from the results";
  // The gem is switched off by now, so a second call must start no copy; half a second would be
  // enough for one to land.
  gem->DoCollectedByPlayer();
  w.Frames(Frames(0.5f));
  EXPECT_EQ(w.bar->GetGemNumber(), 5) << "a gem back in the pool is not collected again";
  w.bar->ResetForNewLevel();
  EXPECT_EQ(w.bar->GetGemNumber(), 0);
}

TEST(GemPickupTest, ACollectedGemShowsItsValueRisingInThePopUpPanel) {
  GemTestWorld w;
  engine::GameObject* panel = w.engine.CreateObject("GemUIAnimationPanel");
  panel->AddComponent<engine::Canvas>();
  Gem* gem = DropOne(w, 10);
  ASSERT_NE(gem, nullptr);
  w.Frames(2);
  gem->DoCollectedByPlayer();
  ASSERT_EQ(panel->transform().childCount(), 1) << "the gem template carries its pop-up";
  engine::GameObject* popup = panel->transform().GetChild(0)->gameObject();
  auto* label = popup->GetComponentInChildren<engine::Text>();
  ASSERT_NE(label, nullptr);
  EXPECT_TRUE(popup->activeSelf());
  EXPECT_EQ(label->text(), "+" + std::to_string(gem->value()));
  w.Frames(Frames(2.1f));
  EXPECT_FALSE(popup->activeSelf()) << "hidden once risen";
  // The parent is kept by the class and would outlast the panel, which belongs to this test's
  // world.
  GemUIAnimationController::SetParentUI(nullptr);
}

TEST(GemPickupTest, TheFirstCopyFixesTheFlyTargetAtTheCounterIcon) {
  GemTestWorld w;
  Gem* gem = DropOne(w, 1);
  gem->DoCollectedByPlayer();
  w.Frames(1);
  ASSERT_TRUE(GemDummy::targetInited());
  const glm::vec3 target = GemDummy::targetPosition();
  engine::Rect icon = GemDummy::RectTransformToScreenSpace(*w.icon);
  EXPECT_NEAR(icon.width, 80.0f, 0.5f);
  // The target is the world point under the icon's centre on the screen, so a copy moving in the
  // world ends up on the UI counter.
  glm::vec3 expected = engine::Camera::main()->ScreenToWorldPoint({icon.center().x, icon.center().y, 0.0f});
  EXPECT_NEAR(target.x, expected.x, 1e-3f);
  EXPECT_NEAR(target.y, expected.y, 1e-3f);
  EXPECT_LT(target.x, -3.0f) << "the icon is at the top left";
  EXPECT_GT(target.y, 11.0f);

  // The counter moves: the target stays where the first copy put it.
  w.iconRect->SetAnchoredPosition({900.0f, -1700.0f});
  // Gives the first copy time to land, so that the only active one in the pool afterwards is the
  // second.
  w.Frames(Frames(0.5f));
  gem = DropOne(w, 1);
  gem->DoCollectedByPlayer();
  // 0.38 s is late in the flight but before the arrival, so the copy still exists and must be
  // close to the old target.
  w.Frames(Frames(0.38f));
  EXPECT_EQ(GemDummy::targetPosition(), target);
  engine::GameObject* flying = nullptr;
  for (const auto& item : GemDummy::pool()->items())
    if (item && item->activeInHierarchy()) flying = item.Get();
  ASSERT_NE(flying, nullptr);
  EXPECT_NEAR(flying->transform().position().x, target.x, 0.6f) << "almost there";
  EXPECT_NEAR(flying->transform().position().y, target.y, 0.6f);
}

TEST(GemPickupTest, ADroppedGemBouncesOnTheFloorUntilItLiesStill) {
  GemTestWorld w;
  std::vector<float> speeds;
  for (int i = 0; i < 4; ++i) {
    Gem* gem = DropOne(w, 1, {0, 4, 0});
    // Read before any frame passes, while the launch speed is untouched by physics.
    speeds.push_back(gem->GetComponent<engine::Rigidbody2D>()->velocity().x);
  }
  // The order within a cycle is left open, so the speeds are sorted before comparing.
  std::sort(speeds.begin(), speeds.end());
  EXPECT_EQ(speeds, (std::vector<float>{-3, -2, 2, 3})) << "one of each sideways speed per cycle";
  w.ClearField();

  Gem* gem = DropOne(w, 1, {0, 4, 0});
  auto* body = gem->GetComponent<engine::Rigidbody2D>();
  bool slept = false;
  // Ends on the first sleeping frame. The limit of 3 s lies within the 4 s of life, so the gem
  // cannot run out before it has come to rest.
  for (int i = 0; i < Frames(3.0f) && !slept; ++i) {
    w.Frames(1);
    slept = body->IsSleeping();
  }
  ASSERT_TRUE(slept) << "it comes to rest within its blinking";
  const glm::vec3 rest = gem->transform().position();
  EXPECT_NEAR(rest.y, 0.18f, 0.08f) << "on the floor";
  EXPECT_LT(std::abs(rest.x), 3.0f);
  w.Frames(Frames(0.5f));
  // Compared exactly: a sleeping body must not creep at all.
  EXPECT_EQ(gem->transform().position(), rest);
}

TEST(GemPickupTest, TheCharacterCollectsAGemItTouches) {
  GemTestWorld w;
  engine::GameObject* character = w.engine.CreateObject("character");
  character->SetLayer(Layers::Player());
  character->transform().SetPosition({0.0f, 0.5f, 0.0f});
  // Without gravity the character stays put, its box covering x from -3 to 3 and y from 0 to 1.
  character->AddComponent<engine::Rigidbody2D>()->SetGravityScale(0.0f);
  // Wide enough to meet the gem wherever its sideways speed takes it.
  auto* collider = character->AddComponent<engine::BoxCollider2D>(glm::vec2(6.0f, 1.0f));
  auto* contacts = character->AddComponent<CharacterCollider>();
  contacts->_collider = collider;
  w.Frames(1);
  DropOne(w, 10, {0, 3, 0});
  // Well short of the 4 s life, so an empty field means the gem was collected and did not run out.
  w.Frames(Frames(1.5f));
  EXPECT_TRUE(w.LyingGems().empty());
  // Long enough for the copy to reach the counter with the 5 that a burst of 10 capped at one gem
  // drops.
  w.Frames(Frames(0.5f));
  EXPECT_EQ(w.bar->GetGemNumber(), 5);
}

}  // namespace
}  // namespace gem_test
