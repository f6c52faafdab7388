/*
 * Pins down how anchors, pivot, anchored position and size turn into screen rectangles. The tests
 * build elements through the fixture's Element helper, which takes anchor min, anchor max, pivot,
 * position and size in that order, and compare the results with corners worked out by hand. Later
 * tests change a parent, a Transform or the canvas scale and check that the anchored values and
 * the screen points still agree. Several read ScreenPoint both before and after a layout pass, so
 * the two must give the same answer.
 */
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/UiTestScene.h"

using namespace engine;
using uitest::ExpectNear;

namespace {

class RectTransformTest : public uitest::UiScene {};

TEST_F(RectTransformTest, AnchorsPivotAndPositionPlaceTheRectangle) {
  // The screen canvas is 1080x1920 at scale 1, so screen points are canvas units.
  struct Case {
    const char* what;
    glm::vec2 anchorMin, anchorMax, pivot, position, size;
    // Upper-right case: the anchor is (1080, 1920) and the position moves the pivot to (1070,
    // 1900). Pivot (1, 1) makes that the top right, and taking off 100x50 gives (970, 1850). With
    // spread anchors the size is added to the anchor box instead: 1080 - 100 leaves 980, from 50
    // to 1030.
    glm::vec2 bottomLeft, topRight;
  } cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {490, 935}, {590, 985}},
      {"lower-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20}, {110, 70}},
      {"upper-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {970, 1850}, {1070, 1900}},
      {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -200}, {50, 100}, {1030, 1820}},
      {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, -30}, {0, 200}, {0, 1690}, {1080, 1890}},
      {"left pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0.5f}, {0, 0}, {200, 100}, {540, 910}, {740, 1010}},
      {"pivot outside", {0.5f, 0.5f}, {0.5f, 0.5f}, {2, 0}, {0, 0}, {100, 100}, {340, 960}, {440, 1060}},
  };
  for (const Case& c : cases) {
    RectTransform* rt = Element(c.what, nullptr, c.anchorMin, c.anchorMax, c.pivot, c.position, c.size);
    glm::vec2 s[4];
    rt->GetScreenCorners(s);
    SCOPED_TRACE(c.what);
    // Corner 0 is the lower left and corner 2 the upper right.
    ExpectNear(s[0], c.bottomLeft);
    ExpectNear(s[2], c.topRight);
    // ScreenPoint is the pivot's place, even outside the rectangle: pivot (2, 0) gives 340 + 100 *
    // 2 = 540.
    ExpectNear(rt->ScreenPoint(), c.bottomLeft + (c.topRight - c.bottomLeft) * c.pivot);
  }
}

TEST_F(RectTransformTest, OffsetsAreTheCornersDistancesFromTheAnchors) {
  RectTransform* rt = Element("panel", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -200});
  // Pivot 0.5 splits the size of -100 evenly, so each side moves in by 50.
  ExpectNear(rt->offsetMin(), {50, 100});
  ExpectNear(rt->offsetMax(), {-50, -100});
  rt->SetOffsetMax({-10, -20});  // upper-right corner only
  ExpectNear(rt->offsetMin(), {50, 100});
  ExpectNear(rt->offsetMax(), {-10, -20});
  glm::vec2 s[4];
  rt->GetScreenCorners(s);
  ExpectNear(s[0], {50, 100});
  ExpectNear(s[2], {1070, 1900});
  rt->SetOffsetMin({0, 0});
  // The corners now sit 0 and (-10, -20) from the anchors: 1080 - 10 by 1920 - 20.
  EXPECT_EQ(rt->rect().size(), glm::vec2(1070, 1900));
  // Size with current anchors: a stretched element made 500 wide.
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 500);
  // The anchors span 1080, so the size delta has to become 500 - 1080 = -580.
  EXPECT_FLOAT_EQ(rt->rect().width, 500);
}

TEST_F(RectTransformTest, ChildrenFollowTheirParentsRectangle) {
  RectTransform* panel = Element("panel", nullptr, {0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 200});
  RectTransform* child = Element("child", panel->gameObject(), {1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 50});
  ExpectNear(child->ScreenPoint(), {500, 300});
  panel->SetSizeDelta({600, 300});  // the child stays pinned to the grown corner
  // Read before any layout pass: ScreenPoint must already reflect the parent's new size, 100 + 600
  // by 100 + 300.
  ExpectNear(child->ScreenPoint(), {700, 400});
  ui->Layout();
  ExpectNear(glm::vec2(child->transform().position()), {700, 400});
}

TEST_F(RectTransformTest, RotationScaleAndMirroringCarryToScreenPoints) {
  RectTransform* parent = Element("parent");
  RectTransform* child = Element("child", parent->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 0});
  parent->transform().SetLocalEulerAngles({0, 0, 90});
  // The child's offset of 100 to the right turns into 100 upwards.
  ExpectNear(child->ScreenPoint(), {540, 1060});
  parent->transform().SetLocalEulerAngles({0, 0, 0});
  // Negative scale (an ease overshooting below zero) mirrors; it must still lay out and draw.
  parent->transform().SetLocalScale({-0.5f, 1, 1});
  ExpectNear(child->ScreenPoint(), {490, 960});
  child->gameObject()->AddComponent<Image>();
  const auto& calls = DrawFrame();
  ASSERT_EQ(calls.size(), 1u);
  // The drawn quad's first corner stays the smaller one although the element is mirrored.
  ExpectNear(calls[0].a, {465, 910});  // 100 wide at -0.5: 50 wide, centred on 490
  ExpectNear(calls[0].b, {515, 1010});
  parent->transform().SetLocalScale({0, 0, 1});  // collapsed: no hit, no crash
  glm::vec2 local;
  // A zero scale can't be inverted, so the conversion reports failure even at the exact point the
  // element has collapsed to.
  EXPECT_FALSE(child->ScreenPointToLocalPoint({540, 960}, local));
  EXPECT_FALSE(child->ContainsScreenPoint({540, 960}));
  DrawFrame();
}

