/*
 * Pins down the order of component hooks and what happens to objects when they are activated,
 * destroyed, copied, moved in the hierarchy or carried across scenes. Tracer writes its tag and
 * the hook's name to the vector behind g_trace. The fixture points g_trace at its own vector, and
 * a test acts on the engine, then compares what Take returns with the exact expected sequence. The
 * transform and scene tests check poses and lookups directly, and the last test records the hooks
 * that run while an engine is being destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"

using namespace engine;

namespace {

// Null while nothing is recording; Tracer then drops its messages.
std::vector<std::string>* g_trace = nullptr;

class Tracer : public Component {
 public:
  // The tag tells several tracers apart in one trace.
  explicit Tracer(std::string tag = "t") : tag_(std::move(tag)) {}
  ENGINE_CLONEABLE(Tracer)
  void Awake() override { Log("Awake"); }
  void OnEnable() override { Log("OnEnable"); }
  void Start() override { Log("Start"); }
  void Update() override { Log("Update"); }
  void OnDisable() override { Log("OnDisable"); }
  void OnDestroy() override { Log("OnDestroy"); }
  void OnApplicationPause(bool p) override { Log(p ? "Pause" : "Resume"); }
  void Log(const std::string& what) {
    if (g_trace) g_trace->push_back(tag_ + ":" + what);
  }
  std::string tag_;
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { g_trace = &trace; }
  // Must come before the members are destroyed: trace goes before engine, and the engine's
  // destructor still runs hooks, which would write to a dead vector.
  void TearDown() override { g_trace = nullptr; }
  // Empties the trace as it returns it, so each check sees only the hooks since the previous call.
  // Tests also call it just to discard setup noise.
  std::vector<std::string> Take() {
    auto t = trace;
    trace.clear();
    return t;
  }
  Engine engine;
  std::vector<std::string> trace;
};

using V = std::vector<std::string>;

TEST_F(LifecycleTest, AwakeAndEnableRunInsideAddStartWaitsForTheFrame) {
  GameObject* go = engine.CreateObject("a");
  go->AddComponent<Tracer>();
  EXPECT_EQ(Take(), (V{"t:Awake", "t:OnEnable"}));
  engine.Tick(0.016f);
  // Start and the first Update share one frame, with Start first.
  EXPECT_EQ(Take(), (V{"t:Start", "t:Update"}));
  engine.Tick(0.016f);
  EXPECT_EQ(Take(), (V{"t:Update"}));
}

// Types with one per-frame hook each, and one whose base class has the hook.
class OnlyLate : public Tracer {
 public:
  // Silences the Update inherited from Tracer, so only Start and LateUpdate of the per-frame
  // messages remain.
  void Update() override {}
  void LateUpdate() override { Log("LateUpdate"); }
};
class OnlyFixed : public Component {
 public:
  void FixedUpdate() override {
    if (g_trace) g_trace->push_back("f:FixedUpdate");
  }
};
// Declares no hook itself: the engine has to notice the FixedUpdate that comes from the base
// class.
class Inherits : public OnlyFixed {};

TEST_F(LifecycleTest, EachPerFrameHookKeepsRunningWhereTheTypeHasItAcrossDisableAndEnable) {
  GameObject* go = engine.CreateObject("a");
  go->AddComponent<OnlyLate>();
  go->AddComponent<Inherits>();
  Take();
  // 0.05 s frames of 0.02 s physics steps: two, three (with what was left over), two.
  for (int frame = 0; frame < 3; ++frame) engine.Tick(0.05f);
  EXPECT_EQ(Take(), (V{"t:Start", "f:FixedUpdate", "f:FixedUpdate", "t:LateUpdate", "f:FixedUpdate", "f:FixedUpdate",
                       "f:FixedUpdate", "t:LateUpdate", "f:FixedUpdate", "f:FixedUpdate", "t:LateUpdate"}));
  go->SetActive(false);
  go->SetActive(true);
  Take();
  // The three frames left 0.01 s unused (0.15 s less seven steps of 0.02 s). With this frame that
  // makes 0.03 s, enough for one step. Start is missing because it has already run.
  engine.Tick(0.02f);
  EXPECT_EQ(Take(), (V{"f:FixedUpdate", "t:LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectAwakesOnFirstActivation) {
  GameObject* go = engine.CreateObject("a");
  go->SetActive(false);
  go->AddComponent<Tracer>();
  engine.Tick(0.016f);
  EXPECT_TRUE(Take().empty());
  go->SetActive(true);
  EXPECT_EQ(Take(), (V{"t:Awake", "t:OnEnable"}));
  // Switching off and on again repeats only OnDisable and OnEnable. Awake runs once, and Start is
  // still owed because no frame has passed since the first activation.
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_EQ(Take(), (V{"t:OnDisable", "t:OnEnable"}));
  engine.Tick(0.016f);
  EXPECT_EQ(Take(), (V{"t:Start", "t:Update"}));
}

TEST_F(LifecycleTest, DisableOnlyAfterEnableAndChildFollowsParent) {
  GameObject* parent = engine.CreateObject("p");
  GameObject* child = engine.CreateObject("c");
  child->transform().SetParent(&parent->transform());
  auto* t = child->AddComponent<Tracer>("c");
  t->SetEnabled(false);
  Take();
  parent->SetActive(false);  // the component was never enabled: no OnDisable
  EXPECT_TRUE(Take().empty());
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  t->SetEnabled(true);  // still inactive in hierarchy
  EXPECT_TRUE(Take().empty());
  // Both conditions now hold, the component's own flag and an active chain of parents, so OnEnable
  // runs here.
  parent->SetActive(true);
  EXPECT_EQ(Take(), (V{"c:OnEnable"}));
}

TEST_F(LifecycleTest, DisabledBeforeStartStartsWhenEnabledAgain) {
  GameObject* go = engine.CreateObject("a");
  auto* t = go->AddComponent<Tracer>();
  t->SetEnabled(false);
  // This frame passes without a Start, as the component is disabled. The Start is kept, not lost,
  // and runs in the first frame after enabling.
  engine.Tick(0.016f);
  Take();
  t->SetEnabled(true);
  engine.Tick(0.016f);
  EXPECT_EQ(Take(), (V{"t:OnEnable", "t:Start", "t:Update"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToEndOfFrameAndHandlesTestGone) {
  GameObject* go = engine.CreateObject("a");
  GameObject* child = engine.CreateObject("child");
  child->transform().SetParent(&go->transform());
  auto* t = go->AddComponent<Tracer>();
  Ref<GameObject> ref(go);
  Ref<GameObject> childRef(child);
  Ref<Tracer> compRef(t);
  engine.Tick(0.016f);
  Take();
  Destroy(go);
  EXPECT_TRUE(ref);  // still there until the end of the frame
  EXPECT_TRUE(compRef);
  // The doomed object still gets its Update in this frame, then OnDisable and OnDestroy at the
  // end. Its child goes with it, although only the parent was passed to Destroy.
  engine.Tick(0.016f);
  EXPECT_EQ(Take(), (V{"t:Update", "t:OnDisable", "t:OnDestroy"}));
  EXPECT_FALSE(ref);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(compRef);
  EXPECT_EQ(ref.Get(), nullptr);
  Ref<GameObject> copy = ref;  // copies of a gone handle stay gone
  EXPECT_FALSE(copy);
}

TEST_F(LifecycleTest, DestroyAfterDelayAndComponentDestroy) {
  GameObject* go = engine.CreateObject("a");
  auto* t = go->AddComponent<Tracer>();
  Ref<Tracer> compRef(t);
  Ref<GameObject> ref(go);
  Destroy(t);
  engine.Tick(0.016f);
  EXPECT_FALSE(compRef);
  EXPECT_TRUE(ref);
  // The lookup is by type, since t itself may no longer be used after the component is freed.
  EXPECT_EQ(go->GetComponent<Tracer>(), nullptr);
  // With a delay of 0.1 s the object outlives five frames (0.08 s) and is gone after eight (0.128
  // s).
  engine.Destroy(go, 0.1f);
  engine.RunFrames(5, 0.016f);
  EXPECT_TRUE(ref);
  engine.RunFrames(3, 0.016f);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, OnDestroyOnlyIfAwoken) {
  GameObject* go = engine.CreateObject("a");
  go->SetActive(false);
  go->AddComponent<Tracer>();
  // Neither OnDisable nor OnDestroy may run: the component was added to an inactive object and so
  // never had its Awake.
  Destroy(go);
  engine.Tick(0.016f);
  EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, ComponentLookupUpAndDown) {
  GameObject* root = engine.CreateObject("root");
  GameObject* mid = engine.CreateObject("mid");
  GameObject* leaf = engine.CreateObject("leaf");
  mid->transform().SetParent(&root->transform());
  leaf->transform().SetParent(&mid->transform());
  auto* top = root->AddComponent<Tracer>("root");
  auto* low = leaf->AddComponent<Tracer>("leaf");
  // Both searches begin at the object itself, so leaf finds its own tracer before root's. The
  // middle object has none and gets root's going up and leaf's going down.
  EXPECT_EQ(leaf->GetComponentInParent<Tracer>(), low);
  EXPECT_EQ(mid->GetComponentInParent<Tracer>(), top);
  EXPECT_EQ(mid->GetComponentInChildren<Tracer>(), low);
  mid->SetActive(false);
  // With mid inactive, everything below it is skipped unless true is passed to include inactive
  // objects.
  EXPECT_EQ(root->GetComponentsInChildren<Tracer>().size(), 1u);
  EXPECT_EQ(root->GetComponentsInChildren<Tracer>(true).size(), 2u);
  EXPECT_EQ(engine.Find("root/mid"), nullptr);  // inactive objects are not found
  mid->SetActive(true);
  EXPECT_EQ(engine.Find("root/mid/leaf"), leaf);
  // A plain name matches an object at any depth, here two levels below the root.
  EXPECT_EQ(engine.Find("leaf"), leaf);
}

TEST_F(LifecycleTest, ApplicationPauseReachesActiveComponents) {
  GameObject* a = engine.CreateObject("a");
  a->AddComponent<Tracer>("a");
  GameObject* b = engine.CreateObject("b");
  b->AddComponent<Tracer>("b");
  b->SetActive(false);
  Take();
  engine.SetApplicationPaused(true);
  EXPECT_EQ(Take(), (V{"a:Pause"}));
}

// A component that points at a child of its own tree and at an object outside it.
class Holder : public Component {
 public:
  ENGINE_CLONEABLE(Holder)
  Ref<GameObject> child;
  Ref<GameObject> outside;
  Tracer* sibling = nullptr;
  // Called on a copy to turn references into the template's tree into references to the copied
  // counterparts. Every such field must be listed here, or the copy would go on pointing at the
  // template. The outside handle is left out because it must stay as it is.
  void RemapRefs(const CloneMap& map) override { map.Remap(child, sibling); }
};

TEST_F(LifecycleTest, InstantiateCopiesTreeAndRemapsInnerReferences) {
  GameObject* outside = engine.CreateObject("outside");
  GameObject* tmpl = engine.CreateAsset("enemy");
  GameObject* kid = engine.CreateAsset("kid");
  kid->transform().SetParent(&tmpl->transform());
  kid->transform().SetLocalPosition({0, 2, 0});
  auto* holder = tmpl->AddComponent<Holder>();
  holder->sibling = tmpl->AddComponent<Tracer>("copy");
  holder->child = kid;
  holder->outside = outside;
  EXPECT_TRUE(Take().empty());  // stored templates never run hooks

  // The quaternion takes w first, so this is no rotation. The kid's local offset of (0, 2, 0)
  // therefore ends up at (5, 2, 0) in the world.
  GameObject* copy = Instantiate(*tmpl, glm::vec3(5, 0, 0), glm::quat(1, 0, 0, 0));
  EXPECT_EQ(Take(), (V{"copy:Awake", "copy:OnEnable"}));
  auto* h = copy->GetComponent<Holder>();
  ASSERT_NE(h, nullptr);
  EXPECT_NE(h->child.Get(), kid);
  EXPECT_EQ(h->child.Get(), copy->transform().GetChild(0)->gameObject());
  EXPECT_EQ(h->sibling, copy->GetComponent<Tracer>());
  EXPECT_EQ(h->outside.Get(), outside);
  EXPECT_FLOAT_EQ(copy->transform().position().x, 5.0f);
  EXPECT_FLOAT_EQ(h->child->transform().position().y, 2.0f);
}

TEST_F(LifecycleTest, InstantiateKeepsTemplateInactiveStateAndParentOptions) {
  GameObject* tmpl = engine.CreateAsset("off");
  tmpl->SetActive(false);
  tmpl->AddComponent<Tracer>();
  tmpl->transform().SetLocalPosition({1, 1, 0});
  GameObject* parent = engine.CreateObject("parent");
  parent->transform().SetPosition({10, 0, 0});
  // With false the template's pose is taken as local to the parent: 10 + 1 = 11. With true,
  // further down, it is kept as a world pose and x stays 1.
  GameObject* local = Instantiate(*tmpl, &parent->transform(), false);
  EXPECT_FALSE(local->activeSelf());
  EXPECT_TRUE(Take().empty());
  EXPECT_FLOAT_EQ(local->transform().position().x, 11.0f);
  GameObject* world = Instantiate(*tmpl, &parent->transform(), true);
  EXPECT_FLOAT_EQ(world->transform().position().x, 1.0f);
  // The copy was made inactive, so its Awake was held back until this first activation.
  local->SetActive(true);
  EXPECT_EQ(Take(), (V{"t:Awake", "t:OnEnable"}));
}

TEST_F(LifecycleTest, RecipeTemplateBuildsAtPoseBeforeHooks) {
  glm::vec3 seen(0);
  class PoseReader : public Component {
   public:
    explicit PoseReader(glm::vec3* out) : out_(out) {}
    void Awake() override { *out_ = transform().position(); }
    glm::vec3* out_;
  };
  // The pose has to be set before the recipe adds its components, since Awake reads the position
  // as soon as PoseReader is attached.
  Template t = Template::FromRecipe("bullet", [&](GameObject& root) { root.AddComponent<PoseReader>(&seen); });
  GameObject* g = t.Instantiate(glm::vec3(3, 4, 0));
  EXPECT_TRUE(g->activeSelf());
  EXPECT_EQ(seen, glm::vec3(3, 4, 0));
}

TEST(TransformTest, HierarchyWorldPoseAndEuler) {
  Engine engine;
  GameObject* p = engine.CreateObject("p");
  GameObject* c = engine.CreateObject("c");
  p->transform().SetPosition({1, 2, 3});
  p->transform().SetLocalScale({2, 2, 2});
  c->transform().SetParent(&p->transform(), false);
  c->transform().SetLocalPosition({1, 0, 0});
  // The parent's scale applies to the child's offset: 1 + 2 * 1 = 3.
  EXPECT_EQ(c->transform().position(), glm::vec3(3, 2, 3));
  // A quarter turn about z swings the scaled offset from (2, 0, 0) to (0, 2, 0), so the child
  // moves to (1, 4, 3).
  p->transform().SetLocalEulerAngles({0, 0, 90});
  glm::vec3 w = c->transform().position();
  EXPECT_NEAR(w.x, 1.0f, 1e-5);
  EXPECT_NEAR(w.y, 4.0f, 1e-5);
  // With true the world pose is kept, so the height of 4 and the scale of 2 move into the child's
  // own local values.
  c->transform().SetParent(nullptr, true);
  EXPECT_NEAR(c->transform().position().y, 4.0f, 1e-5);
  EXPECT_NEAR(c->transform().lossyScale().x, 2.0f, 1e-5);
  // A y-rotation of 180 reads back as set (characters are mirrored this way).
  c->transform().SetLocalEulerAngles({0, 180, 0});
  EXPECT_NEAR(c->transform().localEulerAngles().y, 180.0f, 1e-4);
  glm::vec3 e = QuatToEuler(EulerToQuat({10, 20, 30}));
  EXPECT_NEAR(e.x, 10, 1e-3);
  EXPECT_NEAR(e.y, 20, 1e-3);
  EXPECT_NEAR(e.z, 30, 1e-3);
}

TEST(SceneTest, LoadByIndexAtEndOfFrameKeepsSurvivors) {
  Engine engine;
  int built = 0;
  engine.RegisterScene(1, "One", [&](Engine& e) {
    e.CreateObject("one");
    ++built;
  });
  engine.RegisterScene(2, "Two", [&](Engine& e) {
    e.CreateObject("two");
    ++built;
  });
  // Builds the scene at once, without a tick, so "one" can be found right below.
  engine.LoadSceneImmediate(1);
  GameObject* keeper = engine.CreateObject("keeper");
  // Without this mark the keeper would go with scene 1 when scene 2 replaces it.
  engine.DontDestroyOnLoad(keeper);
  Ref<GameObject> one(engine.Find("one"));
  engine.LoadScene(2);
  EXPECT_TRUE(one);  // not before the end of the frame
  EXPECT_EQ(engine.activeSceneIndex(), 1);
  engine.Tick(0.016f);
  EXPECT_FALSE(one);
  EXPECT_EQ(engine.activeSceneIndex(), 2);
  EXPECT_NE(engine.Find("two"), nullptr);
  EXPECT_EQ(engine.Find("keeper"), keeper);
  EXPECT_EQ(built, 2);
  LogCapture log;
  // An index that was never registered is reported during the call itself; no tick is needed to
  // see the error.
  engine.LoadScene(9);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Scene 9"));
}

}  // namespace

namespace {

TEST(EngineTeardownTest, ComponentsAreDisabledAndDestroyedWhenTheEngineGoes) {
  std::vector<std::string> trace;
  // Set by hand, as this test has no fixture. The vector outlives the engine's block, so hooks run
  // by the destructor can still be recorded.
  g_trace = &trace;
  {
    Engine e;
    e.CreateObject("a")->AddComponent<Tracer>("a");
    GameObject* off = e.CreateObject("off");
    off->AddComponent<Tracer>("off");
    off->SetActive(false);
    GameObject* asset = e.CreateAsset("asset");
    asset->AddComponent<Tracer>("asset");
    // Drops the setup messages, including the OnDisable of "off". At teardown that component
    // therefore gets only OnDestroy, and the asset's tracer, which never awoke, gets nothing.
    trace.clear();
  }
  g_trace = nullptr;
  EXPECT_EQ(trace, (std::vector<std::string>{"a:OnDisable", "a:OnDestroy", "off:OnDestroy"}));
}

}  // namespace
