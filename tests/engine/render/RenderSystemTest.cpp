/*
 * Checks which renderers are drawn, in what order and where on the surface, using the draw calls
 * recorded for each frame. Discs are the usual subject because each gives a single call, so the
 * list of call colours is the draw order. Positions follow from a view centred on pixel (540, 960)
 * with 192 pixels to a world unit. The last test skips drawing and compares the collected order
 * with a full sort.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Template.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "support/RenderTestWorld.h"

using namespace engine;
using Call = HeadlessGraphics::Call;
using Kind = HeadlessGraphics::Kind;

namespace {

class RenderSystemTest : public rendertest::RenderWorld {
 protected:
  // Discs made one after another also fix the creation order, which settles ties in depth and
  // sorting order.
  ShapeRenderer* Disc(const char* name, glm::vec3 pos, Color color, float radius = 0.5f) {
    GameObject* go = engine.CreateObject(name);
    go->transform().SetPosition(pos);
    return go->AddComponent<ShapeRenderer>(Shape2D::Circle(radius), color);
  }
  // Each call draws a new frame, so changes made since the last call show up in the result.
  std::vector<Color> Colors() {
    std::vector<Color> out;
    for (const Call& c : Frame()) out.push_back(c.color);
    return out;
  }
};

const Color kRed(1, 0, 0), kGreen(0, 1, 0), kBlue(0, 0, 1), kGrey(0.5f, 0.5f, 0.5f);

}  // namespace

TEST_F(RenderSystemTest, LargerZIsDrawnFirstThenSortingOrderThenCreation) {
  Disc("near", {0, 0, 101}, kRed);
  Disc("far", {0, 0, 200}, kGreen);
  Disc("middle", {0, 0, 150}, kBlue);
  EXPECT_EQ(Colors(), (std::vector<Color>{kGreen, kBlue, kRed}));

  // Equal depth: creation order, unless a sorting order says otherwise.
  auto* a = Disc("a", {1, 0, 101}, kGrey);
  // Grey ties with red at z 101 and was created later, so it is drawn after it.
  EXPECT_EQ(Colors(), (std::vector<Color>{kGreen, kBlue, kRed, kGrey}));
  // A lower sorting order is drawn earlier, but only among equals in depth: grey passes red, not
  // blue.
  a->sortingOrder = -1;
  EXPECT_EQ(Colors(), (std::vector<Color>{kGreen, kBlue, kGrey, kRed}));

  // Depth is the world z: a child moved by its parent re-sorts.
  GameObject* parent = engine.CreateObject("parent");
  parent->transform().SetPosition({0, 0, 300});
  // With false the local position is kept, so the world z becomes 300 + 101 = 401 and red is now
  // the farthest.
  engine.Find("near")->transform().SetParent(&parent->transform(), false);
  EXPECT_EQ(Colors(), (std::vector<Color>{kRed, kGreen, kBlue, kGrey}));
}

TEST_F(RenderSystemTest, OnlyEnabledRenderersOnActiveObjectsInFrontOfTheCamera) {
  auto* shown = Disc("shown", {0, 0, 0}, kRed);
  auto* off = Disc("off", {0, 0, 0}, kGreen);
  off->SetEnabled(false);
  GameObject* hiddenParent = engine.CreateObject("hidden");
  Disc("child", {0, 0, 0}, kBlue)->transform().SetParent(&hiddenParent->transform());
  hiddenParent->SetActive(false);
  Disc("behind", {0, 0, -20}, kGrey);
  Disc("too far", {0, 0, 2000}, kGrey);
  // One disc fails each test: disabled, under an inactive parent, behind the camera, beyond its
  // far limit.
  EXPECT_EQ(Colors(), (std::vector<Color>{kRed}));
  EXPECT_EQ(render->drawnLastFrame(), 1u);

  off->SetEnabled(true);
  hiddenParent->SetActive(true);
  // At equal depth the returning renderers take their places by creation order, not by when they
  // were enabled.
  EXPECT_EQ(Colors(), (std::vector<Color>{kRed, kGreen, kBlue}));
  Destroy(shown->gameObject());
  EXPECT_EQ(Colors(), (std::vector<Color>{kGreen, kBlue}));  // gone in the frame it is destroyed
  EXPECT_EQ(Colors(), (std::vector<Color>{kGreen, kBlue}));
}

TEST_F(RenderSystemTest, WorldUnitsBecomeLogicalPixelsWithYDown) {
  Disc("d", {1, 2, 0}, kRed, 0.5f);
  auto calls = Frame();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].kind, Kind::Circle);
  // The disc at (1, 2) lands 192 pixels right of the centre and 384 above it, and above means a
  // smaller y.
  EXPECT_NEAR(calls[0].a.x, 540 + 192, 1e-3);
  EXPECT_NEAR(calls[0].a.y, 960 - 384, 1e-3);
  EXPECT_NEAR(calls[0].b.x, 96, 1e-3);  // radius

  camera->SetShakeOffset({1, 0, 0});
  // The offset moves the camera one unit right, onto the disc's x, so the disc appears at the
  // centre.
  EXPECT_NEAR(Frame()[0].a.x, 540, 1e-3);
  camera->SetShakeOffset({0, 0, 0});

  // Uniform scale keeps a disc; a squashed one becomes a polygon.
  engine.Find("d")->transform().SetLocalScale({2, 2, 2});
  EXPECT_EQ(Frame()[0].kind, Kind::Circle);
  // Scale counts towards the radius: 0.5 * 2 * 192 = 192.
  EXPECT_NEAR(Frame()[0].b.x, 192, 1e-3);
  engine.Find("d")->transform().SetLocalScale({2, 1, 1});
  EXPECT_EQ(Frame()[0].kind, Kind::Polygon);
}

TEST_F(RenderSystemTest, NothingIsDrawnWithoutACamera) {
  Disc("d", {0, 0, 0}, kRed);
  camera->SetEnabled(false);
  EXPECT_TRUE(Frame().empty());
}

TEST_F(RenderSystemTest, TurningHalfWayRoundTheYAxisMirrors) {
  GameObject* go = engine.CreateObject("arrow");
  go->transform().SetPosition({0, 0, 0});
  // An arrow pointing right: its tip is the first point.
  go->AddComponent<ShapeRenderer>(Shape2D::Polygon({{1, 0}, {0, 0.5f}, {0, -0.5f}}), kRed);
  // For a polygon, a holds the first point, so the tip's position shows which way the arrow
  // points.
  EXPECT_NEAR(Frame()[0].a.x, 540 + 192, 1e-2);
  go->transform().SetLocalEulerAngles({0, 180, 0});
  // The half turn takes the tip from x = 1 to x = -1 and leaves y alone. The shape must still be
  // drawn although its points now run the other way round.
  EXPECT_NEAR(Frame()[0].a.x, 540 - 192, 1e-2);
  EXPECT_NEAR(Frame()[0].a.y, 960, 1e-2);
}

TEST_F(RenderSystemTest, ShapesOfEachKindReachTheSurface) {
  struct Case {
    Shape2D shape;
    Kind kind;
  } cases[] = {
      {Shape2D::Circle(0.5f), Kind::Circle},
      {Shape2D::RoundedRect({1, 0.5f}, 0.1f), Kind::Polygon},
      {Shape2D::RoundedRect({1, 0.5f}, 0.0f), Kind::Polygon},
      {Shape2D::Polygon({{0, 0}, {1, 0}, {0, 1}}), Kind::Polygon},
      {Shape2D::Capsule({0, -0.5f}, {0, 0.5f}, 0.2f), Kind::Polygon},
      {Shape2D::Line({-1, 0}, {1, 0}, 0.1f), Kind::Line},
  };
  GameObject* go = engine.CreateObject("shape");
  // One renderer takes the shapes in turn, so each case also checks that a replaced shape shows in
  // the next frame.
  auto* r = go->AddComponent<ShapeRenderer>();
  for (const Case& c : cases) {
    r->shape = c.shape;
    auto calls = Frame();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].kind, c.kind);
  }
  r->shape = Shape2D::Line({-1, 0}, {1, 0}, 0.1f);
  auto calls = Frame();
  EXPECT_NEAR(calls[0].a.x, 540 - 192, 1e-3);
  EXPECT_NEAR(calls[0].b.x, 540 + 192, 1e-3);
  r->shape = Shape2D::Polygon({{0, 0}, {1, 0}});  // too few points: nothing, no crash
  EXPECT_TRUE(Frame().empty());
}

TEST_F(RenderSystemTest, TheKeptOrderFollowsEveryChangeOfDepthOrderAndSet) {
  // Many renderers changed a few or many at a time, frame after frame, must always come out as
  // a full sort of the current keys would order them.
  std::vector<ShapeRenderer*> all;
  // Depths run from 100 to 106, so renderers seven apart tie and the later keys have to decide.
  for (int i = 0; i < 60; ++i) all.push_back(Disc("r", {0, 0, 100.0f + static_cast<float>(i % 7)}, kGrey));
  auto expected = [&] {
    std::vector<ShapeRenderer*> live;
    for (ShapeRenderer* r : all)
      if (r->isActiveAndEnabled()) live.push_back(r);
    // The sort must be stable: the list is in creation order, and full ties have to stay that way.
    std::stable_sort(live.begin(), live.end(), [](ShapeRenderer* a, ShapeRenderer* b) {
      float za = a->transform().position().z, zb = b->transform().position().z;
      if (za != zb) return za > zb;
      return a->sortingOrder < b->sortingOrder;  // creation order is the list's own order
    });
    // Turned into base pointers so that the list compares directly with what CollectInDrawOrder()
    // returns.
    return std::vector<Renderer*>(live.begin(), live.end());
  };
  const struct {
    int every;    // which renderers change this round
    bool depth;   // move in z
    bool order;   // change the sorting order
    bool toggle;  // disable or enable again
  } rounds[] = {{13, true, false, false}, {5, true, true, false},  {1, true, false, false},
                {3, false, true, true},   {4, false, false, true}, {2, true, true, true}};
  int step = 0;
  for (const auto& round : rounds) {
    ++step;
    for (size_t i = 0; i < all.size(); i += static_cast<size_t>(round.every)) {
      ShapeRenderer* r = all[i];
      // Moves are whole steps from -2 to 2, so exact ties in depth keep occurring. In round 1,
      // renderer 13 moves by 13 % 5 - 2 = 1.
      if (round.depth) r->transform().Translate({0, 0, static_cast<float>((static_cast<int>(i) * step) % 5) - 2.0f});
      // Gives 0, 1 or 2, so many renderers share a sorting order: for i = 5 in round 2, 37 % 3 =
      // 1.
      if (round.order) r->sortingOrder = static_cast<int>(i * 7 + static_cast<size_t>(step)) % 3;
      // Toggles carry over between rounds. Renderer 6 goes off in round 4 and comes back in round
      // 6, just after being moved while disabled, so it must return at its new depth.
      if (round.toggle) r->SetEnabled(!r->enabled());
    }
    EXPECT_EQ(render->CollectInDrawOrder(), expected()) << "round " << step;
  }
}
