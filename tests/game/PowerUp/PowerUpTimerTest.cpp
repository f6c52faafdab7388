/*
 * Checks the column of icons that shows how much time the running power-ups have left. There is no
 * player here: Start and End edit the shared list by hand, and PowerUpTimerController follows it
 * on the next frame by adding, removing and moving icons. Effect time does not advance with these
 * frames, so the gauge test calls Tick on the power-up itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "PowerUp/PowerUp.h"
#include "RuntimeList/PowerUpList.h"
#include "Scenes/PowerUpSetup.h"
#include "Scenes/PowerUpTemplates.h"
#include "UI/PowerUpIcon.h"
#include "UI/PowerUpTimerController.h"
#include "engine/core/Engine.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

using Type = PowerUp::PowerUpType;

namespace {

class Timed : public PowerUp {
 public:
  ENGINE_CLONEABLE(Timed)
  Type type = Type::Shield;
  Type GetPowerUpType() const override { return type; }
  // Empty, since an end is played here by taking the entry out of the list.
  void EndEffect(engine::GameObject*) override {}
};

/// The timer column on a screen canvas over a shared list that the tests fill and empty by hand.
class PowerUpTimerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.AddSystem<engine::UISystem>();
    engine::TweenSystem::Of(engine);
    engine::GameObject* canvas = engine.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* column = engine.CreateObject("PowerUpTimers");
    column->transform().SetParent(&canvas->transform(), false);
    auto* rect = column->AddComponent<engine::RectTransform>();
    rect->SetAnchors({0, 0}, {1, 1});
    timers = column->AddComponent<PowerUpTimerController>();
    // The list and the template are set before the first frame, so the controller has both when it
    // starts to run.
    timers->_activePowerUpList = list;
    timers->_powerUpTimerTemplate = PowerUpTemplates::TimerIcon();
    Frames(1);
  }

  Timed* Start(Type type, float duration = 10.0f) {
    auto* p = engine.CreateObject("PowerUp")->AddComponent<Timed>();
    p->type = type;
    p->duration = duration;
    list->Add(engine::Ref<PowerUp>(p));
    return p;
  }
  // Drops only the list entry and leaves the object alive, so an icon that vanishes does so
  // because of the list. Empty refs are skipped and stay.
  void End(Type type) {
    std::erase_if(list->Items, [type](const auto& r) { return r && r->GetPowerUpType() == type; });
  }
  void Frames(int n, float dt = 0.02f) { engine.RunFrames(n, dt); }

  // The checked at() throws when there are too few icons, which fails the test instead of reading
  // past the end.
  glm::vec2 At(size_t i) const {
    return timers->timers().at(i).timer->GetComponent<engine::RectTransform>()->anchoredPosition();
  }

  engine::Engine engine;
  std::shared_ptr<PowerUpList> list = std::make_shared<PowerUpList>();
  PowerUpTimerController* timers = nullptr;
};

TEST_F(PowerUpTimerTest, GemsAloneShowNoTimer) {
  Start(Type::Gems);
  Frames(2);
  EXPECT_TRUE(timers->timers().empty());
}

TEST_F(PowerUpTimerTest, IconsStackDownInTheOrderTheKindsBeganAndTheGapClosesInAThirdOfASecond) {
  Start(Type::Shield);
  Frames(1);
  Start(Type::TimeSlow);
  Start(Type::Gems);
  Frames(1);
  ASSERT_EQ(timers->timers().size(), 2u);
  EXPECT_EQ(timers->timers()[0].type, Type::Shield);
  EXPECT_FLOAT_EQ(At(0).y, 872.0f);
  EXPECT_FLOAT_EQ(At(0).x, 440.0f);
  // One step of 160 below the first: 872 - 160 = 712. Gems is in the list too but takes no place.
  EXPECT_FLOAT_EQ(At(1).y, 712.0f);
  // Each pops in from nothing.
  EXPECT_LT(timers->timers()[1].timer->transform().localScale().x, 0.5f);
  // 12 frames of 0.02 s are 0.24 s, enough for the pop to finish.
  Frames(12);
  EXPECT_NEAR(timers->timers()[1].timer->transform().localScale().x, 1.0f, 1e-4f);

  engine::Ref<engine::GameObject> shieldIcon(timers->timers()[0].timer);
  End(Type::Shield);
  Frames(1);
  EXPECT_FALSE(shieldIcon);
  ASSERT_EQ(timers->timers().size(), 1u);
  // Eight frames after the end make 0.16 s, so the icon is still between its places. The ten after
  // that bring it to 0.36 s, past the third of a second.
  Frames(7);
  EXPECT_GT(At(0).y, 712.0f);
  EXPECT_LT(At(0).y, 872.0f);
  Frames(10);
  EXPECT_FLOAT_EQ(At(0).y, 872.0f);
}

TEST_F(PowerUpTimerTest, TwoKindsEndingInOneFrameGoTogetherAndOnlyIconsOutOfPlaceMove) {
  Start(Type::Shield);
  Start(Type::Fist);
  Start(Type::Brother);
  Start(Type::TimeSlow);
  Frames(1);
  ASSERT_EQ(timers->timers().size(), 4u);
  // Nudged to within 10 units of where it will belong: it stays put.
  auto* slowRect = timers->timers()[3].timer->GetComponent<engine::RectTransform>();
  // With two kinds gone TimeSlow belongs in second place, at 872 - 160 = 712. At 706 it is only 6
  // units off, so it must still be at 706 after the others have moved.
  slowRect->SetAnchoredPosition({440.0f, 872.0f - 160.0f - 6.0f});
  End(Type::Shield);
  End(Type::Fist);
  Frames(1);
  ASSERT_EQ(timers->timers().size(), 2u);
  EXPECT_EQ(timers->timers()[0].type, Type::Brother);
  // Brother climbs from third place, 872 - 2 * 160 = 552, to the top; 0.4 s is more than the slide
  // takes.
  Frames(20);
  EXPECT_FLOAT_EQ(At(0).y, 872.0f);
  EXPECT_FLOAT_EQ(At(1).y, 706.0f);
}

TEST_F(PowerUpTimerTest, TheGaugeFollowsTheTimeLeftAndHoldsOnceItRunsOut) {
  Timed* p = Start(Type::Fist, 1.0f);
  Frames(1);
  auto* icon = timers->timers()[0].timer->GetComponent<PowerUpIcon>();
  auto* gauge = icon->slider.Get();
  Frames(1);
  EXPECT_FLOAT_EQ(gauge->fillAmount(), 1.0f);
  p->Tick();  // 0.02 s of effect
  // 25 ticks of 0.02 s in all, so 0.5 s of the 1 s are used and half the gauge is left.
  for (int i = 0; i < 24; ++i) p->Tick();
  Frames(1);
  EXPECT_NEAR(gauge->fillAmount(), 0.5f, 1e-3f);
  // Now 65 ticks, 1.3 s for an effect of 1 s: the gauge must stand at zero and not go below it.
  for (int i = 0; i < 40; ++i) p->Tick();
  Frames(1);
  EXPECT_TRUE(icon->isFinished());
  EXPECT_FLOAT_EQ(gauge->fillAmount(), 0.0f);

  Timed* none = Start(Type::Shield, 0.0f);  // a zero duration reads as finished, never NaN
  EXPECT_FLOAT_EQ(none->progress(), 0.0f);
}

}  // namespace

namespace {

TEST_F(PowerUpTimerTest, InTheDisplaysPlaceTheColumnStartsNearItsTopWithTheIconsInItsMiddle) {
  engine::GameObject* slotObject = engine.CreateObject("PowerUpTimerSlot");
  slotObject->transform().SetParent(timers->transform().parent(), false);
  auto* slot = slotObject->AddComponent<engine::RectTransform>();
  // With both anchors on one point, the size delta is the slot's whole size.
  slot->SetAnchors({0, 1}, {0, 1});
  slot->SetPivot({0, 1});
  slot->SetSizeDelta({150.0f, 700.0f});
  PowerUpSetup::PlaceTimers(*timers, *slot);
  Start(Type::Shield);
  Start(Type::Fist);
  Frames(1);
  ASSERT_EQ(timers->timers().size(), 2u);
  EXPECT_EQ(timers->transform().parent(), &slot->transform());
  // Positions count from the middle of the slot, so its top edge is at 700 / 2 = 350 and x is 0
  // for a centred icon. The first icon's centre lies 100 units plus half an icon below that edge.
  const float top = 350.0f - 100.0f - PowerUpTemplates::kTimerIconSize * 0.5f;
  EXPECT_FLOAT_EQ(At(0).x, 0.0f);
  EXPECT_FLOAT_EQ(At(0).y, top);
  EXPECT_FLOAT_EQ(At(1).y, top - 160.0f);
  End(Type::Shield);
  Frames(20);
  EXPECT_FLOAT_EQ(At(0).x, 0.0f);
  EXPECT_FLOAT_EQ(At(0).y, top);
}

}  // namespace
