#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "support/PhysicsTestKit.h"

using namespace engine;
using physics_test::PhysicsScene;
using V = std::vector<std::string>;

namespace {

class PhysicsBodiesTest : public ::testing::Test, public PhysicsScene {};

TEST_F(PhysicsBodiesTest, StepsOnScaledFixedTimeAndNotAtTimeScaleZero) {
  GameObject* ball = Body("ball", {0, 0}, RigidbodyType2D::Dynamic, 1.0f);
  Circle(ball, 0.5f);
  Rigidbody2D* rb = ball->GetComponent<Rigidbody2D>();
  engine.SetTimeScale(0.0f);
  engine.RunFrames(10, 0.02f);
  EXPECT_EQ(rb->velocity(), glm::vec2(0.0f));
  EXPECT_EQ(ball->transform().position(), glm::vec3(0.0f));
  engine.SetTimeScale(0.5f);
  engine.RunFrames(10, 0.02f);  // 0.1 s of game time: five fixed steps
  EXPECT_NEAR(rb->velocity().y, -9.81f * 0.1f, 1e-3f);
  EXPECT_LT(ball->transform().position().y, 0.0f);
}

TEST_F(PhysicsBodiesTest, BodiesFollowCodeMovedTransformsAndWriteBackKeepingDepth) {
  GameObject* enemy = Body("enemy", {0, 0});
  enemy->transform().SetPosition({1, 2, 150});  // z is the draw depth
  Circle(enemy, 0.5f);
  Rigidbody2D* rb = enemy->GetComponent<Rigidbody2D>();
  rb->SetVelocity({1, 0});
  Step();  // teleported to (1, 2) first, then moved by the velocity
  glm::vec3 p = enemy->transform().position();
  EXPECT_NEAR(p.x, 1.02f, 1e-4f);
  EXPECT_NEAR(p.y, 2.0f, 1e-4f);
  EXPECT_EQ(p.z, 150.0f);
  EXPECT_NEAR(rb->position().x, 1.02f, 1e-4f);
  EXPECT_EQ(rb->velocity(), glm::vec2(1, 0));  // a teleport keeps the velocity

  // Setting the body's position moves the transform at once.
  rb->SetPosition({-3, 1});
  EXPECT_EQ(enemy->transform().position(), glm::vec3(-3, 1, 150));
}

TEST_F(PhysicsBodiesTest, MirroredObjectsKeepTheirMirrorAndTurnTheRightWay) {
  // A turn of 179.9 degrees about y mirrors a sprite; the body's angle comes from the turn
  // about z only, and a spin written back turns the picture the way the body turned.
  GameObject* player = Body("player", {0, 0});
  player->transform().SetLocalEulerAngles({0, 179.9f, 0});
  Box(player, {1, 0.5f});
  Rigidbody2D* rb = player->GetComponent<Rigidbody2D>();
  Step();
  EXPECT_NEAR(rb->rotation(), 0.0f, 1e-3f);
  rb->SetAngularDrag(0.0f);
  rb->SetAngularVelocity(90.0f);
  Step(50);  // one second
  EXPECT_NEAR(rb->rotation(), 90.0f, 0.5f);
  glm::vec3 up = player->transform().up();
  EXPECT_NEAR(up.x, -1.0f, 0.01f);  // up turned counter-clockwise, as the body did
  glm::vec3 right = player->transform().right();
  EXPECT_NEAR(right.y, -1.0f, 0.01f);  // still mirrored: right points opposite to a plain turn
}

TEST_F(PhysicsBodiesTest, KinematicSwitchKeepsTheVelocityAndSleepStopsIt) {
  GameObject* enemy = Body("enemy", {0, 0}, RigidbodyType2D::Dynamic, 1.0f);
  Circle(enemy, 0.5f);
  Rigidbody2D* rb = enemy->GetComponent<Rigidbody2D>();
  rb->SetVelocity({2, 0});
  Step();
  glm::vec2 v = rb->velocity();

  // The enemy pause: remember the velocity, sleep (velocity zero), kinematic (no gravity).
  glm::vec2 saved = v;
  rb->Sleep();
  rb->SetIsKinematic(true);
  EXPECT_TRUE(rb->isKinematic());
  EXPECT_EQ(rb->velocity(), glm::vec2(0.0f));
  glm::vec3 before = enemy->transform().position();
  Step(20);
  EXPECT_EQ(enemy->transform().position(), before);
  EXPECT_EQ(rb->velocity(), glm::vec2(0.0f));

  // A kinematic body keeps a velocity it is given, and gravity leaves it alone.
  rb->SetVelocity({0, 1});
  Step(10);
  EXPECT_EQ(rb->velocity(), glm::vec2(0, 1));
  EXPECT_NEAR(enemy->transform().position().y, before.y + 0.2f, 1e-4f);

  // Resume: dynamic again, awake, moving on with the saved velocity under gravity.
  rb->SetIsKinematic(false);
  rb->WakeUp();
  rb->SetVelocity(saved);
  EXPECT_FALSE(rb->IsSleeping());
  EXPECT_EQ(rb->velocity(), saved);
  Step();
  EXPECT_NEAR(rb->velocity().x, saved.x, 1e-4f);
  EXPECT_NEAR(rb->velocity().y, saved.y - 9.81f * 0.02f, 1e-3f);

  // Switching a moving dynamic body to kinematic keeps its velocity as it is.
  rb->SetVelocity({3, -1});
  rb->SetIsKinematic(true);
  EXPECT_EQ(rb->velocity(), glm::vec2(3, -1));
}

TEST_F(PhysicsBodiesTest, WhichBodyKindsMeet) {
  struct Case {
    RigidbodyType2D a, b;
    bool meet;
  };
  const RigidbodyType2D D = RigidbodyType2D::Dynamic, K = RigidbodyType2D::Kinematic, S = RigidbodyType2D::Static;
  for (const Case& c : {Case{D, D, true}, Case{D, K, true}, Case{D, S, true}, Case{K, K, false}, Case{K, S, false},
                        Case{S, S, false}}) {
    PhysicsScene s;
    GameObject* a = s.Body("a", {0, 0}, c.a);
    s.Circle(a, 0.5f, true);
    s.Record(a);
    GameObject* b = s.Body("b", {0.5f, 0}, c.b);
    s.Circle(b, 0.5f, true);
    s.Step();
    EXPECT_EQ(s.Take().size(), c.meet ? 1u : 0u) << static_cast<int>(c.a) << " with " << static_cast<int>(c.b);
  }
  // A collider without a rigidbody is static: a dynamic trigger meets it.
  GameObject* bullet = Body("bullet", {0, 0});
  Circle(bullet, 0.2f, true);
  Record(bullet);
  GameObject* recycle = Static("recycle", {0, 0.3f});
  Box(recycle, {5, 0.2f}, true);
  Step();
  EXPECT_EQ(Take(), (V{"bullet:T+recycle"}));
}

TEST_F(PhysicsBodiesTest, KinematicLasersPassWallsAndStillHitTheDynamicPlayer) {
  GameObject* wall = Static("wall", {0, 0});
  Box(wall, {0.2f, 10});
  GameObject* laser = Body("laser", {-1, 0}, RigidbodyType2D::Kinematic);
  Box(laser, {0.5f, 0.5f});
  laser->GetComponent<Rigidbody2D>()->SetVelocity({5, 0});
  GameObject* player = Body("player", {1.5f, 0});
  Circle(player, 0.3f, true);
  Record(player);
  Step(25);  // half a second: 2.5 units, through the wall and onto the player
  EXPECT_GT(laser->transform().position().x, 1.4f);
  EXPECT_EQ(Take(), (V{"player:T+laser"}));
}

TEST_F(PhysicsBodiesTest, MovePositionSweepsAKinematicBodyAndLeavesItsVelocity) {
  GameObject* stick = Body("stick", {0, 0}, RigidbodyType2D::Kinematic);
  Box(stick, {1, 0.1f}, true);
  Rigidbody2D* rb = stick->GetComponent<Rigidbody2D>();
  rb->MovePosition({0, 0.1f});
  Step();
  EXPECT_NEAR(stick->transform().position().y, 0.1f, 1e-4f);
  EXPECT_EQ(rb->velocity(), glm::vec2(0.0f));
}

TEST_F(PhysicsBodiesTest, ShapesFollowTheObjectsScale) {
  // An enemy grows with its size; the carrier swells as it is hit.
  GameObject* enemy = Body("enemy", {0, 0});
  CircleCollider2D* circle = Circle(enemy, 0.5f);
  Record(enemy);
  GameObject* probe = Static("probe", {1.0f, 0});
  Box(probe, {0.1f, 0.1f}, true);
  Step();
  EXPECT_TRUE(Take().empty());
  enemy->transform().SetLocalScale({2.25f, 2.25f, 2.25f});  // size 3
  Step();
  EXPECT_EQ(Take(), (V{"enemy:T+probe"}));
  EXPECT_EQ(circle->radius(), 0.5f);  // the designer radius stays; the world shape grows
  EXPECT_NEAR(circle->bounds().size().x, 2.25f, 1e-4f);

  // Growing while touching rebuilds the shape without a second enter.
  enemy->transform().SetLocalScale({2.5f, 2.5f, 2.5f});
  Step();
  EXPECT_TRUE(Take().empty());

  // A parent's scale counts, the larger axis sets a circle's radius, and a box scales per axis.
  GameObject* root = engine.CreateObject("root");
  root->transform().SetLocalScale({1, 3, 1});
  GameObject* child = Body("child", {0, 0});
  child->transform().SetParent(&root->transform(), false);
  CircleCollider2D* c2 = Circle(child, 0.5f);
  BoxCollider2D* b2 = Box(child, {1, 1});
  Step();
  EXPECT_NEAR(c2->bounds().size().x, 3.0f, 1e-4f);
  EXPECT_NEAR(b2->bounds().size().x, 1.0f, 1e-4f);
  EXPECT_NEAR(b2->bounds().size().y, 3.0f, 1e-4f);
}

TEST_F(PhysicsBodiesTest, MirroringDoesNotRebuildOrRetouchASymmetricShape) {
  GameObject* player = Body("player", {0, 0});
  Box(player, {0.6f, 0.6f}, true);
  Record(player);
  GameObject* enemy = Body("enemy", {0.5f, 0}, RigidbodyType2D::Kinematic);
  Circle(enemy, 0.3f);
  Step();
  EXPECT_EQ(Take(), (V{"player:T+enemy"}));
  // The turn to face left, a slice a frame, crosses a quarter turn on the way.
  for (float y = 0; y <= 180.0f; y += 20.0f) {
    player->transform().SetLocalEulerAngles({0, y, 0});
    Step();
  }
  EXPECT_TRUE(Take().empty());
}

TEST(PhysicsMovedShapesTest, AShapeMovedByCodeIsReshapedWhenWhatShapesItChangedToo) {
  // A shape moved by code keeps its fixtures when only its place changed; anything else that
  // shapes it, changed in the same step, must still reshape it. Each case starts clear of a
  // probe at x = 3 and ends touching it, or starts touching and ends apart.
  struct Case {
    const char* what;
    std::function<void(PhysicsScene&, GameObject* holder, GameObject* mover, CircleCollider2D* shape)> change;
    V expected;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<Case> cases = {
      {"only moved: the shape goes with its body",
       [](PhysicsScene&, GameObject*, GameObject* mover, CircleCollider2D*) {
         mover->transform().SetLocalPosition({2.6f, 0, 0});
       },
       {"probe:T+mover"}},
      {"moved and grown",
       [](PhysicsScene&, GameObject*, GameObject* mover, CircleCollider2D*) {
         mover->transform().SetLocalPosition({2, 0, 0});
         mover->transform().SetLocalScale({2, 2, 2});
       },
       {"probe:T+mover"}},
      {"moved by a parent that grew",
       [](PhysicsScene&, GameObject* holder, GameObject* mover, CircleCollider2D*) {
         mover->transform().SetLocalPosition({1, 0, 0});
         holder->transform().SetLocalScale({2, 2, 2});
       },
       {"probe:T+mover"}},
      {"moved and mirrored: the offset turns to the other side",
       [](PhysicsScene& s, GameObject*, GameObject* mover, CircleCollider2D* shape) {
         shape->SetOffset({-1, 0});
         s.Step();
         mover->transform().SetLocalPosition({1.5f, 0, 0});
         mover->transform().SetLocalEulerAngles({0, 180, 0});
       },
       {"probe:T+mover"}},
      {"moved on a child of its body",
       [](PhysicsScene& s, GameObject*, GameObject* mover, CircleCollider2D* shape) {
         GameObject* part = s.engine.CreateObject("part");
         part->transform().SetParent(&mover->transform(), false);
         s.Circle(part, 0.5f, true);
         shape->SetEnabled(false);
         s.Step();
         part->transform().SetLocalPosition({2.6f, 0, 0});
       },
       {"probe:T+part"}},
      {"a shape without a body moved and grown",
       [](PhysicsScene& s, GameObject*, GameObject* mover, CircleCollider2D*) {
         GameObject* wall = s.Static("wall", {0, 5});
         s.Circle(wall, 0.5f, true);
         s.Record(mover);
         s.Step();
         wall->transform().SetLocalPosition({1.2f, 0, 0});
         wall->transform().SetLocalScale({2, 2, 2});
       },
       {"mover:T+wall"}},
      {"moved to no place at all: the shape is removed",
       [nan](PhysicsScene& s, GameObject*, GameObject* mover, CircleCollider2D*) {
         mover->transform().SetLocalPosition({2.6f, 0, 0});
         s.Step();
         s.Take();
         mover->transform().SetLocalPosition({nan, 0, 0});
       },
       {"probe:T-mover"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LogCapture logs;
    PhysicsScene s;
    GameObject* holder = s.engine.CreateObject("holder");
    GameObject* mover = s.Body("mover", {0, 0});
    mover->transform().SetParent(&holder->transform(), false);
    CircleCollider2D* shape = s.Circle(mover, 0.5f, true);
    GameObject* probe = s.Static("probe", {3, 0});
    s.Box(probe, {0.2f, 0.2f}, true);
    s.Record(probe);
    s.Step();
    c.change(s, holder, mover, shape);
    s.Step();
    EXPECT_EQ(s.Take(), c.expected);
  }
}

TEST_F(PhysicsBodiesTest, CollidersBelongToTheNearestRigidbodyAndMoveWhenReparented) {
  GameObject* holder = Body("holder", {0, 0});
  GameObject* item = Static("item", {3, 0});
  CircleCollider2D* shape = Circle(item, 0.2f);
  Step();
  EXPECT_EQ(shape->attachedRigidbody(), nullptr);
  // A pickup becomes a child of the player: from then on it belongs to the player's body.
  item->transform().SetParent(&holder->transform(), true);
  Step();
  EXPECT_EQ(shape->attachedRigidbody(), holder->GetComponent<Rigidbody2D>());
  EXPECT_EQ(holder->GetComponent<Rigidbody2D>()->attachedColliders().size(), 1u);
  // A rigidbody added later takes over the colliders on its object.
  auto* own = item->AddComponent<Rigidbody2D>();
  Step();
  EXPECT_EQ(shape->attachedRigidbody(), own);
  EXPECT_TRUE(holder->GetComponent<Rigidbody2D>()->attachedColliders().empty());
  // Destroying that rigidbody hands the collider back to the parent's.
  Destroy(own);
  Step(2);
  EXPECT_EQ(shape->attachedRigidbody(), holder->GetComponent<Rigidbody2D>());
}

TEST_F(PhysicsBodiesTest, CopiesOfATemplateGetTheSettingsAndTheirOwnBodies) {
  GameObject* stored = engine.CreateAsset("bulletTemplate");
  auto* rb = stored->AddComponent<Rigidbody2D>();
  rb->SetGravityScale(0);
  rb->SetFreezeRotation(true);
  auto* c = stored->AddComponent<CircleCollider2D>(0.15f);
  c->SetIsTrigger(true);
  c->SetSharedMaterial({0.1f, 0.8f});
  Template bulletTemplate = Template::FromObject(stored);
  GameObject* b1 = bulletTemplate.Instantiate({0, 0, 0});
  GameObject* b2 = bulletTemplate.Instantiate({0, 0.1f, 0});
  b1->SetName("b1");
  b2->SetName("b2");
  Record(b1);
  Step(5);
  EXPECT_EQ(Take(), (V{"b1:T+b2"}));
  auto* copy = b2->GetComponent<CircleCollider2D>();
  EXPECT_TRUE(copy->isTrigger());
  EXPECT_EQ(copy->radius(), 0.15f);
  EXPECT_EQ(copy->sharedMaterial().bounciness, 0.8f);
  EXPECT_TRUE(b2->GetComponent<Rigidbody2D>()->freezeRotation());
  EXPECT_EQ(b2->transform().position().y, 0.1f);  // no gravity
}

TEST_F(PhysicsBodiesTest, EdgesAndBouncinessShapeABounceOffTheFloor) {
  GameObject* floor = Static("floor", {0, 0});
  auto* edge = floor->AddComponent<EdgeCollider2D>(std::vector<glm::vec2>{{-5, 0}, {0, -0.5f}, {5, 0}});
  edge->SetSharedMaterial({0.0f, 1.0f});
  GameObject* ball = Body("ball", {0.0f, 2.0f}, RigidbodyType2D::Dynamic, 1.0f);
  auto* c = Circle(ball, 0.25f);
  c->SetSharedMaterial({0.0f, 1.0f});
  Record(ball);
  float lowest = 10, highestAfter = -10;
  bool bounced = false;
  for (int i = 0; i < 100; ++i) {
    Step();
    float y = ball->transform().position().y;
    lowest = std::min(lowest, y);
    if (ball->GetComponent<Rigidbody2D>()->velocity().y > 0) bounced = true;
    if (bounced) highestAfter = std::max(highestAfter, y);
  }
  EXPECT_TRUE(bounced);
  EXPECT_NEAR(lowest, -0.25f, 0.1f);  // rests on the middle vertex
  EXPECT_GT(highestAfter, 1.5f);      // an elastic bounce comes most of the way back
  EXPECT_EQ(Take().front(), "ball:C+floor");
}

TEST_F(PhysicsBodiesTest, MassComesFromDensityUnlessFixed) {
  GameObject* a = Body("a", {0, 0});
  CircleCollider2D* c = Circle(a, 1.0f);
  Rigidbody2D* rb = a->GetComponent<Rigidbody2D>();
  Step();
  EXPECT_NEAR(rb->mass(), 3.14159f, 1e-3f);
  c->SetDensity(2.0f);
  EXPECT_NEAR(rb->mass(), 6.28318f, 1e-3f);
  rb->SetMass(0.5f);
  a->transform().SetLocalScale({2, 2, 2});  // a rebuilt shape keeps the fixed mass
  Step();
  EXPECT_NEAR(rb->mass(), 0.5f, 1e-5f);
}

TEST_F(PhysicsBodiesTest, BadValuesAreLoggedAndNothingBreaks) {
  LogCapture logs;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  GameObject* a = Body("a", {0, 0});
  Rigidbody2D* rb = a->GetComponent<Rigidbody2D>();
  CircleCollider2D* c = Circle(a, 0.5f);
  rb->SetVelocity({nan, 0});
  rb->SetMass(-1);
  c->SetRadius(-2);
  EXPECT_EQ(rb->velocity(), glm::vec2(0.0f));
  EXPECT_EQ(c->radius(), 0.5f);
  EXPECT_GE(logs.Count(LogLevel::Warning), 3);

  // Degenerate shapes (scale 0, a flat box, a one-point edge) take no part until they grow.
  GameObject* flat = Body("flat", {0, 0});
  Box(flat, {1, 0.0001f}, true);
  Record(flat);
  GameObject* shrunk = Body("shrunk", {0, 0});
  shrunk->transform().SetLocalScale({0, 0, 0});
  Circle(shrunk, 0.5f, true);
  Record(shrunk);
  GameObject* lost = Body("lost", {0, 0});
  lost->transform().SetPosition({nan, 0, 0});
  Box(lost, {1, 1}, true);
  Step(3);
  V got = Take();
  for (const std::string& e : got) EXPECT_EQ(e.find("flat:"), std::string::npos) << e;
  for (const std::string& e : got) EXPECT_EQ(e.find("shrunk:"), std::string::npos) << e;
  shrunk->transform().SetLocalScale({1, 1, 1});
  Step();
  got = Take();
  EXPECT_NE(std::find(got.begin(), got.end(), "shrunk:T+a"), got.end());
}

TEST_F(PhysicsBodiesTest, EngineTeardownWithPooledInactiveBodiesIsSafe) {
  auto e = std::make_unique<Engine>();
  e->AddSystem<PhysicsWorld2D>();
  std::vector<GameObject*> pool;
  for (int i = 0; i < 5; ++i) {
    GameObject* g = e->CreateObject("pooled");
    g->AddComponent<Rigidbody2D>();
    g->AddComponent<CircleCollider2D>(0.1f);
    pool.push_back(g);
  }
  e->RunFrames(2, 0.02f);
  for (GameObject* g : pool) g->SetActive(false);
  e.reset();  // systems go before objects: the components must not touch the freed world
  SUCCEED();
}

TEST(PhysicsWithoutWorldTest, ComponentsAreInertAndSayItOnce) {
  LogCapture logs;
  Engine e;
  GameObject* g = e.CreateObject("a");
  auto* rb = g->AddComponent<Rigidbody2D>();
  g->AddComponent<CircleCollider2D>();
  rb->SetVelocity({1, 0});
  e.RunFrames(3, 0.02f);
  EXPECT_EQ(rb->velocity(), glm::vec2(1, 0));
  EXPECT_EQ(g->transform().position(), glm::vec3(0.0f));
  EXPECT_LE(logs.Count(LogLevel::Warning), 1);
}

}  // namespace
