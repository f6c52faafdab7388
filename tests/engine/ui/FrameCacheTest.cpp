// The UI's per-frame work keeps what did not change: a control the groups above it, a label its
// width, a screen canvas its settled pose, the pass its walks. Each change listed here must be
// seen the very next time it is asked.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "support/UiTestScene.h"

using namespace engine;

namespace {

// One named edit for the tables below. Entries run in order on the same scene, so each starts from
// what the ones before it left behind, and moving or dropping one changes what the later ones
// test.
struct Change {
  const char* what;
  std::function<void()> make;
};

class UiFrameCacheTest : public uitest::UiScene {
 protected:
  // The screen size belongs to the process and not to the fixture, so a test that resizes it would
  // otherwise hand its size on to the next.
  void TearDown() override {
    Screen::SetSize({1080, 1920});
    UiScene::TearDown();
  }
};

// The button hangs under a row under a panel. Closed groups come and go on those two, and the row
// moves to a branch that has a closed group already, so the answer changes through groups, their
// settings and the parents alike.
TEST_F(UiFrameCacheTest, AControlSeesEveryChangeOfTheGroupsAboveIt) {
  RectTransform* panel = Element("panel");
  RectTransform* row = Element("row", panel->gameObject());
  RectTransform* other = Element("other");
  Button* button = ui::AddButton(Element("button", row->gameObject()));
  // Closed from the start, but off the button's chain of parents, so it has no say until the row
  // is moved under it.
  auto* locked = other->gameObject()->AddComponent<CanvasGroup>();
  locked->SetInteractable(false);
  // Asked before any change, so that there is an earlier answer for the steps to make out of date.
  EXPECT_TRUE(button->IsInteractable());
  // Filled in by the steps that add the groups; later steps reach the groups through these, so
  // they cannot run before those.
  CanvasGroup* group = nullptr;
  CanvasGroup* second = nullptr;
  struct Step {
    Change change;
    bool interactable;
  };
  // With the panel's group closed, the second group on the row cuts off everything above it, so
  // the button opens. Once that group is asked to go, the closed one above counts again, and the
  // button shuts without a frame in between.
  const Step steps[] = {
      {{"a closed group added above",
        [&] { (group = panel->gameObject()->AddComponent<CanvasGroup>())->SetInteractable(false); }},
       false},
      {{"the group opened", [&] { group->SetInteractable(true); }}, true},
      {{"the group closed again", [&] { group->SetInteractable(false); }}, false},
      {{"the group switched off", [&] { group->SetEnabled(false); }}, true},
      {{"the group switched on", [&] { group->SetEnabled(true); }}, false},
      {{"a second group on the same object starting afresh",
        [&] { (second = row->gameObject()->AddComponent<CanvasGroup>())->SetIgnoreParentGroups(true); }},
       true},
      {{"the second group asked to go", [&] { engine.Destroy(second); }}, false},
      {{"the group asked to go", [&] { engine.Destroy(group); }}, true},
      {{"the row moved under a closed group", [&] { row->transform().SetParent(&other->transform(), false); }}, false},
      {{"the row moved back", [&] { row->transform().SetParent(&panel->transform(), false); }}, true},
  };
  for (const Step& step : steps) {
    step.change.make();
    EXPECT_EQ(button->IsInteractable(), step.interactable) << step.change.what;
    // A destroy is carried out at the end of the frame, so the answer is checked both before and
    // after it: first with the group asked to go, then with it gone.
    engine.Tick(0.0f);
    EXPECT_EQ(button->IsInteractable(), step.interactable) << step.change.what << ", after the frame";
    // The state is compared only after the frame, while IsInteractable has to be right straight
    // after the change.
    EXPECT_EQ(button->currentState(), step.interactable ? Selectable::State::Normal : Selectable::State::Disabled)
        << step.change.what;
  }
}

TEST_F(UiFrameCacheTest, ALabelsWidthFollowsItsTextSizeAndStyle) {
  auto* label = Element("label")->gameObject()->AddComponent<Text>();
  label->SetText("12");
  label->SetFontSize(30);
  // What a label measuring afresh makes of the same settings.
  auto fresh = [&] {
    // A text with no object and nothing measured before, so its width cannot come from an earlier
    // answer.
    Text t;
    t.SetText(label->text());
    t.SetFont(label->font());
    t.SetFontSize(label->fontSize());
    t.SetFontStyle(label->fontStyle());
    return t.preferredWidth();
  };
  const float first = label->preferredWidth();
  ASSERT_GT(first, 0.0f);
  // Asked twice with nothing changed, the second answer must equal the first to the last bit.
  EXPECT_EQ(label->preferredWidth(), first);
  const Change changes[] = {
      {"longer text", [&] { label->SetText("12345"); }},
      {"bigger", [&] { label->SetFontSize(60); }},
      {"bold", [&] { label->SetFontStyle(FontStyle::Bold); }},
      {"empty", [&] { label->SetText(""); }},
  };
  float before = first;
  for (const Change& change : changes) {
    change.make();
    const float now = label->preferredWidth();
    EXPECT_EQ(now, fresh()) << change.what;
    // A change that left the width alone would let an outdated answer pass the check above, so
    // each one must really alter it.
    EXPECT_NE(now, before) << change.what;
    before = now;
  }
}

// The changes pile up: by the end the canvas sits under a moved, scaled and turned object, on a
// wider screen, with other scaling settings, and must still cover the screen exactly.
TEST_F(UiFrameCacheTest, AScreenCanvasIsPutBackOverTheScreenAfterEveryChange) {
  GameObject* holder = engine.CreateObject("holder");
  const Change changes[] = {
      {"nothing", [] {}},
      {"moved",
       [&] {
         canvasObject->transform().SetPosition({10, 20, 5});
       }},
      {"turned",
       [&] {
         canvasObject->transform().SetEulerAngles({0, 0, 30});
       }},
      {"scaled",
       [&] {
         canvasObject->transform().SetLocalScale({2, 2, 2});
       }},
      {"put under a scaled object",
       [&] {
         // For the canvas to come out at scale s under this holder, its own scale has to be s /
         // 0.5 across and s / 0.25 up.
         holder->transform().SetLocalScale({0.5f, 0.25f, 1});
         canvasObject->transform().SetParent(&holder->transform(), false);
       }},
      {"the object above moved and scaled",
       [&] {
         holder->transform().SetPosition({-100, 40, 0});
         holder->transform().SetLocalScale({4, 2, 1});
       }},
      {"the object above turned",
       [&] {
         holder->transform().SetEulerAngles({0, 0, 90});
       }},
      {"a wider screen",
       [] {
         Screen::SetSize({1440, 1920});
       }},
      {"another reference",
       [&] {
         canvas->SetReferenceResolution({720, 1280});
       }},
      {"matched on height", [&] { canvas->SetMatchWidthOrHeight(1.0f); }},
      {"resized",
       [&] {
         canvas->rectTransform()->SetSizeDelta({5, 5});
       }},
  };
  for (const Change& change : changes) {
    change.make();
    // The first pass has to put the canvas back after the change; the second finds nothing changed
    // and has to leave it right.
    for (int frame = 0; frame < 2; ++frame) {
      ui->Layout();
      const Transform& t = canvasObject->transform();
      const glm::vec2 screen = Canvas::ScreenSize();
      const float s = canvas->scaleFactor();
      // The middle of the screen: (540, 960) at the starting size of 1080 by 1920.
      uitest::ExpectNear(glm::vec2(t.position()), screen * 0.5f);
      // Two opposite quaternions stand for the same rotation, so the absolute value of the dot
      // product is 1 exactly when the canvas is not turned.
      EXPECT_NEAR(glm::abs(glm::dot(t.rotation(), glm::quat(1, 0, 0, 0))), 1.0f, 1e-5f) << change.what;
      uitest::ExpectNear(glm::vec2(t.lossyScale()), glm::vec2(s), 1e-4f);
      // Rectangle size times scale must give the screen size back, whatever the last change did to
      // the canvas's own size.
      uitest::ExpectNear(canvas->rectTransform()->rect().size(), screen / s, 1e-2f);
    }
  }
  // The scale worked out last is the one a canvas made afresh works out for the same settings.
  GameObject* freshObject = engine.CreateObject("fresh");
  // Given the same two settings in the other order, and on the resized screen from the start, so
  // the result must not depend on the way there.
  auto* fresh = freshObject->AddComponent<Canvas>();
  fresh->SetMatchWidthOrHeight(1.0f);
  fresh->SetReferenceResolution({720, 1280});
  EXPECT_EQ(canvas->scaleFactor(), fresh->scaleFactor());
}

// Builds the case where the canvas's version reads the same before and after a change of parent,
// although the scale above it went from 0.5 to 0.25. A pose kept on the strength of that number
// alone would be wrong.
TEST_F(UiFrameCacheTest, AScreenCanvasMovedToAnotherParentIsPutBackEvenWhenTheVersionsAddUpAlike) {
  GameObject* a = engine.CreateObject("a");
  GameObject* b = engine.CreateObject("b");
  a->transform().SetLocalScale({0.5f, 0.5f, 1});
  b->transform().SetLocalScale({0.25f, 0.25f, 1});
  canvasObject->transform().SetParent(&a->transform(), false);
  // The move adds one to the canvas's own version: b one behind a makes the sums the same.
  auto bump = [](GameObject* g) { g->transform().SetLocalScale(g->transform().localScale()); };
  // Raises whichever object is behind until b is exactly one short of a. This ends because setting
  // a scale counts as a change even when the value stays the same.
  while (b->transform().version() + 1 != a->transform().version())
    bump(b->transform().version() + 1 < a->transform().version() ? b : a);
  // Laid out twice, so that the pose under a is settled and kept before the version is noted.
  ui->Layout();
  ui->Layout();
  const unsigned before = canvasObject->transform().version();
  canvasObject->transform().SetParent(&b->transform(), false);
  // Guards the set-up: if the versions differed here, the check below would pass without testing
  // anything.
  ASSERT_EQ(canvasObject->transform().version(), before);
  ui->Layout();
  // Left as it was, the canvas would keep its own scale of s / 0.5 under a parent of 0.25 and come
  // out at half of s.
  uitest::ExpectNear(glm::vec2(canvasObject->transform().lossyScale()), glm::vec2(canvas->scaleFactor()), 1e-4f);
}

TEST_F(UiFrameCacheTest, CanvasesMadeAndDestroyedOneAfterAnotherEachDrawTheirOwnTree) {
  // Freed canvases' addresses come back for new ones: a kept walk must never be taken for theirs.
  for (int i = 0; i < 40; ++i) {
    GameObject* object = engine.CreateObject("canvas");
    object->AddComponent<Canvas>()->SetSortingOrder(1);
    RectTransform* rt = ui::Element(object->transform(), "image", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
    // The red differs in each round, for example 0.25 in round ten, so a picture drawn from the
    // round before would show.
    const Color color(static_cast<float>(i) / 40.0f, 0, 1);
    rt->gameObject()->AddComponent<Image>()->SetColor(color);
    const auto& calls = DrawFrame();
    ASSERT_EQ(calls.size(), 1u) << i;
    EXPECT_EQ(calls[0].color, color) << i;
    engine.Destroy(object);
    // Carries out the destroy, so that the memory is free for the canvas of the next round.
    engine.Tick(0.0f);
    // Between two canvases nothing may be drawn, neither from the tree just destroyed nor from the
    // fixture's own canvas, which has no image.
    EXPECT_TRUE(DrawFrame().empty()) << i;
  }
}

TEST_F(UiFrameCacheTest, AFrameNobodySeesLaysOutAsPullingEachElementDoes) {
  // The same tree twice: under the canvas, laid out by the pass, and under a stand-in of the
  // canvas's rectangle that no pass walks, each element pulled up its own chain.
  struct Tree {
    // Handles to the same four elements of either copy, so that one change can be made to both.
    RectTransform *panel, *inner, *leaf, *under;
  };
  auto build = [&](GameObject* root) {
    Tree t;
    t.panel = ui::Element(root->transform(), "panel", {0.1f, 0.2f}, {0.9f, 0.7f}, {0, 0}, {-20, 40});
    t.inner = ui::Element(t.panel->transform(), "inner", {0, 0}, {1, 0.5f}, {15, -5}, {-30, 10}, {0, 1});
    // Breaks the chain of rectangles: the element below it has a parent that is not laid out, with
    // the inner part further up.
    GameObject* plain = engine.CreateObject("plain");  // no rectangle
    plain->transform().SetParent(&t.inner->transform(), false);
    t.leaf = ui::Element(t.inner->transform(), "leaf", {1, 1}, {1, 1}, {-4, -4}, {20, 20}, {1, 1});
    t.under = ui::Element(plain->transform(), "under", {0.5f, 0.5f}, {0.5f, 0.5f}, {3, 3}, {8, 8});
    return t;
  };
  ui->Layout();
  Tree seen = build(canvasObject);
  RectTransform* standIn = RectTransform::Require(engine.CreateObject("stand-in"));
  standIn->SetSizeDelta(canvas->rectTransform()->sizeDelta());
  Tree pulled = build(standIn->gameObject());
  // Turns a change of one tree into a change of both. The function is copied in because what is
  // returned runs after this call has ended; the two trees are captured by reference and outlive
  // the table.
  auto both = [&](std::function<void(Tree&)> change) {
    return [&, change] {
      change(seen);
      change(pulled);
    };
  };
  const Change changes[] = {
      {"nothing", [] {}},
      {"the panel resized", both([](Tree& t) {
         t.panel->SetSizeDelta({-60, 100});
       })},
      {"the inner part's anchors", both([](Tree& t) {
         t.inner->SetAnchors({0.2f, 0.1f}, {0.8f, 0.9f});
       })},
      {"the leaf moved by hand", both([](Tree& t) {
         t.leaf->transform().Translate({7, -3, 0});
       })},
      {"the element under the plain object moved by hand", both([](Tree& t) {
         t.under->transform().SetLocalPosition({-2, 5, 0});
       })},
      {"the screen",
       [&] {
         Screen::SetSize({1200, 1800});
         standIn->SetSizeDelta(Canvas::ScreenSize() / canvas->scaleFactor());
       }},
  };
  for (const Change& change : changes) {
    change.make();
    // With drawing off, Render still has to lay the tree out, and that is the path under test. It
    // is switched on again for whatever draws next.
    graphics.SetDrawing(false);
    ui->Render();
    graphics.SetDrawing(true);
    // Parents come before their children here, though each call works through its own chain
    // anyway.
    for (RectTransform* rt : {pulled.panel, pulled.inner, pulled.leaf, pulled.under}) rt->UpdateLayoutChain();
    const RectTransform* a[] = {seen.panel, seen.inner, seen.leaf, seen.under};
    const RectTransform* b[] = {pulled.panel, pulled.inner, pulled.leaf, pulled.under};
    for (int i = 0; i < 4; ++i) {
      // Compared exactly: both ways of laying out must do the same arithmetic, not just end up
      // close.
      EXPECT_EQ(a[i]->transform().localPosition(), b[i]->transform().localPosition()) << change.what << " " << i;
      EXPECT_EQ(a[i]->rect(), b[i]->rect()) << change.what << " " << i;
    }
  }
}

TEST_F(UiFrameCacheTest, APassLeavesUntouchedOnlyWhatPullingEachElementWouldNotMove) {
  // Elements nothing changed for are left as the last pass left them; after every change here
  // the pass must leave the tree exactly as pulling each element up its own chain does.
  RectTransform* panel = Element("panel", nullptr, {0.1f, 0.2f}, {0.9f, 0.7f}, {0.5f, 0.5f}, {0, 0}, {-20, 40});
  // Built so that a change reaches the elements by different routes: a chain four deep, two that
  // keep their place while their size changes, a part that gets switched off, and canvases placed
  // by rectangles outside any canvas.
  RectTransform* inner = Element("inner", panel->gameObject(), {0, 0}, {1, 0.5f}, {0, 1}, {15, -5}, {-30, 10});
  RectTransform* leaf = Element("leaf", inner->gameObject(), {1, 1}, {1, 1}, {1, 1}, {-4, -4}, {20, 20});
  RectTransform* dot = Element("dot", leaf->gameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {1, 1}, {-2, -2});
  // Its pivot is the upper right corner, so moving the lower corner changes its size and not its
  // place.
  RectTransform* hung = Element("hung", panel->gameObject(), {0.2f, 0.2f}, {0.8f, 0.8f}, {1, 1}, {-3, -3}, {-9, -9});
  RectTransform* onHung = ui::Stretched(hung->transform(), "on hung", {2, 3, 4, 5});
  // The mirror image of the one above: its pivot is the lower left corner, so it is the upper
  // corner that can move without moving it.
  RectTransform* stood = Element("stood", panel->gameObject(), {0.2f, 0.2f}, {0.8f, 0.8f}, {0, 0}, {3, 3}, {-9, -9});
  RectTransform* onStood = ui::Stretched(stood->transform(), "on stood", {2, 3, 4, 5});
  RectTransform* other = Element("other", panel->gameObject(), {0, 0}, {1, 1}, {0.25f, 0.75f}, {1, 2}, {-8, -8});
  RectTransform* switched =
      Element("switched", other->gameObject(), {0.3f, 0.3f}, {0.6f, 0.9f}, {0.5f, 0.5f}, {0, 0}, {2, 2});
  // Placed where taking in a move by hand and placing again do not round alike.
  auto drifting = [&](const char* name) {
    RectTransform* rt = Element(name);
    rt->SetAnchors({0.443452895f, 0.204452246f}, {0.443452895f, 0.204452246f});
    rt->SetAnchoredPosition({-324.507355f, 453.740967f});
    return rt;
  };
  // Two alike, because one has its place read back after being moved and the other does not, and
  // the pass must come to the same result as pulling in both cases.
  RectTransform* drifted = drifting("drifted");
  RectTransform* movedOnly = drifting("moved only");
  // Goes through the transform and past the rectangle, so the rectangle's own values are behind
  // until someone takes the move in.
  auto drift = [](RectTransform* rt) {
    rt->transform().SetLocalPosition(rt->transform().localPosition() + glm::vec3(3.44139481f, -47.2612419f, 0));
  };
  // A label floating in the world under a rectangle of no canvas: its canvas follows that one.
  RectTransform* outer = RectTransform::Require(engine.CreateObject("outer"));
  // This tree lies outside the fixture's canvas; its size matters because the label's anchors sit
  // on its upper right corner.
  outer->SetSizeDelta({200, 100});
  GameObject* labelObject = engine.CreateObject("label");
  labelObject->transform().SetParent(&outer->transform(), false);
  labelObject->AddComponent<Canvas>(RenderMode::WorldSpace);
  RectTransform* label = labelObject->GetComponent<RectTransform>();
  label->SetAnchors({1, 1}, {1, 1});
  RectTransform* plate = ui::Element(labelObject->transform(), "plate", {0, 0}, {1, 1}, {3, 3}, {-6, -6});
  // A screen canvas under a rectangle of no canvas is placed by that one as well.
  RectTransform* frame = RectTransform::Require(engine.CreateObject("frame"));
  GameObject* insetObject = engine.CreateObject("inset");
  insetObject->transform().SetParent(&frame->transform(), false);
  auto* insetCanvas = insetObject->AddComponent<Canvas>();
  insetCanvas->SetSortingOrder(5);
  RectTransform* inset = insetObject->GetComponent<RectTransform>();
  RectTransform* onInset = ui::Stretched(insetObject->transform(), "on inset", {10, 20, 30, 40});
  // The index in this list is what a failed check prints. Whatever is added to the scene has to be
  // added here too, or it goes unchecked.
  RectTransform* const all[] = {panel, inner,    leaf,    dot,       hung,  onHung, stood, onStood,
                                other, switched, drifted, movedOnly, label, plate,  inset, onInset};
  const Change changes[] = {
      {"nothing", [] {}},
      {"the panel's pivot",
       [&] {
         panel->SetPivot({0, 1});
       }},
      {"the panel's size to the width of its anchors",
       [&] { panel->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300); }},
      // Hung from its upper corner, or stood on its lower one, an element keeps its place while
      // the other corner moves: only what is on it moves.
      {"the lower corner of one hung",
       [&] {
         hung->SetOffsetMin({5, 6});
       }},
      {"the upper corner of one stood",
       [&] {
         stood->SetOffsetMax({-7, 8});
       }},
      {"the lower anchor of one hung",
       [&] {
         hung->SetAnchorMin({0.1f, 0.1f});
       }},
      {"the upper anchor of one stood",
       [&] {
         stood->SetAnchorMax({0.7f, 0.9f});
       }},
      {"both anchors of one hung",
       [&] {
         hung->SetAnchors({0.3f, 0.2f}, hung->anchorMax());
       }},
      {"the inner part resized and back, with the leaf pulled in between",
       [&] {
         // The inner part ends at the size it began with, but the leaf was placed against the
         // larger one, 40 further right because it is anchored to the right edge. Comparing the
         // inner part's size with the last pass would find no change, yet the leaf has to be
         // placed again.
         const glm::vec2 size = inner->sizeDelta();
         inner->SetSizeDelta(size + glm::vec2(40, 30));
         leaf->UpdateLayoutChain();
         inner->SetSizeDelta(size);
       }},
      {"the leaf's pivot, which leaves it where it is but not what is on it",
       [&] {
         leaf->SetPivot({0, 0.25f});
       }},
      {"the leaf placed",
       [&] {
         leaf->SetAnchoredPosition({-9.3f, 2.7f});
       }},
      {"the leaf moved by hand and its place read",
       [&] {
         // A small move through the transform, with the place asked for before any pass has run,
         // so the rectangle has to answer for a move it was not told about.
         leaf->transform().SetLocalPosition(leaf->transform().localPosition() + glm::vec3(0.1f, 0.3f, 0));
         (void)leaf->anchoredPosition();
       }},
      {"an element moved by hand", [&] { drift(movedOnly); }},
      {"an element moved by hand and its place read",
       [&] {
         drift(drifted);
         (void)drifted->anchoredPosition();
       }},
      {"the leaf moved to the other part keeping its values",
       [&] { leaf->transform().SetParent(&other->transform(), false); }},
      {"the leaf moved back keeping its place", [&] { leaf->transform().SetParent(&inner->transform(), true); }},
      {"the parts swapped", [&] { other->transform().SetAsFirstSibling(); }},
      {"a part switched off and resized",
       [&] {
         // The pass skips this part while it is off, so the new size is first laid out after the
         // next step switches it on, together with the element inside it.
         other->gameObject()->SetActive(false);
         other->SetSizeDelta({-30, -2});
       }},
      {"switched on again", [&] { other->gameObject()->SetActive(true); }},
      {"the rectangle above the label resized",
       [&] {
         outer->SetSizeDelta({240, 80});
       }},
      {"the rectangle above the screen canvas resized, the canvas put back at once",
       [&] {
         // Adds to the present width and does not set a fixed one, because the table is run twice:
         // the second run has to widen it by 300 again or nothing would change.
         frame->SetSizeDelta({300 + frame->sizeDelta().x, 500});
         // Places the canvas right away, outside any pass. Pulling it up its chain after that must
         // find it in place already, so the position is compared to the last bit.
         insetCanvas->UpdateRoot();
         const glm::vec3 put = inset->transform().localPosition();
         inset->UpdateLayoutChain();
         EXPECT_EQ(inset->transform().localPosition(), put);
       }},
      {"the label's canvas moved by hand",
       [&] {
         // Moves the canvas itself relative to where it is, so each run of the table finds it
         // somewhere else.
         labelObject->transform().Translate({0.5f, -1.5f, 0});
       }},
      {"the object above the label moved",
       [&] {
         outer->transform().Translate({3, 4, 0});
       }},
  };
  // The whole table runs once without drawing and once with it, as Render has to lay out alike in
  // both. The second run starts from the scene the first one left.
  for (int drawn = 0; drawn < 2; ++drawn) {
    for (const Change& change : changes) {
      change.make();
      // The second frame follows with nothing changed, which is where elements are most likely to
      // be left alone.
      for (int frame = 0; frame < 2; ++frame) {
        graphics.SetDrawing(drawn == 1);
        if (drawn == 1) graphics.BeginFrame(Color::Black());
        ui->Render();
        graphics.SetDrawing(true);
        std::vector<glm::vec3> left;
        std::vector<Rect> rects;
        // Everything is noted down before the first pull, since pulling one element up its chain
        // can move its parents and would spoil the later readings.
        for (RectTransform* rt : all) left.push_back(rt->transform().localPosition()), rects.push_back(rt->rect());
        // Pulling works each element out through its chain of parents. If the pass was right to
        // leave something alone, this moves nothing.
        for (RectTransform* rt : all) rt->UpdateLayoutChain();
        for (size_t i = 0; i < std::size(all); ++i) {
          if (!all[i]->gameObject()->activeInHierarchy()) continue;  // no pass lays out what is off
          EXPECT_EQ(all[i]->transform().localPosition(), left[i]) << change.what << " " << i << " drawn " << drawn;
          EXPECT_EQ(all[i]->rect(), rects[i]) << change.what << " " << i;
        }
      }
    }
  }
}

// Follows two canvases, a and b, through being nested, switched off, hidden, put under a third and
// destroyed. What is compared is the list of images in drawing order, which shows both which
// canvases count as roots and that no nested one is drawn twice.
TEST_F(UiFrameCacheTest, TheRootCanvasesFollowEveryChangeOfCanvasesTheirParentsAndActivity) {
  // Nested canvases draw as part of their root, once; the list of roots is kept between frames
  // and must follow each of these.
  auto imageUnder = [&](GameObject* object, const char* name) {
    return ui::Element(object->transform(), name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10})
        ->gameObject()
        ->AddComponent<Image>();
  };
  GameObject* holder = engine.CreateObject("holder");
  GameObject* aObject = engine.CreateObject("a");
  auto* a = aObject->AddComponent<Canvas>();
  a->SetSortingOrder(1);
  Image* aImage = imageUnder(aObject, "a image");
  GameObject* bObject = engine.CreateObject("b");
  bObject->AddComponent<Canvas>()->SetSortingOrder(2);
  Image* bImage = imageUnder(bObject, "b image");
  // Null until the step that adds a canvas to the holder. That is why the expected order is a
  // function called after the change: a plain list in the table would have copied the null.
  Image* holderImage = nullptr;
  Canvas* onHolder = nullptr;
  struct Step {
    const char* what;
    std::function<void()> make;
    std::function<std::vector<Graphic*>()> order;
  };
  const Step steps[] = {
      {"as made", [] {},
       [&] {
         return std::vector<Graphic*>{aImage, bImage};
       }},
      {"b put inside a", [&] { bObject->transform().SetParent(&aObject->transform(), false); },
       [&] {
         return std::vector<Graphic*>{aImage, bImage};
       }},
      {"a switched off: b is a root of its own", [&] { a->SetEnabled(false); },
       [&] { return std::vector<Graphic*>{bImage}; }},
      {"a switched on", [&] { a->SetEnabled(true); },
       [&] {
         return std::vector<Graphic*>{aImage, bImage};
       }},
      {"a's object switched off", [&] { aObject->SetActive(false); }, [] { return std::vector<Graphic*>{}; }},
      {"a's object switched on", [&] { aObject->SetActive(true); },
       [&] {
         return std::vector<Graphic*>{aImage, bImage};
       }},
      {"a put under a plain object", [&] { aObject->transform().SetParent(&holder->transform(), false); },
       [&] {
         return std::vector<Graphic*>{aImage, bImage};
       }},
      {"a canvas added to the plain object",
       [&] {
         // The holder becomes the root above a and b, so the sorting orders 1, 2 and 3 no longer
         // decide between them. The images come in tree order, and the holder's own is last
         // because it was added after a.
         onHolder = holder->AddComponent<Canvas>();
         onHolder->SetSortingOrder(3);
         holderImage = imageUnder(holder, "holder image");
       },
       [&] {
         return std::vector<Graphic*>{aImage, bImage, holderImage};
       }},
      {"the plain object's canvas gone",
       [&] {
         // The frame carries out the destroy within the step, so a must be a root again by the
         // first check.
         engine.Destroy(onHolder);
         engine.Tick(0.0f);
       },
       [&] {
         return std::vector<Graphic*>{aImage, bImage};
       }},
      {"b taken out again", [&] { bObject->transform().SetParent(nullptr, false); },
       [&] {
         return std::vector<Graphic*>{aImage, bImage};
       }},
      {"a gone",
       [&] {
         // Comes after b has been taken out, since b would otherwise be destroyed along with the
         // object it is in.
         engine.Destroy(aObject);
         engine.Tick(0.0f);
       },
       [&] { return std::vector<Graphic*>{bImage}; }},
  };
  canvasObject->SetActive(false);  // the fixture's own canvas draws nothing here
  for (const Step& step : steps) {
    step.make();
    EXPECT_EQ(ui->DrawOrder(), step.order()) << step.what;
    // Checked again after a frame of no length, so that the list kept over the frame is seen to be
    // right as well.
    engine.Tick(0.0f);
    EXPECT_EQ(ui->DrawOrder(), step.order()) << step.what << ", after the frame";
  }
  {
    // The canvases asked for are those of the engine running.
    Engine other;
    // Asked while the second engine is the running one, so the first one's canvases must not show
    // although they still exist.
    EXPECT_EQ(ui->DrawOrder(), std::vector<Graphic*>{}) << "another engine running";
  }
  // The second engine was destroyed at the end of the block above, and the list has to come back
  // without any change to a canvas.
  EXPECT_EQ(ui->DrawOrder(), std::vector<Graphic*>{bImage}) << "this one running again";
}

