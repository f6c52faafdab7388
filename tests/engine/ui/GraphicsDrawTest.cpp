/*
 * Builds small trees of UI elements, draws a frame through a headless graphics backend and checks
 * the calls it recorded: their order, kind, corners, colour, texture and clipping. Each test
 * changes components such as Image, Text, CanvasGroup or Mask and then draws again, so it sees the
 * effect of a setter on the next frame. Expected corners are in surface pixels with y down, while
 * element positions have y up. The surface centre is (540, 960), and a plain canvas maps one unit
 * to one pixel, so expected numbers follow from an element's offset and size.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/text/Font.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "support/UiTestScene.h"

using namespace engine;
using Kind = HeadlessGraphics::Kind;
using uitest::ExpectNear;

namespace {

// An image sprite of plain white pixels, registered under a name of its own.
void RegisterImageSprite(const std::string& name, int w, int h) {
  // Four bytes per pixel, all 255, give opaque white. White matters because an image's colour
  // multiplies the picture, so the colour in a recorded call is then the image's own.
  auto s = std::make_shared<Sprite>();
  s->name = name;
  s->pixelWidth = w;
  s->pixelHeight = h;
  s->pixels.assign(static_cast<size_t>(w * h * 4), 255);
  SpriteLibrary::Register(s);
}

// Places images whose anchors and pivot are all at the middle, so `pos` is the offset from the
// parent's centre. A default image at {0, 0} on the canvas covers x 490..590 and y 910..1010.
class UiDrawTest : public uitest::UiScene {
 protected:
  Image* ImageAt(const std::string& name, GameObject* parent = nullptr, glm::vec2 pos = {0, 0},
                 glm::vec2 size = {100, 100}) {
    RectTransform* rt = Element(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
    return rt->gameObject()->AddComponent<Image>();
  }
};

TEST_F(UiDrawTest, OpacityGroupsClampAndMultiplyDownTheTree) {
  auto* group = canvasObject->AddComponent<CanvasGroup>();
  // Clamped to [0, 1] whatever a tween or a caller passes.
  struct Case {
    float in, out;
  } cases[] = {{0.5f, 0.5f}, {-0.2f, 0.0f}, {1.7f, 1.0f}, {NAN, 0.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}};
  // NaN has to come out as 0. It fails every ordered comparison, so a clamp built on comparisons
  // alone could let it through and spoil each product further down the tree.
  for (const Case& c : cases) {
    group->SetAlpha(c.in);
    EXPECT_FLOAT_EQ(group->alpha(), c.out) << c.in;
  }
  group->SetAlpha(0.5f);
  Image* panel = ImageAt("panel");
  auto* inner = panel->gameObject()->AddComponent<CanvasGroup>();
  inner->SetAlpha(0.5f);
  panel->SetColor(Color(1, 1, 1, 0.8f));
  Image* icon = ImageAt("icon", panel->gameObject());
  const auto& calls = DrawFrame();
  ASSERT_EQ(calls.size(), 2u);
  // The canvas group and the panel's own group multiply to 0.5 * 0.5 = 0.25, and the panel's
  // colour alpha of 0.8 brings that to 0.2.
  EXPECT_FLOAT_EQ(calls[0].color.a, 0.8f * 0.25f);
  // The icon gets the 0.25 of the groups but not the panel's 0.8: a graphic's colour alpha applies
  // to itself alone and is not inherited.
  EXPECT_FLOAT_EQ(calls[1].color.a, 0.25f);
  // A group that ignores its parents starts afresh.
  inner->SetIgnoreParentGroups(true);
  // With the canvas group left out, only the inner group's 0.5 counts. `Combined` has to give the
  // same answer for the icon as the drawn frame does.
  EXPECT_FLOAT_EQ(DrawFrame()[1].color.a, 0.5f);
  EXPECT_FLOAT_EQ(CanvasGroup::Combined(icon->gameObject()).alpha, 0.5f);
  // Fully transparent graphics are skipped, not drawn invisibly.
  inner->SetAlpha(0);
  EXPECT_TRUE(DrawFrame().empty());
}

TEST_F(UiDrawTest, DrawOrderIsHierarchyOrderAndCanvasesBySortingOrder) {
  Image* back = ImageAt("back");
  Image* child = ImageAt("child", back->gameObject());
  Image* front = ImageAt("front");
  GameObject* overlayObject = engine.CreateObject("Overlay");
  auto* overlay = overlayObject->AddComponent<Canvas>();
  overlay->SetSortingOrder(10);
  RectTransform* top = Element("top", overlayObject);
  auto* topImage = top->gameObject()->AddComponent<Image>();
  // Depth first: a parent comes before its child, and the whole subtree of `back` comes before its
  // sibling `front`. The overlay's sorting order of 10 puts its graphics after the fixture canvas.
  EXPECT_EQ(ui->DrawOrder(), (std::vector<Graphic*>{back, child, front, topImage}));
  front->transform().SetAsFirstSibling();
  EXPECT_EQ(ui->DrawOrder(), (std::vector<Graphic*>{front, back, child, topImage}));
  // Sorting order outranks creation order: at -1 the later canvas moves to the front of the list,
  // while the order inside the other canvas stays as it was.
  overlay->SetSortingOrder(-1);
  EXPECT_EQ(ui->DrawOrder(), (std::vector<Graphic*>{topImage, front, back, child}));
  // Inactive objects and disabled graphics draw nothing.
  back->gameObject()->SetActive(false);
  front->SetEnabled(false);
  EXPECT_EQ(ui->DrawOrder(), (std::vector<Graphic*>{topImage}));
}

TEST_F(UiDrawTest, FilledImagesShowTheirFillAmount) {
  Image* img = ImageAt("bar", nullptr, {0, 0}, {200, 100});  // spans x 440..640, y 910..1010
  img->SetType(Image::Type::Filled);
  // Fill amounts stay in [0, 1].
  for (auto [in, out] : std::vector<std::pair<float, float>>{{0.25f, 0.25f}, {-1, 0}, {3, 1}, {NAN, 0}}) {
    img->SetFillAmount(in);
    EXPECT_FLOAT_EQ(img->fillAmount(), out);
  }
  struct Case {
    Image::FillMethod method;
    int origin;
    glm::vec2 min, max;  // surface coordinates (y down)
  } cases[] = {
      {Image::FillMethod::Horizontal, 0, {440, 910}, {490, 1010}},
      {Image::FillMethod::Horizontal, 1, {590, 910}, {640, 1010}},
      {Image::FillMethod::Vertical, 0, {440, 985}, {640, 1010}},
      {Image::FillMethod::Vertical, 1, {440, 910}, {640, 935}},
  };
  // A quarter of the 200x100 bar is 50 wide or 25 high. Horizontal origin 0 keeps the left part,
  // 440..490, and origin 1 the right, 590..640. Vertical origin 0 keeps the bottom, which with y
  // down is 985..1010, and origin 1 the top, 910..935.
  img->SetFillAmount(0.25f);
  for (const Case& c : cases) {
    img->SetFillMethod(c.method);
    img->SetFillOrigin(c.origin);
    const auto& calls = DrawFrame();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].kind, Kind::Rect);
    ExpectNear(calls[0].a, c.min);
    ExpectNear(calls[0].b, c.max);
  }
  // An empty fill makes no draw call at all, not a rectangle of zero width.
  img->SetFillAmount(0);
  EXPECT_TRUE(DrawFrame().empty());
}

TEST_F(UiDrawTest, RadialFillSweepsFromItsOrigin) {
  using O = Image::Origin360;
  // A quarter from the bottom, clockwise: centre, bottom middle, lower-left corner, left middle.
  auto q = Image::RadialShape(0.25f, O::Bottom, true);
  // The shape lies in a unit square with y up. It starts at the centre, goes to the origin's edge
  // middle, then through each corner passed, and ends where the sweep stops on the border.
  ASSERT_EQ(q.size(), 4u);
  ExpectNear(q[0], {0.5f, 0.5f});
  ExpectNear(q[1], {0.5f, 0});
  ExpectNear(q[2], {0, 0});
  ExpectNear(q[3], {0, 0.5f});
  auto ccw = Image::RadialShape(0.125f, O::Top, false);  // to the upper-left corner
  // An eighth of a turn ends exactly on the corner, which must appear once and not both as a
  // corner passed and as the end point.
  ASSERT_EQ(ccw.size(), 3u);
  ExpectNear(ccw[1], {0.5f, 1});
  ExpectNear(ccw[2], {0, 1});
  // Centre, right middle, the lower-right, lower-left and upper-left corners, then the top middle:
  // six points.
  EXPECT_EQ(Image::RadialShape(0.75f, O::Right, true).size(), 6u);  // three corners inside
  EXPECT_TRUE(Image::RadialShape(0, O::Bottom, true).empty());

  Image* circle = ImageAt("circle");
  circle->SetType(Image::Type::Filled);
  circle->SetFillAmount(0.6f);
  const auto& plain = DrawFrame();
  ASSERT_EQ(plain.size(), 1u);
  EXPECT_EQ(plain[0].kind, Kind::Polygon);
  // With a picture, the pie is strips of exact parts of the texture; only the filled side shows.
  RegisterImageSprite("ui-test-ring", 64, 64);
  circle->SetSprite("ui-test-ring");
  circle->SetFillAmount(0.5f);  // from the bottom, clockwise over the left: the left half
  const auto& strips = DrawFrame();
  ASSERT_GT(strips.size(), 10u);
  // The element spans x 490..590, so its left half ends at 540. Both corners of each strip are
  // checked, with 0.01 left for rounding.
  for (const auto& c : strips) {
    EXPECT_EQ(c.kind, Kind::Texture);
    EXPECT_LE(std::max(c.a.x, c.b.x), 540.01f);
  }
}

TEST_F(UiDrawTest, SpritesDrawTheirPictureAndNativeSize) {
  RegisterImageSprite("ui-test-gem", 64, 32);
  Image* img = ImageAt("gem", nullptr, {0, 0}, {10, 10});
  img->SetSprite("ui-test-gem");
  img->SetColor(Color(1, 0, 0));
  img->SetNativeSize();
  // For a picture, native size is one canvas unit per pixel, replacing the 10x10 the element was
  // made with.
  EXPECT_EQ(img->rectTransform()->sizeDelta(), glm::vec2(64, 32));
  const auto& calls = DrawFrame();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].kind, Kind::Texture);
  EXPECT_EQ(graphics.TextureSize(calls[0].texture), glm::ivec2(64, 32));
  EXPECT_EQ(calls[0].color, Color(1, 0, 0));
  // Half of 64x32 up and left of the centre: 540 - 32 = 508 and 960 - 16 = 944.
  ExpectNear(calls[0].a, {508, 944});
  // A drawn sprite is stretched over the element: a unit disc fills a 200x200 element.
  auto disc = std::make_shared<Sprite>();
  disc->name = "ui-test-disc";
  disc->size = {1, 1};
  disc->parts.push_back({Shape2D::Circle(0.5f), Color(0, 1, 0)});
  SpriteLibrary::Register(disc);
  img->SetSprite("ui-test-disc");
  img->SetNativeSize();
  // A sprite made of shapes has no pixel size, so its own size counts at 100 canvas units per
  // sprite unit: 1x1 becomes 100x100.
  EXPECT_EQ(img->rectTransform()->sizeDelta(), glm::vec2(100, 100));
  img->rectTransform()->SetSizeDelta({200, 200});
  const auto& shapes = DrawFrame();
  ASSERT_EQ(shapes.size(), 1u);
  EXPECT_EQ(shapes[0].kind, Kind::Polygon);
  // Each part's colour is multiplied by the image's colour, which is still the red set above.
  EXPECT_EQ(shapes[0].color, Color(0, 1, 0) * Color(1, 0, 0));
  EXPECT_NEAR(shapes[0].a.x, 640, 0.5f);  // the outline starts at the disc's right edge
  // An unknown sprite logs once and shows the library's fallback.
  LogCapture log;
  img->SetSprite("ui-test-missing");
  // The capture starts before the name is set and two frames follow, so a message repeated on
  // every draw would push the count above one.
  EXPECT_FALSE(DrawFrame().empty());
  DrawFrame();
  EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains("ui-test-missing"));
  img->SetNativeSize();  // nothing known to size to
  EXPECT_EQ(img->rectTransform()->sizeDelta(), glm::vec2(200, 200));
}

TEST_F(UiDrawTest, TextDrawsAlignedInItsRectangle) {
  RectTransform* rt = Element("label", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200});
  auto* text = rt->gameObject()->AddComponent<Text>();
  text->SetText("得分 999");
  text->SetFontSize(40);
  text->SetColor(Color(0, 0, 1));
  const int width = Font::Default()->MeasureAdvance("得分 999", 40);
  EXPECT_FLOAT_EQ(text->preferredWidth(), static_cast<float>(width));
  // The box spans x 340..740 around 540. Left alignment starts at 340, centring at 540 minus half
  // the text's width, and right alignment at 740 minus the whole width.
  struct Case {
    TextAnchor anchor;
    float left;
  } cases[] = {{TextAnchor::UpperLeft, 340},
               {TextAnchor::MiddleCenter, 540 - width / 2.0f},
               {TextAnchor::LowerRight, 740.0f - width}};
  for (const Case& c : cases) {
    text->SetAlignment(c.anchor);
    const auto& calls = DrawFrame();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].kind, Kind::Texture);
    EXPECT_EQ(calls[0].color, Color(0, 0, 1));
    EXPECT_NEAR(calls[0].a.x, c.left, 0.01f);
  }
  text->SetAlignment(TextAnchor::UpperLeft);
  EXPECT_NEAR(DrawFrame()[0].a.y, 860, 0.01f);  // top of the box
  // Wrapping to the box, and lines that do not fit below are left out.
  text->SetText("999 999 999 999 999 999 999 999 999 999 999 999 999 999 999 999 999 999 999 999");
  // Each line of text is one draw call, so the number of calls is the number of visible lines: as
  // many whole line heights as fit into 200.
  const size_t lines = DrawFrame().size();
  const int lineHeight = Font::Default()->LineHeight(40);
  EXPECT_EQ(lines, static_cast<size_t>(200 / lineHeight));
  text->SetVerticalOverflow(VerticalWrapMode::Overflow);
  EXPECT_GT(DrawFrame().size(), lines);
  // Without wrapping the same text is a single long line, however far it runs past the box.
  text->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
  EXPECT_EQ(DrawFrame().size(), 1u);
  text->SetText("");
  EXPECT_TRUE(DrawFrame().empty());
}

TEST_F(UiDrawTest, WorldSpaceLabelsAreRasterisedAtTheirSizeOnScreen) {
  // 100 pixels per world unit; the number canvas is 0.02 units per canvas unit: 2 px per unit.
  Canvas::SetWorldProjection([](const glm::vec3& w) { return glm::vec3(540 + w.x * 100, 960 + w.y * 100, w.z); });
  GameObject* enemy = engine.CreateObject("Enemy");
  // The enemy projects to x = 540 + 1 * 100 = 640. The number canvas is parented without keeping
  // its world position, so it sits on the enemy and its label is centred there.
  enemy->transform().SetPosition({1, 0, 0});
  GameObject* numbers = engine.CreateObject("Numbers");
  numbers->transform().SetParent(&enemy->transform(), false);
  numbers->transform().SetLocalScale({0.02f, 0.02f, 1});
  numbers->AddComponent<Canvas>(RenderMode::WorldSpace);
  RectTransform* rt = Element("value", numbers, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50});
  auto* label = rt->gameObject()->AddComponent<Text>();
  label->SetText("12");
  label->SetFontSize(30);
  label->SetAlignment(TextAnchor::MiddleCenter);
  const auto& calls = DrawFrame();
  ASSERT_EQ(calls.size(), 1u);
  auto font = Font::Default();
  const glm::ivec2 tex = graphics.TextureSize(calls[0].texture);
  // Font size 30 at 2 pixels per unit must be rasterised at 60. Drawing a size 30 texture at twice
  // its size would give blurred text and fail here.
  EXPECT_EQ(tex.y, font->Ascent(60) + font->Descent(60));
  EXPECT_NEAR(calls[0].b.y - calls[0].a.y, static_cast<float>(tex.y), 0.01f);  // one texel per pixel
  // The middle of the text is the average of its left edge and that edge plus the advance; one
  // pixel is left for rounding.
  EXPECT_NEAR((calls[0].a.x + calls[0].a.x + font->MeasureAdvance("12", 60)) / 2, 640, 1.0f);
}

TEST_F(UiDrawTest, MasksClipTheirSubtree) {
  Image* view = ImageAt("view", nullptr, {0, 0}, {200, 200});
  view->gameObject()->AddComponent<Mask>()->SetShowMaskGraphic(false);
  ImageAt("inside", view->gameObject(), {0, 0}, {50, 50});
  ImageAt("outside", nullptr, {0, 300}, {50, 50});
  const auto& calls = DrawFrame();
  // `inside` is a child of the mask and comes first, clipped. `outside` is a sibling of the mask,
  // so the clip must have ended before it is drawn.
  ASSERT_EQ(calls.size(), 2u);  // the mask's own graphic is hidden
  EXPECT_TRUE(calls[0].clipped);
  EXPECT_FALSE(calls[1].clipped);
}

}  // namespace
