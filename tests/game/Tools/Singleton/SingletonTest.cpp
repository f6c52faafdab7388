/*
 * Pins down how singleton components behave over the life of an engine, and that RuntimeList drops
 * duplicates. The first component to wake becomes the instance, and a later one has its whole
 * object destroyed. That destruction is deferred, so the tests tick the engine before they look at
 * the result. A persistent singleton also outlives a scene load, while the copy built by the
 * reloaded scene goes.
 */
#include <gtest/gtest.h>

#include "RuntimeList/RuntimeList.h"
#include "Tools/Singleton/PersistentSingleton.h"
#include "Tools/Singleton/SceneSingleton.h"
#include "engine/core/Engine.h"

namespace {

class Solo : public SceneSingleton<Solo> {
 public:
  void Awake() override {
    SceneSingleton<Solo>::Awake();
    ++awakeAfterBase;  // runs on a doomed duplicate too
  }
  int awakeAfterBase = 0;
};

class Keeper : public PersistentSingleton<Keeper> {};

TEST(SingletonTest, FirstCreatedWinsAndDuplicateObjectGoes) {
  engine::Engine engine;
  auto* first = engine.CreateObject("first")->AddComponent<Solo>();
  engine::GameObject* dupObject = engine.CreateObject("dup");
  auto* dup = dupObject->AddComponent<Solo>();
  EXPECT_EQ(Solo::instance(), first);
  EXPECT_EQ(dup->awakeAfterBase, 1);
  // The reference is taken while the object still exists. After the tick dupObject and dup would
  // dangle, whereas the Ref can be tested and reads false.
  engine::Ref<engine::GameObject> dupRef(dupObject);
  engine.Tick(0.016f);
  EXPECT_FALSE(dupRef);
  EXPECT_EQ(Solo::instance(), first);

  engine::Destroy(first->gameObject());
  // Destroy takes effect during a tick, so the instance is read after one.
  engine.Tick(0.016f);
  EXPECT_EQ(Solo::instance(), nullptr);
  // The next one registers again.
  auto* next = engine.CreateObject("next")->AddComponent<Solo>();
  EXPECT_EQ(Solo::instance(), next);
}

TEST(SingletonTest, InstanceReadsEmptyAfterTheEngineIsGone) {
  {
    engine::Engine engine;
    engine.CreateObject("a")->AddComponent<Solo>();
    ASSERT_NE(Solo::instance(), nullptr);
  }
  EXPECT_EQ(Solo::instance(), nullptr);
}

TEST(SingletonTest, PersistentSurvivesSceneLoadAndTheSceneCopyRemovesItself) {
  engine::Engine engine;
  int built = 0;
  engine.RegisterScene(0, "with keeper", [&](engine::Engine& e) {
    ++built;
    e.CreateObject("Keeper")->AddComponent<Keeper>();
    e.CreateObject("Other");
  });
  engine.LoadSceneImmediate(0);
  Keeper* original = Keeper::instance();
  ASSERT_NE(original, nullptr);
  engine.LoadScene(0);
  engine.Tick(0.016f);  // loads at the end of this frame; the copy dooms itself
  engine.Tick(0.016f);
  // Two builds prove that the scene really loaded again; without this a single Keeper below could
  // simply mean that no copy was made.
  EXPECT_EQ(built, 2);
  EXPECT_EQ(Keeper::instance(), original);
  int keepers = 0;
  for (engine::GameObject* root : engine.RootObjects())
    if (root->name() == "Keeper") ++keepers;
  EXPECT_EQ(keepers, 1);
}

TEST(RuntimeListTest, AddKeepsItemsUnique) {
  RuntimeList<int> list;
  list.Add(3);
  list.Add(5);
  list.Add(3);
  // The repeated 3 is ignored and keeps its first position.
  EXPECT_EQ(list.Items, (std::vector<int>{3, 5}));
  list.Add(4);
  EXPECT_EQ(list.Items, (std::vector<int>{3, 5, 4}));
}

}  // namespace