// World canvases come before screen ones. Among themselves they go from the greatest depth to the
// least and then by sorting order, while screen canvases go by sorting order alone.
TEST_F(UiFrameCacheTest, TheCanvasOrderFollowsEveryChangeOfOrderDepthAndSet) {
  auto canvasWith = [&](const char* name, RenderMode mode, int order, float depth) {
    GameObject* object = engine.CreateObject(name);
    auto* c = object->AddComponent<Canvas>(mode);
    c->SetSortingOrder(order);
    object->transform().SetPosition({0, 0, depth});
    // The canvas is what the steps change, and its image is what shows up in the drawing order.
    return std::pair{c, ui::Element(object->transform(), "image", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10})
                            ->gameObject()
                            ->AddComponent<Image>()};
  };
  auto [nearCanvas, nearImage] = canvasWith("near", RenderMode::WorldSpace, 0, 1.0f);
  auto [farCanvas, farImage] = canvasWith("far", RenderMode::WorldSpace, 0, 5.0f);
  auto [lowCanvas, lowImage] = canvasWith("low", RenderMode::ScreenSpaceOverlay, 1, 0.0f);
  auto [highCanvas, highImage] = canvasWith("high", RenderMode::ScreenSpaceOverlay, 2, 0.0f);
  struct Step {
    const char* what;
    std::function<void()> make;
    std::vector<Graphic*> order;
  };
  // Plain lists are enough here, as the images exist before the table is built and no step adds or
  // destroys one.
  const Step steps[] = {
      {"as made", [] {}, {farImage, nearImage, lowImage, highImage}},
      {"the near one moved behind",
       [&] {
         // Depth 9 against 5 puts it behind the far one, so it is drawn first.
         nearCanvas->transform().SetPosition({0, 0, 9});
       },
       {nearImage, farImage, lowImage, highImage}},
      {"the same depth, then by order",
       [&] {
         // Now both are at depth 9, and order -1 comes before 0, so the far one is drawn first
         // again.
         farCanvas->transform().SetPosition({0, 0, 9});
         farCanvas->SetSortingOrder(-1);
       },
       {farImage, nearImage, lowImage, highImage}},
      {"screen orders swapped", [&] { lowCanvas->SetSortingOrder(3); }, {farImage, nearImage, highImage, lowImage}},
      {"one switched off", [&] { highCanvas->SetEnabled(false); }, {farImage, nearImage, lowImage}},
      {"switched on again", [&] { highCanvas->SetEnabled(true); }, {farImage, nearImage, highImage, lowImage}},
      {"a world one put on the screen",
       [&] { nearCanvas->SetRenderMode(RenderMode::ScreenSpaceOverlay); },
       {farImage, nearImage, highImage, lowImage}},
      {"and given the top order", [&] { nearCanvas->SetSortingOrder(9); }, {farImage, highImage, lowImage, nearImage}},
  };
  canvasObject->SetActive(false);  // the fixture's own canvas draws nothing here
  for (const Step& step : steps) {
    step.make();
    EXPECT_EQ(ui->DrawOrder(), step.order) << step.what;
    // The second answer comes with nothing changed in between and must not differ from the first.
    EXPECT_EQ(ui->DrawOrder(), step.order) << step.what << ", asked again";
  }
}

