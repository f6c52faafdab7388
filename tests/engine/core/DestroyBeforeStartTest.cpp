#include <gtest/gtest.h>

#include "engine/core/Engine.h"

using namespace engine;

namespace {

int g_starts = 0;

class Counted : public Component {
 public:
  void Start() override { ++g_starts; }
};

// Makes a component (and an object) after this frame's starts, then destroys both in the same
// frame: neither may be left in the start queue once freed.
class MakeAndDestroy : public Component {
 public:
  void Update() override {
    if (done_) return;
    done_ = true;
    GameObject* other = gameObject()->engine()->CreateObject("other");
    other->AddComponent<Counted>();
    Destroy(other);
    Destroy(gameObject()->AddComponent<Counted>());
  }

 private:
  bool done_ = false;
};

TEST(DestroyBeforeStartTest, ComponentsDestroyedBeforeTheirStartNeverStart) {
  g_starts = 0;
  Engine e;
  e.CreateObject("maker")->AddComponent<MakeAndDestroy>();
  e.RunFrames(3, 0.016f);
  EXPECT_EQ(g_starts, 0);
}

}  // namespace