TEST_F(RectTransformTest, MovingTheTransformDirectlyMovesTheAnchoredPosition) {
  RectTransform* panel = Element("panel", nullptr, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {400, 200});
  RectTransform* icon = Element("icon", panel->gameObject(), {1, 0}, {1, 0}, {0.5f, 0.5f}, {0, 0}, {50, 50});
  // Put the icon at a screen point through its Transform, as effects that follow objects do.
  icon->transform().SetPosition({300, 250, 0});
  // The anchor is the panel's lower-right corner, (400, 0), so x is 300 - 400.
  ExpectNear(icon->anchoredPosition(), {-100, 250});
  ExpectNear(icon->ScreenPoint(), {300, 250});
  ui->Layout();
  // Layout must keep the position set through the Transform, not put back the earlier anchored
  // one.
  ExpectNear(icon->ScreenPoint(), {300, 250});
  panel->SetSizeDelta({500, 200});  // still relative to its anchor
  ExpectNear(icon->ScreenPoint(), {400, 250});
  // A RectTransform added to a placed object keeps the object where it was.
  GameObject* loose = engine.CreateObject("loose");
  loose->transform().SetParent(&canvasObject->transform(), false);
  loose->transform().SetLocalPosition({10, 20, 5});
  auto* rt = loose->AddComponent<RectTransform>();
  ExpectNear(rt->anchoredPosition(), {10, 20});
  EXPECT_EQ(loose->transform().localPosition(), glm::vec3(10, 20, 5));
}

TEST_F(RectTransformTest, ReparentingKeepsTheLocalValuesOrTheScreenPlace) {
  RectTransform* left = Element("left", nullptr, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {400, 400});
  RectTransform* right = Element("right", nullptr, {1, 0}, {1, 0}, {1, 0}, {0, 0}, {400, 400});
  RectTransform* icon = Element("icon", left->gameObject(), {1, 1}, {1, 1}, {0.5f, 0.5f}, {-50, -50}, {20, 20});
  ExpectNear(icon->ScreenPoint(), {350, 350});
  icon->transform().SetParent(&right->transform(), false);  // same anchored position, new parent
  ExpectNear(icon->anchoredPosition(), {-50, -50});
  // The right panel covers x 680 to 1080, so its upper corner is (1080, 400), less 50 each way.
  ExpectNear(icon->ScreenPoint(), {1030, 350});
  icon->transform().SetParent(&left->transform(), true);  // stays where it is on screen
  ExpectNear(icon->ScreenPoint(), {1030, 350});
  // Measured from the left panel's corner again: 1030 - 400 = 630.
  ExpectNear(icon->anchoredPosition(), {630, -50});
}

TEST_F(RectTransformTest, ScreenCanvasScalesTheReferenceResolutionToTheScreen) {
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
  canvas->SetReferenceResolution({540, 960});
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.0f);
  EXPECT_EQ(canvas->rectTransform()->rect().size(), glm::vec2(540, 960));
  RectTransform* corner = Element("corner", nullptr, {1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 100});
  glm::vec2 s[4];
  corner->GetScreenCorners(s);
  // 100 canvas units at scale 2 cover 200 pixels, hence 1080 - 200 and 1920 - 200.
  ExpectNear(s[0], {880, 1720});
  ExpectNear(s[2], {1080, 1920});
  // Matching height against a reference of another shape.
  canvas->SetReferenceResolution({1080, 960});
  canvas->SetMatchWidthOrHeight(1);
  // Match 1 follows the height, 1920 / 960; match 0 follows the width, 1080 / 1080.
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.0f);
  canvas->SetMatchWidthOrHeight(0);
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
}

TEST_F(RectTransformTest, WorldSpaceCanvasProjectsThroughTheCamera) {
  // 100 pixels per world unit around the screen centre, as an orthographic camera would.
  Canvas::SetWorldProjection([](const glm::vec3& w) { return glm::vec3(540 + w.x * 100, 960 + w.y * 100, w.z); });
  GameObject* enemy = engine.CreateObject("Enemy");
  enemy->transform().SetPosition({2, 3, 0});
  GameObject* numbers = engine.CreateObject("Numbers");
  numbers->transform().SetParent(&enemy->transform(), false);
  // 0.01 world units per canvas unit times 100 pixels per world unit makes one canvas unit one
  // pixel.
  numbers->transform().SetLocalScale({0.01f, 0.01f, 1});
  auto* worldCanvas = numbers->AddComponent<Canvas>();
  worldCanvas->SetRenderMode(RenderMode::WorldSpace);
  RectTransform* label = Element("label", numbers, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 50}, {100, 40});
  // The enemy projects to (740, 1260), and the label sits 50 above it.
  ExpectNear(label->ScreenPoint(), {740, 1310});
  glm::vec2 s[4];
  label->GetScreenCorners(s);
  ExpectNear(s[2] - s[0], {100, 40});
  EXPECT_FALSE(worldCanvas->receivesPointerEvents());
  EXPECT_TRUE(canvas->receivesPointerEvents());
}

}  // namespace