// The row sets the width of a child that has a text and leaves the others alone. It therefore has
// to know which children have one, and that must follow texts coming, going and changing places.
TEST_F(UiFrameCacheTest, ARowFittingItsTextsSeesTextsAddedRemovedAndChildrenReordered) {
  RectTransform* rowRect = Element("row", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 40});
  HorizontalLayoutGroup* row = ui::Row(rowRect, 10);
  row->fitTextWidth = true;
  RectTransform* label = Element("label", rowRect->gameObject(), {0, 1}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {100, 40});
  RectTransform* icon = Element("icon", rowRect->gameObject(), {0, 1}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {40, 40});
  // Both are filled in by the step that adds the text, which is why the expected width is a
  // function and not a number.
  Text* text = nullptr;
  float textWidth = 0;
  struct Step {
    const char* what;
    std::function<void()> make;
    std::function<float()> labelWidth;
  };
  const Step steps[] = {
      {"no text", [] {}, [] { return 100.0f; }},
      {"a text added",
       [&] {
         text = label->gameObject()->AddComponent<Text>();
         text->SetText("12345");
         text->SetFontSize(30);
         // The row is expected to round the measured width up to a whole number: 83.2 would become
         // 84.
         textWidth = std::ceil(text->preferredWidth());
       },
       [&] { return textWidth; }},
      {"the icon put first", [&] { icon->transform().SetAsFirstSibling(); }, [&] { return textWidth; }},
      {"the text asked to go",
       [&] {
         // Put back to 100 by hand, because the row does not restore the width of a child without
         // a text. A row that still counted the text would set the fitted width again.
         label->SetSizeDelta({100, 40});
         engine.Destroy(text);
       },
       [] { return 100.0f; }},
  };
  for (const Step& step : steps) {
    step.make();
    // Called directly with no frame run, so a text asked to go still exists here and must be
    // passed over all the same.
    row->Arrange();
    EXPECT_EQ(label->sizeDelta().x, step.labelWidth()) << step.what;
    // The icon has no text, so its width must stay at 40 wherever it stands in the row.
    EXPECT_EQ(icon->sizeDelta().x, 40.0f) << step.what;
  }
}

}  // namespace
