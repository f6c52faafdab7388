#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>

#include "Common/ShuffleQueue.h"
#include "engine/core/Random.h"

namespace {

class ShuffleQueueTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Random::SetCurrent(&random); }
  void TearDown() override { engine::Random::SetCurrent(nullptr); }
  engine::Random random{1234};
};

TEST_F(ShuffleQueueTest, EveryCycleYieldsEachCopyExactlyOnce) {
  ShuffleQueue<int> bag;
  bag.Add(1, 2);
  bag.Add(2, 1);
  bag.Add(3, 3);
  ASSERT_EQ(bag.Count(), 6);
  for (int cycle = 0; cycle < 50; ++cycle) {
    std::map<int, int> seen;
    for (int i = 0; i < 6; ++i) ++seen[bag.GetNext()];
    EXPECT_EQ(seen, (std::map<int, int>{{1, 2}, {2, 1}, {3, 3}})) << "cycle " << cycle;
  }
}

TEST_F(ShuffleQueueTest, SingleElementComesOutEveryTime) {
  ShuffleQueue<std::string> bag;
  bag.Add("only");
  for (int i = 0; i < 5; ++i) EXPECT_EQ(bag.GetNext(), "only");
}

TEST_F(ShuffleQueueTest, CountBelowOneFailsAndChangesNothing) {
  ShuffleQueue<int> bag;
  bag.Add(7);
  for (int count : {0, -3}) {
    try {
      bag.Add(9, count);
      FAIL() << "count " << count << " was accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(e.what(), "count < 1");
    }
    EXPECT_EQ(bag.Count(), 1);
  }
  EXPECT_EQ(bag.GetNext(), 7);
}

TEST_F(ShuffleQueueTest, ClearThenAddThenDraw) {
  ShuffleQueue<float> bag;
  bag.Add(1.5f, 3);
  bag.Clear();
  EXPECT_EQ(bag.Count(), 0);
  bag.Add(2.5f);
  EXPECT_EQ(bag.GetNext(), 2.5f);
}

TEST_F(ShuffleQueueTest, DrawFromEmptyBagThrowsInsteadOfReadingOutOfRange) {
  ShuffleQueue<int> bag;
  EXPECT_THROW(bag.GetNext(), std::out_of_range);
  bag.Add(1);
  bag.Clear();
  EXPECT_THROW(bag.GetNext(), std::out_of_range);
}

TEST_F(ShuffleQueueTest, AddingMidCycleMakesDrawnElementsEligibleAgain) {
  for (int trial = 0; trial < 20; ++trial) {
    ShuffleQueue<int> bag;
    bag.Add(1);
    bag.Add(2);
    bag.Add(3);
    bag.GetNext();
    bag.GetNext();  // one element left in this cycle
    bag.Add(4);
    // A new cycle over all four: the two drawn before the Add come out again.
    std::map<int, int> seen;
    for (int i = 0; i < 4; ++i) ++seen[bag.GetNext()];
    EXPECT_EQ(seen, (std::map<int, int>{{1, 1}, {2, 1}, {3, 1}, {4, 1}}));
  }
}

TEST_F(ShuffleQueueTest, OneDrawFromAFreshBagIsUniform) {
  std::map<std::string, int> hits;
  const int trials = 6000;
  for (int i = 0; i < trials; ++i) {
    ShuffleQueue<std::string> bag;
    for (const char* id : {"1", "2", "3"}) bag.Add(id);
    ++hits[bag.GetNext()];
  }
  for (const auto& [id, n] : hits) EXPECT_NEAR(n, trials / 3, trials / 3 / 10) << id;
  EXPECT_EQ(hits.size(), 3u);
}

}  // namespace
