#include <gtest/gtest.h>

#include <vector>

#include "Common/SimpleObjectPool.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"

namespace {

class SimpleObjectPoolTest : public ::testing::Test {
 protected:
  engine::Engine engine;
  int built = 0;
  engine::Template prefab = engine::Template::FromRecipe("Bullet", [this](engine::GameObject&) { ++built; });

  // What a taker does: activate at once.
  engine::GameObject* Take(SimpleObjectPool& pool) {
    engine::GameObject* g = pool.GetPooledObject();
    EXPECT_NE(g, nullptr);
    if (!g) return nullptr;
    EXPECT_FALSE(g->activeInHierarchy()) << "the pool handed out an active copy";
    g->SetActive(true);
    return g;
  }
};

TEST_F(SimpleObjectPoolTest, EmptyPoolGrowsThenReusesWhatCameBack) {
  SimpleObjectPool pool(prefab, 0);
  engine::GameObject* a = Take(pool);
  EXPECT_EQ(built, 1);
  pool.ReturnObjectToPool(a);
  EXPECT_EQ(Take(pool), a);
  EXPECT_EQ(built, 1);
}

TEST_F(SimpleObjectPoolTest, InitialCopiesAreInactiveAndGrowthAddsOne) {
  SimpleObjectPool pool(prefab, 2);
  ASSERT_EQ(pool.items().size(), 2u);
  for (auto& item : pool.items()) EXPECT_FALSE(item->activeSelf());
  Take(pool);
  Take(pool);
  Take(pool);  // every copy is in use: one more is made
  EXPECT_EQ(pool.items().size(), 3u);
}

TEST_F(SimpleObjectPoolTest, CacheHoldsOneObjectTheScanFindsTheRest) {
  SimpleObjectPool pool(prefab, 0);
  engine::GameObject* a = Take(pool);
  engine::GameObject* b = Take(pool);
  pool.ReturnObjectToPool(b);  // goes to the cache
  pool.ReturnObjectToPool(a);  // cache full: found by the scan
  EXPECT_EQ(Take(pool), b);
  EXPECT_EQ(Take(pool), a);
  EXPECT_EQ(pool.items().size(), 2u);
}

TEST_F(SimpleObjectPoolTest, NeverHandsOutACopyThatIsInUse) {
  SimpleObjectPool pool(prefab, 1);
  engine::GameObject* a = Take(pool);
  pool.ReturnObjectToPool(a);
  a->SetActive(true);  // reused behind the pool's back while cached
  // Take() also checks that the grown copy of this active template goes out inactive.
  EXPECT_NE(Take(pool), a);
}

TEST_F(SimpleObjectPoolTest, ResetAndClear) {
  SimpleObjectPool pool(prefab, 0);
  engine::GameObject* a = Take(pool);
  engine::GameObject* b = Take(pool);
  pool.ResetAllObjectsToPool();
  EXPECT_FALSE(a->activeSelf());
  EXPECT_FALSE(b->activeSelf());
  EXPECT_EQ(Take(pool), a);  // no cached object: the first copy

  engine::Ref<engine::GameObject> ra(a), rb(b);
  pool.Clear();
  engine.Tick(0.016f);
  EXPECT_FALSE(ra);
  EXPECT_FALSE(rb);
  EXPECT_TRUE(pool.items().empty());
  Take(pool);
  EXPECT_EQ(built, 3);
}

TEST_F(SimpleObjectPoolTest, NoGrowthGivesNothingAndForeignObjectsAreAccepted) {
  SimpleObjectPool pool(prefab, 1);
  pool.allowGrow = false;
  Take(pool);
  EXPECT_EQ(pool.GetPooledObject(), nullptr);
  engine::GameObject* foreign = engine.CreateObject("foreign");
  pool.ReturnObjectToPool(foreign);
  EXPECT_FALSE(foreign->activeSelf());
  EXPECT_EQ(pool.GetPooledObject(), foreign);
}

// A burst past the bound is served in full; the surplus goes as it comes back, the rest is reused.
TEST_F(SimpleObjectPoolTest, ABoundedPoolServesABurstAndKeepsOnlyItsBoundFree) {
  SimpleObjectPool pool(prefab, 0);
  pool.maxFreeCopies = 2;
  std::vector<engine::Ref<engine::GameObject>> burst;
  for (int i = 0; i < 5; ++i) burst.emplace_back(Take(pool));
  EXPECT_EQ(pool.items().size(), 5u);
  // Copies in use do not count: the first two back are kept while three are still out.
  pool.ReturnObjectToPool(burst[0].Get());
  pool.ReturnObjectToPool(burst[1].Get());
  engine.Tick(0.016f);
  EXPECT_EQ(pool.items().size(), 5u);
  for (size_t i = 2; i < burst.size(); ++i) pool.ReturnObjectToPool(burst[i].Get());
  for (auto& g : burst) EXPECT_FALSE(g->activeSelf()) << "every copy switches off when it comes back";
  engine.Tick(0.016f);
  EXPECT_EQ(pool.items().size(), 2u);
  int kept = 0;
  for (auto& g : burst) kept += g ? 1 : 0;
  EXPECT_EQ(kept, 2);
  // The kept copies serve the next requests without building.
  Take(pool);
  Take(pool);
  EXPECT_EQ(built, 5);
  // A foreign object over the bound is only switched off.
  Take(pool);
  engine::GameObject* foreign = engine.CreateObject("foreign");
  pool.ReturnObjectToPool(foreign);
  engine.Tick(0.016f);
  engine::Ref<engine::GameObject> stillThere(foreign);
  EXPECT_TRUE(stillThere);
  EXPECT_FALSE(foreign->activeSelf());
}

}  // namespace
