/*
 * Checks the size tables and the depth slots that keep enemies apart in z. Each size from 1 to 4
 * has ten slots; inserting an enemy takes a free one and moves the object to its depth, and
 * destroying the object frees it after the frame. The layer needs nothing from the level, so a
 * bare engine is enough.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Enemy/EnemyLayer.h"
#include "Enemy/EnemyUtil.h"
#include "engine/core/Engine.h"

using engine::Engine;
using engine::GameObject;

TEST(EnemyUtilTest, UnitsAndScaleBySize) {
  struct Case {
    int size;
    int units;
    float scale;
  };
  // Units double with each size because an enemy splits in two, so size 4 holds 8. The scale grows
  // by half each time up to 2.25, but size 4 is 3.0 and not 3.375.
  for (Case c : std::vector<Case>{{1, 1, 1.0f}, {2, 2, 1.5f}, {3, 4, 2.25f}, {4, 8, 3.0f}}) {
    EXPECT_EQ(EnemyUtil::CalcContainedEnemiesForSize(c.size), c.units) << c.size;
    EXPECT_FLOAT_EQ(EnemyUtil::ScaleForSize(c.size), c.scale) << c.size;
  }
  // Designer mistakes stay defined.
  EXPECT_EQ(EnemyUtil::CalcContainedEnemiesForSize(0), 1);
  EXPECT_EQ(EnemyUtil::CalcContainedEnemiesForSize(-7), 1);
  // Doubling 99 times would overflow an int, so only a positive result is asked for.
  EXPECT_GT(EnemyUtil::CalcContainedEnemiesForSize(100), 0);
}

TEST(EnemyLayerTest, SlotDepthsRunDownFromTheLargestSize) {
  EnemyLayer layer;
  struct Case {
    int size;
    float first, second, last;
  };
  // The step between slots equals the size: for size 4 the last slot is 200 - 9 x 4 = 164.
  for (Case c : std::vector<Case>{{4, 200, 196, 164}, {3, 160, 157, 133}, {2, 130, 128, 112}, {1, 110, 109, 101}}) {
    const auto* slots = layer.Slots(c.size);
    ASSERT_NE(slots, nullptr);
    ASSERT_EQ(slots->size(), 10u);
    EXPECT_FLOAT_EQ((*slots)[0].depth, c.first);
    EXPECT_FLOAT_EQ((*slots)[1].depth, c.second);
    EXPECT_FLOAT_EQ((*slots)[9].depth, c.last);
  }
  EXPECT_EQ(layer.GetEmptyDepthInfo(0), nullptr);
  EXPECT_EQ(layer.GetEmptyDepthInfo(5), nullptr);
}

TEST(EnemyLayerTest, InsertSetsDepthAndASlotFreesOnlyAfterTheFrameOfTheDestroy) {
  Engine engine;
  EnemyLayer layer;
  EXPECT_FALSE(layer.InsertEnemy(nullptr, 2));

  std::vector<GameObject*> enemies;
  // Fills all ten slots of size 2, so the next insert has to fail.
  for (int i = 0; i < 10; ++i) {
    GameObject* e = engine.CreateObject("e");
    e->transform().SetPosition({1.5f, 6.0f, 0.0f});
    ASSERT_TRUE(layer.InsertEnemy(e, 2));
    enemies.push_back(e);
  }
  EXPECT_FLOAT_EQ(enemies[0]->transform().position().z, 130.0f);
  EXPECT_FLOAT_EQ(enemies[0]->transform().position().x, 1.5f);
  EXPECT_FLOAT_EQ(enemies[0]->transform().position().y, 6.0f);
  EXPECT_FLOAT_EQ(enemies[9]->transform().position().z, 112.0f);

  GameObject* extra = engine.CreateObject("extra");
  EXPECT_FALSE(layer.HasEmptyDepth(2));
  EXPECT_FALSE(layer.InsertEnemy(extra, 2));
  // Sizes do not share slots, so a full size 2 leaves size 1 open.
  EXPECT_TRUE(layer.HasEmptyDepth(1));

  engine::Destroy(enemies[3]);
  // Still taken in the frame of the destroy.
  EXPECT_FALSE(layer.HasEmptyDepth(2));
  engine.Tick(0.016f);
  EnemyLayer::DepthInfo* slot = layer.GetEmptyDepthInfo(2);
  ASSERT_NE(slot, nullptr);
  // The freed slot is the fourth one: 130 - 3 x 2 = 124.
  EXPECT_FLOAT_EQ(slot->depth, 124.0f);
  EXPECT_TRUE(layer.InsertEnemy(extra, 2));
  EXPECT_FLOAT_EQ(extra->transform().position().z, 124.0f);
}
