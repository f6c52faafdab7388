/*
 * Feeds pointer presses, moves and releases into the UI and checks which button or slider reacts.
 * Most tests call the UI's pointer methods directly at a screen position; the touch test injects
 * touches into Input and lets engine ticks deliver them. Pointer positions have y up, and the
 * screen centre is (540, 960). Buttons report by adding their name to a shared list, and the
 * slider fixture records each value its listener hears, so an event that is lost or doubled shows
 * up in these lists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "support/UiTestScene.h"

using namespace engine;

namespace {

// Its buttons write their names into `clicks` in the order the clicks arrive. Tests that check
// several stages either clear the list between them or count on from the earlier clicks.
class PointerEventsTest : public uitest::UiScene {
 protected:
  // A 200x100 button centred at `pos` from the screen centre, with a label child.
  Button* MakeButton(const std::string& name, glm::vec2 pos = {0, 0}, GameObject* parent = nullptr) {
    RectTransform* rt = Element(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, {200, 100});
    rt->gameObject()->AddComponent<Image>();
    auto* b = rt->gameObject()->AddComponent<Button>();
    // Anchors from {0, 0} to {1, 1} with no extra size stretch the label over the whole button. A
    // pointer on the button therefore hits the label first, and the click has to find its way up
    // to the parent.
    RectTransform* label = Element(name + "Label", rt->gameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    label->gameObject()->AddComponent<Text>()->SetText(name);
    // The name is captured by value because the listener outlives this call, and with it the
    // reference parameter.
    b->onClick.AddListener([this, name] { clicks.push_back(name); });
    return b;
  }
  std::vector<std::string> clicks;
  const glm::vec2 center{540, 960};
};

TEST_F(PointerEventsTest, TheTopmostGraphicInDrawOrderTakesTheClick) {
  Button* under = MakeButton("under");
  // `under` covers x 440..640 and `over` 490..690. The clicks at 540, 460 and 840 therefore meet
  // both, only `under`, and neither.
  Button* over = MakeButton("over", {50, 0});
  Click(center);                      // both cover it: the later sibling draws on top
  Click(center + glm::vec2(-80, 0));  // only the lower one is there
  Click(center + glm::vec2(300, 0));  // nothing
  EXPECT_EQ(clicks, (std::vector<std::string>{"over", "under"}));
  clicks.clear();
  over->transform().SetAsFirstSibling();
  Click(center);
  EXPECT_EQ(clicks, (std::vector<std::string>{"under"}));
  // A later canvas sorted above takes it even where an earlier one has a button.
  GameObject* popupObject = engine.CreateObject("Popup");
  popupObject->AddComponent<Canvas>()->SetSortingOrder(5);
  MakeButton("popup", {0, 0}, popupObject);
  clicks.clear();
  Click(center);
  EXPECT_EQ(clicks, (std::vector<std::string>{"popup"}));
  // The list runs from top to bottom and keeps covered graphics too: two from the popup, then
  // label and button for each of the two buttons on the canvas below.
  ASSERT_EQ(ui->RaycastAll(center).size(), 6u);  // popup label, popup, two labels and buttons below
  EXPECT_EQ(ui->Raycast(center)->name(), "popupLabel");
  (void)under;
}

TEST_F(PointerEventsTest, AClickNeedsPressAndReleaseOnTheSameButton) {
  MakeButton("a", {-150, 0});
  MakeButton("b", {150, 0});
  // `a` covers x 290..490 and `b` 590..790. Pointer 0 goes down at 390 and up at 690, so neither
  // button may count it. Pointer 1 stays within `a`.
  ui->PointerDown(0, center + glm::vec2(-150, 0));
  ui->PointerUp(0, center + glm::vec2(150, 0));  // slid off to the other button
  ui->PointerDown(1, center + glm::vec2(-150, 0));
  ui->PointerUp(1, center + glm::vec2(-140, 5));  // a small move stays a click
  EXPECT_EQ(clicks, (std::vector<std::string>{"a"}));
}

TEST_F(PointerEventsTest, RaycastTargetsGroupsAndMasksDecideWhatIsHit) {
  Button* b = MakeButton("b");
  // A transparent overlay still catches pointers while it blocks raycasts.
  RectTransform* blocker = Element("blocker", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  auto* blockerImage = blocker->gameObject()->AddComponent<Image>();
  auto* blockerGroup = blocker->gameObject()->AddComponent<CanvasGroup>();
  blockerGroup->SetAlpha(0);
  Click(center);
  EXPECT_TRUE(clicks.empty());
  // The point (10, 10) is far from the button, so only the blocker can make this true.
  EXPECT_TRUE(ui->IsPointOverUI({10, 10}));
  blockerGroup->SetBlocksRaycasts(false);
  Click(center);
  EXPECT_EQ(clicks.size(), 1u);
  blockerGroup->SetBlocksRaycasts(true);
  // The group blocks again here, but the image itself no longer takes raycasts. That alone is
  // enough to let the click through to the button.
  blockerImage->SetRaycastTarget(false);
  Click(center);
  EXPECT_EQ(clicks.size(), 2u);
  EXPECT_FALSE(ui->IsPointOverUI({10, 10}));
  // A button scrolled outside its mask cannot be hit there.
  RectTransform* view = Element("view", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -500}, {200, 200});
  view->gameObject()->AddComponent<Mask>();
  // The view covers 600 to 400 below the centre. Parented without keeping its world position and
  // then moved up by 300, the button covers 250 to 150 below it. The click at 200 below is inside
  // the button's rectangle but outside the mask, so the count stays at 2.
  b->transform().SetParent(&view->transform(), false);
  b->GetComponent<RectTransform>()->SetAnchoredPosition({0, 300});  // above the view
  Click(center + glm::vec2(0, -200));
  EXPECT_EQ(clicks.size(), 2u);
  EXPECT_FALSE(ui->IsPointOverUI(center + glm::vec2(0, -200)));
}

TEST_F(PointerEventsTest, NonInteractableButtonsAndGroupsTakeNoClicks) {
  Button* b = MakeButton("b");
  b->SetInteractable(false);
  Click(center);
  EXPECT_FALSE(b->Invoke());
  EXPECT_EQ(b->currentState(), Selectable::State::Disabled);
  b->SetInteractable(true);
  auto* group = canvasObject->AddComponent<CanvasGroup>();
  // The button's own flag is on again, so what refuses the click now is the group on the canvas
  // above it.
  group->SetInteractable(false);
  Click(center);
  EXPECT_FALSE(b->Invoke());
  EXPECT_TRUE(clicks.empty());
  EXPECT_TRUE(ui->IsPointOverUI(center));  // still blocks what is below
  group->SetInteractable(true);
  EXPECT_TRUE(b->Invoke());  // as a click would
  b->gameObject()->SetActive(false);
  EXPECT_FALSE(b->Invoke());
  // Calling the event directly skips the checks for active and interactable that `Button::Invoke`
  // makes. This gives the second "b" although the button is inactive; the first came from the
  // successful `Invoke`.
  b->onClick.Invoke();  // the listeners themselves, unconditionally
  EXPECT_EQ(clicks, (std::vector<std::string>{"b", "b"}));
}

TEST_F(PointerEventsTest, ListenersTakeBoundArgumentsAndCanBeRemoved) {
  Button* b = MakeButton("b");
  std::vector<int> got;
  struct Panel {
    std::vector<int>* out;
    void Open(int which) { out->push_back(which); }
  } panel{&got};
  // The member function is bound to `panel` and the argument 3. `panel` is held by pointer, so it
  // has to live as long as the listener can be called.
  const ListenerId open = b->onClick.AddListener(&Panel::Open, &panel, 3);
  // Adds 10 and the length of "abc", which is 13. Listeners run in the order they were added, so
  // 13 follows 3.
  b->onClick.AddListener([&](int a, const std::string& s) { got.push_back(a + static_cast<int>(s.size())); }, 10,
                         std::string("abc"));
  Click(center);
  EXPECT_EQ(got, (std::vector<int>{3, 13}));
  // The id removes only its own listener: the next click adds another 13 and no 3.
  EXPECT_TRUE(b->onClick.RemoveListener(open));
  Click(center);
  EXPECT_EQ(got, (std::vector<int>{3, 13, 13}));
  // This also removes the listener that `MakeButton` added, which is why the count reaches 0.
  b->onClick.RemoveAllListeners();
  Click(center);
  EXPECT_EQ(got.size(), 3u);
  EXPECT_EQ(b->onClick.listenerCount(), 0u);
}

TEST_F(PointerEventsTest, TouchesClickWhileTheGameIsPaused) {
  Button* resume = MakeButton("resume");
  resume->onClick.AddListener([this] { engine.SetTimeScale(1); });
  // At time scale 0 game time stands still, yet ticks must go on delivering touches; otherwise a
  // pause menu could never be left.
  engine.SetTimeScale(0);
  engine.Tick(1.0f / 60);
  Input::InjectTouchBegin(0, center);
  engine.Tick(1.0f / 60);
  EXPECT_TRUE(Input::IsPointerOverUi(0));  // what the game's touch handler asks
  // The press alone is no click. It arrives with the release in a later tick, and the listener
  // then sets the time scale back to 1.
  EXPECT_TRUE(clicks.empty());
  Input::InjectTouchEnd(0, center);
  engine.Tick(1.0f / 60);
  EXPECT_EQ(clicks, (std::vector<std::string>{"resume"}));
  EXPECT_FLOAT_EQ(engine.timeScale(), 1.0f);
  // A tap quicker than a frame still clicks; a touch elsewhere is not over the UI.
  Input::InjectTouchBegin(0, center);
  Input::InjectTouchEnd(0, center);
  // Press and release were injected before the same tick. Two ticks run before the check, so it
  // does not depend on which of them delivers the click.
  engine.Tick(1.0f / 60);
  engine.Tick(1.0f / 60);
  EXPECT_EQ(clicks.size(), 2u);
  Input::InjectTouchBegin(0, {100, 100});
  engine.Tick(1.0f / 60);
  EXPECT_FALSE(Input::IsPointerOverUi(0));
}

TEST_F(PointerEventsTest, PressedStateShowsByTintOrSpriteSwap) {
  Button* b = MakeButton("b");
  auto* img = b->GetComponent<Image>();
  ui->PointerDown(0, center);
  EXPECT_EQ(b->currentState(), Selectable::State::Pressed);
  // The state's tint is kept apart from the image's colour, so releasing the button can restore
  // the look without having to remember what the colour was.
  EXPECT_EQ(img->stateTint(), b->colors().pressedColor);
  EXPECT_EQ(img->color(), Color::White());  // the colour itself is left alone
  ui->PointerUp(0, center);
  EXPECT_EQ(img->stateTint(), b->colors().normalColor);
  img->SetSprite("button");
  b->SetTransition(Selectable::Transition::SpriteSwap);
  b->SetSpriteState({"button_pressed", "button_off"});
  // Sprite swap shows the state by picture alone, so switching to it has to reset the tint to
  // white.
  EXPECT_EQ(img->stateTint(), Color::White());
  ui->PointerDown(0, center);
  EXPECT_EQ(img->activeSprite(), "button_pressed");
  ui->PointerUp(0, center);
  // The swapped picture only overrides the one set on the image, so "button" returns on release
  // without being set again.
  EXPECT_EQ(img->activeSprite(), "button");
  b->SetInteractable(false);
  EXPECT_EQ(img->activeSprite(), "button_off");
}

TEST_F(PointerEventsTest, PointerOverUiFollowsEachPointer) {
  MakeButton("b");
  EXPECT_FALSE(ui->IsPointerOverUI(0));  // unknown pointer
  ui->PointerDown(0, center);
  // Pointer 1 goes down in the corner, off the button. Each pointer needs its own answer, so
  // pointer 0 being on the button must not affect it.
  ui->PointerDown(1, {10, 10});
  EXPECT_TRUE(ui->IsPointerOverUI(0));
  EXPECT_FALSE(ui->IsPointerOverUI(1));
  ui->PointerMove(1, center);
  EXPECT_TRUE(ui->IsPointerOverUI(1));
  ui->PointerUp(0, center);
  EXPECT_FALSE(ui->IsPointerOverUI(0));  // a lifted finger is nowhere
  // Pointer -1 has never been pressed; a move alone is enough to place it.
  ui->PointerMove(-1, center);           // the mouse hovers
  EXPECT_TRUE(ui->IsPointerOverUI(-1));
}

TEST_F(PointerEventsTest, DestroyingTheButtonInItsOwnClickIsSafe) {
  Button* b = MakeButton("b");
  // Runs after the listener from `MakeButton`, so the first click is recorded before the button is
  // destroyed. Once the tick has passed, the second click finds nothing and the count stays at 1.
  b->onClick.AddListener([&] { Destroy(b->gameObject()); });
  Click(center);
  engine.Tick(1.0f / 60);
  Click(center);
  EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(PointerEventsTest, LabelsOnWorldCanvasesLetTouchesThrough) {
  Canvas::SetWorldProjection([](const glm::vec3& w) { return glm::vec3(540 + w.x * 100, 960 + w.y * 100, w.z); });
  GameObject* enemy = engine.CreateObject("Enemy");
  GameObject* numbers = engine.CreateObject("Numbers");
  numbers->transform().SetParent(&enemy->transform(), false);
  // 0.01 world units per canvas unit at 100 pixels per world unit is one pixel per unit, so the
  // label covers 200x100 pixels around the centre, where the touches are tested.
  numbers->transform().SetLocalScale({0.01f, 0.01f, 1});
  auto* worldCanvas = numbers->AddComponent<Canvas>(RenderMode::WorldSpace);
  RectTransform* label = Element("value", numbers, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
  label->gameObject()->AddComponent<Text>()->SetText("12");
  EXPECT_FALSE(ui->IsPointOverUI(center));
  worldCanvas->SetReceivesPointerEvents(true);  // a world canvas meant to be touched
  EXPECT_TRUE(ui->IsPointOverUI(center));
}

TEST_F(PointerEventsTest, CopiesOfATemplateWorkOnTheirOwnParts) {
  GameObject* stored = engine.CreateAsset("SliderTemplate");
  stored->AddComponent<RectTransform>()->SetSizeDelta({400, 40});
  stored->AddComponent<Image>();
  auto* original = stored->AddComponent<Slider>();
  GameObject* fillObject = engine.CreateAsset("Fill");
  fillObject->transform().SetParent(&stored->transform(), false);
  auto* fill = fillObject->AddComponent<RectTransform>();
  // This reference points inside the template. The copy's slider must point to the copy's own
  // fill; if it kept the template's, moving one slider would change the stored original and leave
  // the visible fill still.
  original->SetFillRect(fill);
  GameObject* copy = Instantiate(*stored, &canvasObject->transform(), false);
  auto* slider = copy->GetComponent<Slider>();
  ASSERT_NE(slider->fillRect(), nullptr);
  EXPECT_NE(slider->fillRect(), fill);
  EXPECT_EQ(slider->fillRect()->gameObject()->transform().parent(), &copy->transform());
  slider->SetValue(0.5f);
  EXPECT_FLOAT_EQ(slider->fillRect()->anchorMax().x, 0.5f);
  // The copy is 400 wide and centred on 540, so its track starts at 340: (440 - 340) / 400 = 0.25.
  ui->PointerDown(0, {440, 960});  // a quarter along the copy's track
  EXPECT_NEAR(slider->value(), 0.25f, 1e-4f);
}

// A 400x40 slider in the middle of the canvas, covering x 340..740. The fill is stretched within
// an area as large as the slider, so its anchors read directly as fractions of the track, and
// `changes` holds what the listener was told.
class SliderTest : public uitest::UiScene {
 protected:
  void SetUp() override {
    // Has to come first, since the elements below are placed in the scene that it sets up.
    UiScene::SetUp();
    RectTransform* rt = Element("slider", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 40});
    rt->gameObject()->AddComponent<Image>();
    slider = rt->gameObject()->AddComponent<Slider>();
    RectTransform* area = Element("fillArea", rt->gameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    fill = Element("fill", area->gameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    fill->gameObject()->AddComponent<Image>();
    slider->SetFillRect(fill);
    slider->onValueChanged.AddListener([this](float v) { changes.push_back(v); });
  }
  Slider* slider = nullptr;
  RectTransform* fill = nullptr;
  std::vector<float> changes;
};

TEST_F(SliderTest, ValueStaysInTheRange) {
  struct Case {
    float min, max, set, expected;
    bool whole;
  } cases[] = {
      {0, 1, 0.3f, 0.3f, false}, {0, 1, 1.5f, 1, false},      {0, 1, -0.5f, 0, false}, {0, 1, NAN, 0, false},
      {0, 10, 3.6f, 4, true},    {1, 0, 0.25f, 0.25f, false}, {1, 0, 2, 1, false},     {5, 5, 7, 5, false},
  };
  // The range is set before the value so that each value is clamped to its own case's limits. NaN
  // falls to the minimum, 3.6 rounds to 4 with whole numbers, a range given as 1 to 0 still
  // accepts what lies between, and 5 to 5 leaves only 5.
  for (const Case& c : cases) {
    slider->SetWholeNumbers(c.whole);
    slider->SetMinValue(c.min);
    slider->SetMaxValue(c.max);
    slider->SetValue(c.set);
    EXPECT_FLOAT_EQ(slider->value(), c.expected) << c.min << ".." << c.max << " set " << c.set;
  }
  // Narrowing the range pulls the value in.
  slider->SetWholeNumbers(false);
  slider->SetMinValue(0);
  slider->SetMaxValue(10);
  slider->SetValue(8);
  slider->SetMaxValue(5);
  EXPECT_FLOAT_EQ(slider->value(), 5);
}

TEST_F(SliderTest, FillFollowsTheValueAndListenersHearOnlyChanges) {
  slider->SetValue(0.25f);
  EXPECT_EQ(fill->anchorMax(), glm::vec2(0.25f, 1));
  // A quarter of the 400-wide area.
  EXPECT_FLOAT_EQ(fill->rect().width, 100);
  slider->SetValue(0.25f);  // same value: no call
  slider->SetValue(7);      // clamped to 1
  slider->SetValueWithoutNotify(0.5f);
  // Only two of the four calls are heard. The listener gets the clamped 1 rather than the 7 passed
  // in, and the silent change to 0.5 moves the fill without being reported.
  EXPECT_EQ(changes, (std::vector<float>{0.25f, 1.0f}));
  slider->SetDirection(Slider::Direction::RightToLeft);
  // From right to left the fill keeps its right edge and moves its left one, to 1 - 0.5 = 0.5.
  EXPECT_EQ(fill->anchorMin(), glm::vec2(0.5f, 0));
  // A filled image as the fill shows the value as its fill amount instead.
  auto* img = fill->GetComponent<Image>();
  img->SetType(Image::Type::Filled);
  img->SetFillMethod(Image::FillMethod::Horizontal);
  slider->SetValue(0.75f);
  EXPECT_FLOAT_EQ(img->fillAmount(), 0.75f);
}

TEST_F(SliderTest, PressingAndDraggingSetTheValue) {
  ui->PointerDown(0, {440, 960});  // a quarter along the 400-wide track from x 340
  EXPECT_NEAR(slider->value(), 0.25f, 1e-4f);
  // Three pixels further is (443 - 340) / 400 = 0.2575; a drag threshold would leave the value at
  // 0.25.
  ui->PointerMove(0, {443, 960});  // drags at once, no threshold
  EXPECT_NEAR(slider->value(), 0.2575f, 1e-4f);
  // The pointer is far outside the slider but still drags it, because the press began there; the
  // value stops at the maximum.
  ui->PointerMove(0, {2000, 960});
  EXPECT_FLOAT_EQ(slider->value(), 1);
  ui->PointerUp(0, {2000, 960});
  slider->SetInteractable(false);
  // If a disabled slider took this press, the value would fall to 0.25; it has to stay at the 1
  // left by the drag.
  ui->PointerDown(0, {440, 960});
  EXPECT_FLOAT_EQ(slider->value(), 1);
}

}  // namespace
