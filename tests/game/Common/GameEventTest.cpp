/*
 * Checks the order in which a GameEvent calls its listeners, and what happens when responses
 * change the listeners during a raise. The listeners share one event and append their names to one
 * list, so comparing that list shows order, omissions and repeats together.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/GameEvent.h"
#include "Common/GameEventListener.h"
#include "engine/core/Engine.h"

namespace {

class GameEventTest : public ::testing::Test {
 protected:
  GameEventListener* Listener(const std::string& name) {
    auto* l = engine.CreateObject(name)->AddComponent<GameEventListener>(event);
    // The name is captured by value because the response runs long after this call has returned.
    l->Response.Add([this, name] { calls.push_back(name); });
    return l;
  }
  engine::Engine engine;
  std::shared_ptr<GameEvent> event = std::make_shared<GameEvent>();
  std::vector<std::string> calls;
};

using V = std::vector<std::string>;

TEST_F(GameEventTest, LastRegisteredAnswersFirst) {
  Listener("A");
  Listener("B");
  Listener("C");
  event->Raise();
  EXPECT_EQ(calls, (V{"C", "B", "A"}));
}

TEST_F(GameEventTest, ReEnabledListenerIsRegisteredOnceAtTheEnd) {
  auto* a = Listener("A");
  Listener("B");
  a->SetEnabled(false);
  a->SetEnabled(true);
  a->gameObject()->SetActive(false);
  a->gameObject()->SetActive(true);
  // Two entries show that switching A off and on twice left no duplicate. A now stands behind B,
  // so it answers first.
  EXPECT_EQ(event->eventListeners().size(), 2u);
  event->Raise();
  EXPECT_EQ(calls, (V{"A", "B"}));
}

TEST_F(GameEventTest, NoListenersAndDisabledListenersDoNothing) {
  event->Raise();
  auto* a = Listener("A");
  a->gameObject()->SetActive(false);
  event->Raise();
  EXPECT_TRUE(calls.empty());
}

TEST_F(GameEventTest, ResponseThatDisablesItselfLeavesTheRestOfTheRaise) {
  Listener("A");
  Listener("B");
  auto* c = Listener("C");
  c->Response.Add([c] { c->SetEnabled(false); });
  event->Raise();
  EXPECT_EQ(calls, (V{"C", "B", "A"}));
  calls.clear();
  event->Raise();
  EXPECT_EQ(calls, (V{"B", "A"}));
}

TEST_F(GameEventTest, ResponsesThatChangeOtherListenersNeverSkipOrRepeat) {
  auto* a = Listener("A");
  Listener("B");
  auto* c = Listener("C");
  GameEventListener* late = nullptr;
  // C removes A (still to come) and adds a new listener: A is not called, nothing is called
  // twice, and the newcomer waits for the next raise.
  c->Response.Add([&] {
    a->SetEnabled(false);
    // The guard matters because C's response runs again in the second raise, where another D would
    // be created.
    if (!late) late = Listener("D");
  });
  event->Raise();
  EXPECT_EQ(calls, (V{"C", "B"}));
  calls.clear();
  event->Raise();
  EXPECT_EQ(calls, (V{"D", "C", "B"}));
}

TEST_F(GameEventTest, NestedRaiseAndDestroyedListener) {
  auto* a = Listener("A");
  auto* b = Listener("B");
  bool nested = false;
  b->Response.Add([&] {
    // Without the flag B would raise the event from its own response forever. The inner raise runs
    // to its end first: outer B, inner B, inner A, then outer A.
    if (nested) return;
    nested = true;
    event->Raise();
  });
  event->Raise();
  EXPECT_EQ(calls, (V{"B", "B", "A", "A"}));
  calls.clear();
  engine::Destroy(a->gameObject());
  // The tick lets the destruction take effect before the next raise. The flag is still set, so B
  // now answers just once.
  engine.Tick(0.016f);
  event->Raise();
  EXPECT_EQ(calls, (V{"B"}));
}

}  // namespace
