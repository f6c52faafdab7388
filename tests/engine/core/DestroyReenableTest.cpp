/*
 * Checks that destroying objects cannot bring a dying component back to life through another
 * component's OnDisable. Each test lets one frame pass, switches a Hidden component off, zeroes
 * the file's counters, destroys something and then counts the callbacks of further frames. The
 * first test destroys the root with both components under it; the second destroys only the
 * Revealer, so its wish must still be carried out.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"

using namespace engine;

namespace {

int g_enables = 0;
int g_updates = 0;

class Hidden : public Component {
 public:
  void OnEnable() override { ++g_enables; }
  void Update() override { ++g_updates; }
};

// Shows what it hid when it is switched off, as a blinking effect does with its renderers.
class Revealer : public Component {
 public:
  std::vector<Ref<Hidden>> hidden;
  void OnDisable() override {
    // The handle is read at call time, because a hidden component may be gone before the revealer
    // is switched off.
    for (auto& h : hidden)
      if (Hidden* c = h.Get()) c->SetEnabled(true);
  }
};

// Where the Hidden component sits relative to the Revealer. The order of adding and the depth in
// the tree both vary, so the result cannot depend on which of the two is torn down first.
enum class Where { SameObjectBefore, SameObjectAfter, Child, Parent };

struct Case {
  const char* name;
  Where where;
};

TEST(DestroyReenableTest, WhatIsBeingDestroyedIsNeverEnabledAgainByItsCallbacks) {
  for (Case c :
       {Case{"same object, before", Where::SameObjectBefore}, Case{"same object, after", Where::SameObjectAfter},
        Case{"child", Where::Child}, Case{"parent", Where::Parent}}) {
    SCOPED_TRACE(c.name);
    Engine e;
    GameObject* root = e.CreateObject("root");
    GameObject* child = e.CreateObject("child");
    child->transform().SetParent(&root->transform(), false);
    Hidden* hidden = nullptr;
    Revealer* revealer = nullptr;
    switch (c.where) {
      case Where::SameObjectBefore:
        hidden = root->AddComponent<Hidden>();
        revealer = root->AddComponent<Revealer>();
        break;
      case Where::SameObjectAfter:
        revealer = root->AddComponent<Revealer>();
        hidden = root->AddComponent<Hidden>();
        break;
      case Where::Child:
        revealer = root->AddComponent<Revealer>();
        hidden = child->AddComponent<Hidden>();
        break;
      case Where::Parent:
        hidden = root->AddComponent<Hidden>();
        revealer = child->AddComponent<Revealer>();
        break;
    }
    revealer->hidden.emplace_back(hidden);
    e.RunFrames(1, 0.016f);
    // It must be off before the destroy, or the revealer's SetEnabled(true) would change nothing
    // and the test would prove nothing.
    hidden->SetEnabled(false);
    g_enables = 0;
    g_updates = 0;

    // After the destroy the raw pointer may dangle, so only this handle is asked whether the
    // component is gone.
    Ref<Hidden> gone(hidden);
    e.Destroy(root);
    e.RunFrames(3, 0.016f);
    EXPECT_FALSE(gone);
    EXPECT_EQ(g_enables, 0);
    EXPECT_EQ(g_updates, 0);
  }
}

TEST(DestroyReenableTest, ACallbackStillEnablesWhatLivesOn) {
  Engine e;
  GameObject* go = e.CreateObject("go");
  Hidden* hidden = go->AddComponent<Hidden>();
  Revealer* revealer = go->AddComponent<Revealer>();
  revealer->hidden.emplace_back(hidden);
  e.RunFrames(1, 0.016f);
  hidden->SetEnabled(false);
  g_enables = 0;
  g_updates = 0;

  e.Destroy(revealer);  // only the revealer goes: what it hid is shown again and keeps running
  e.RunFrames(2, 0.016f);
  EXPECT_TRUE(hidden->enabled());
  EXPECT_EQ(g_enables, 1);
  EXPECT_EQ(g_updates, 1);  // the revealer goes at the end of the first frame
}

}  // namespace
