// Shows the UI toolkit on its own (not part of the game): a panel sliding in with an ease, a
// button that opens the rewarded-ad overlay of the SDK stand-in, a slider and a scroll view,
// with Chinese and Latin text.
//
//   ui_demo [--headless] [--frames N] [--screenshot PATH] [--tour]
//
// A headless run plays a short scripted tour (tap the ad button, drag the list, set the slider)
// so the same paths run without a window; --tour plays it in the window too.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteArt.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/sdk/DesktopSdk.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UiBuilder.h"

using namespace engine;

namespace {

// Builds a one-screen UI scene on the engine and runs it with or without a window, with a desktop
// SDK object supplying the rewarded ad. The entry point reads the options, sets up engine,
// platform, systems and SDK, registers the sprites, then has the scene builder create every widget
// before the run loop starts. Button and slider listeners write to a shared controller component,
// which also polls the SDK each update and redraws the status text and gauge. The scripted tour
// gets three of the widgets back from the builder and injects touches at their screen positions.
constexpr const char* kUsage =
    "usage: ui_demo [--headless] [--frames N] [--screenshot PATH] [--tour]\n"
    "  --headless         no window; runs 300 frames unless --frames says otherwise\n"
    "  --frames N         stop after N frames\n"
    "  --screenshot PATH  save the last frame as a PNG (window only)\n"
    "  --tour             play the scripted tour (always on when headless)\n";

// Used both as the ad length given to the SDK and as the divisor for the gauge, so a full gauge
// means a full ad.
constexpr float kAdSeconds = 3.0f;

using ui::Centered;
using ui::Element;

// Rounded art is sliced, so its corners stay round at any size.
Image* Panel(RectTransform* rt, Color color, const std::string& sprite = "") {
  Image* img = ui::AddImage(rt, color, sprite);
  // The lookup happens once, here, so a sprite must be registered before the panel using it is
  // built. An image whose art is not found, or has an all-zero border, keeps its default type.
  if (SpriteRef art = SpriteLibrary::Find(sprite); art && art->border != glm::vec4(0.0f))
    img->SetType(Image::Type::Sliced);
  return img;
}

Text* Label(Transform& parent, const std::string& text, int size, TextAnchor anchor = TextAnchor::MiddleCenter,
            Color color = Color::White()) {
  return ui::Label(parent, text, size, anchor, color, 10);
}

// Rounded boxes and a disc, drawn in code rather than painted.
void RegisterSprites() {
  // These names are the keys that the Panel calls in BuildScene pass, so a renamed sprite has to
  // change in both places.
  SpriteArt::RoundedRect("demo_panel", 50);
  SpriteArt::RoundedRect("demo_button", 30);
  SpriteArt::RoundedRect("demo_row", 20);
  SpriteArt::RoundedRect("demo_track", 18);
  SpriteArt::Disc("demo_disc", 128);
}

// Keeps the labels and the countdown gauge in step with the SDK stand-in and the controls.
class DemoController : public Component {
 public:
  // The SDK, status and gauge pointers are used without null checks, so BuildScene has to set them
  // all before the first Update.
  std::shared_ptr<DesktopSdk> sdk;
  Text* status = nullptr;
  Text* volumeLabel = nullptr;
  Image* gauge = nullptr;
  int gems = 0;
  // Listeners only change this text and the gem count; the next Update with no ad pending puts
  // them on screen.
  std::string note = "点击按钮观看广告  Tap the button to watch an ad";

  void Update() override {
    if (sdk->adPending()) {
      const float left = sdk->adSecondsLeft();
      // With 1.5 s left of 3 s the gauge is half full.
      gauge->SetFillAmount(left / kAdSeconds);
      // The Chinese characters take three bytes each in UTF-8. With "3.0" for both numbers the
      // line needs 46 bytes with its terminator, and snprintf cuts off anything longer than the
      // buffer.
      char line[96];
      std::snprintf(line, sizeof line, "广告播放中… %.1f 秒  Ad playing: %.1f s", left, left);
      status->SetText(line);
    } else {
      gauge->SetFillAmount(0);
      status->SetText(note + "\n宝石 Gems: " + std::to_string(gems));
    }
  }
};

// Plain pointers to widgets that belong to the scene. They let Tour ask for current screen
// positions, so it needs no fixed coordinates.
struct Demo {
  RectTransform* adButton = nullptr;
  RectTransform* list = nullptr;
  RectTransform* slider = nullptr;
};

// Needs a live Engine, since it takes the current one, and registered sprites. The SDK pointer is
// shared with the controller and the ad listener, so the scene keeps the SDK alive too.
Demo BuildScene(const std::shared_ptr<DesktopSdk>& sdk) {
  Engine& engine = Engine::Current();
  GameObject* cameraObject = engine.CreateObject("Main Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->transform().SetPosition({0, 0, -10});
  cameraObject->AddComponent<Camera>()->backgroundColor = Color::FromBytes(24, 30, 48);

  GameObject* canvasObject = engine.CreateObject("Canvas");
  canvasObject->AddComponent<Canvas>();
  Transform& root = canvasObject->transform();

  // Anchored across the full top edge with its pivot at the top: no extra width, 160 high, hanging
  // 40 below the edge.
  RectTransform* header = Element(root, "Header", {0, 1}, {1, 1}, {0, -40}, {0, 160}, {0.5f, 1});
  Label(header->transform(), "Splitfire 界面演示  UI demo", 64, TextAnchor::MiddleCenter,
        Color::FromBytes(255, 214, 90));

  // The panel waits off screen to the left and slides in with an overshooting ease.
  RectTransform* panel = Centered(root, "Panel", {-1100, -60}, {960, 1500});
  Panel(panel, Color(0.13f, 0.16f, 0.24f, 0.96f), "demo_panel");
  // Only x changes, from -1100 to 0, as y is -60 at both ends. The ease carries the panel past 0
  // before it settles, 1.2 s after the start counting the delay.
  Tweens::To<glm::vec2>(
      panel, [panel] { return panel->anchoredPosition(); },
      [panel](const glm::vec2& p) { panel->SetAnchoredPosition(p); }, glm::vec2(0, -60), 0.9f)
      .SetEase(Ease::BackOut)
      .SetDelay(0.3f);
  Transform& p = panel->transform();

  RectTransform* title = Element(p, "Title", {0, 1}, {1, 1}, {0, -30}, {0, 90}, {0.5f, 1});
  Label(title->transform(), "设置与奖励  Settings & rewards", 48);

  auto* controller = panel->gameObject()->AddComponent<DemoController>();
  controller->sdk = sdk;

  // Volume slider: track, fill and handle.
  RectTransform* volume = Centered(p, "VolumeLabel", {0, 520}, {800, 60});
  // The text is typed in to match the starting value, because the listener that rewrites it is
  // added after SetValue(50).
  controller->volumeLabel = Label(volume->transform(), "音量 Volume: 50%", 36, TextAnchor::MiddleLeft);
  RectTransform* sliderRt = Centered(p, "Slider", {0, 450}, {800, 36});
  Panel(sliderRt, Color(0.3f, 0.33f, 0.42f), "demo_track");
  auto* slider = sliderRt->gameObject()->AddComponent<Slider>();
  RectTransform* fillArea = Element(sliderRt->transform(), "Fill Area", {0, 0}, {1, 1}, {0, 0}, {0, 0});
  RectTransform* fill = Element(fillArea->transform(), "Fill", {0, 0}, {1, 1}, {0, 0}, {0, 0});
  // The fill is taken out of hit testing, so it does not catch touches meant for the slider.
  Panel(fill, Color::FromBytes(255, 150, 40))->SetRaycastTarget(false);
  RectTransform* handleArea = Element(sliderRt->transform(), "Handle Area", {0, 0}, {1, 1}, {0, 0}, {0, 0});
  RectTransform* handle = Element(handleArea->transform(), "Handle", {0, 0}, {0, 1}, {0, 0}, {56, 36});
  Panel(handle, Color::White(), "demo_disc");
  slider->SetFillRect(fill);
  slider->SetHandleRect(handle);
  // Range and whole-number mode are set before the value, so 50 is applied to a 0 to 100 scale.
  // Whole numbers also mean the cast to int in the listener drops no fraction.
  slider->SetMinValue(0);
  slider->SetMaxValue(100);
  slider->SetWholeNumbers(true);
  slider->SetValue(50);
  slider->onValueChanged.AddListener([controller](float v) {
    controller->volumeLabel->SetText("音量 Volume: " + std::to_string(static_cast<int>(v)) + "%");
  });

  // The ad button and what it earns.
  RectTransform* adRt = Centered(p, "AdButton", {-110, 290}, {560, 130});
  Panel(adRt, Color::FromBytes(60, 180, 90), "demo_button");
  auto* ad = adRt->gameObject()->AddComponent<Button>();
  Label(adRt->transform(), "观看广告 +100 宝石\nWatch ad: +100 gems", 34);
  RectTransform* gaugeRt = Centered(p, "Gauge", {290, 290}, {110, 110});
  Panel(gaugeRt, Color(1, 1, 1, 0.15f), "demo_disc");
  // Stretched over the 110 disc and shrunk by 16, which gives 94 and leaves a pale rim of 8 all
  // round.
  RectTransform* gaugeFill = Element(gaugeRt->transform(), "Fill", {0, 0}, {1, 1}, {0, 0}, {-16, -16});
  controller->gauge = Panel(gaugeFill, Color::FromBytes(255, 214, 90), "demo_disc");
  // Set after Panel, which may have chosen the sliced type; the fill amount written by the
  // controller needs the filled one.
  controller->gauge->SetType(Image::Type::Filled);
  controller->gauge->SetFillMethod(Image::FillMethod::Radial360);
  controller->gauge->SetFillOrigin(static_cast<int>(Image::Origin360::Top));
  controller->gauge->SetFillAmount(0);
  // Taps are ignored while an ad is pending, so one ad cannot be requested on top of another. Gems
  // are added only in the reward callback, not on the tap, and the 100 must agree with the button
  // text.
  ad->onClick.AddListener([controller, sdk] {
    if (sdk->adPending()) return;
    Log::Info("ui_demo: rewarded ad requested");
    sdk->ShowRewardedAd(
        [controller] {
          controller->gems += 100;
          controller->note = "奖励已获得！  Reward earned!";
          Log::Info("ui_demo: reward earned");
        },
        true, "UI_Demo");
  });

  RectTransform* statusRt = Centered(p, "Status", {0, 140}, {860, 120});
  controller->status = Label(statusRt->transform(), "", 32);

  // A list of levels, much taller than its view.
  RectTransform* view = Centered(p, "Scroll View", {0, -350}, {860, 760});
  Panel(view, Color(0.08f, 0.09f, 0.14f));
  auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
  scroll->SetHorizontal(false);
  const int items = 24;
  RectTransform* content =
      Element(view->transform(), "Content", {0, 1}, {1, 1}, {0, 0}, {0, 20.0f + 120.0f * items}, {0.5f, 1});
  scroll->SetContent(content);
  for (int i = 0; i < items; ++i) {
    RectTransform* row =
        Element(content->transform(), "Row", {0, 1}, {1, 1}, {0, -20.0f - 120.0f * i}, {-40, 100}, {0.5f, 1});
    Panel(row, i % 2 ? Color(0.2f, 0.24f, 0.34f) : Color(0.24f, 0.28f, 0.4f), "demo_row");
    auto* b = row->gameObject()->AddComponent<Button>();
    // A fresh constant for each row, copied into its listener, so every button keeps its own level
    // number.
    const int level = i + 1;
    Label(row->transform(), "第 " + std::to_string(level) + " 关  Level " + std::to_string(level), 34,
          TextAnchor::MiddleLeft);
    b->onClick.AddListener([controller, level] {
      controller->note = "选择了第 " + std::to_string(level) + " 关  Level " + std::to_string(level) + " chosen";
    });
  }
  // The order must follow the fields of Demo: ad button, list, slider. All three have the same
  // type, so a swap would still compile and send the touches to the wrong widget.
  return {adRt, view, sliderRt};
}

// The headless tour: input as a finger would give it, frame by frame.
class Tour : public Component {
 public:
  Demo demo;
  void Update() override {
    // Steps are keyed to frame numbers, not seconds, and positions are read on the frame of use,
    // so the ad tap follows the panel wherever the slide has taken it.
    const int64_t f = Engine::Current().frameCount();
    if (f == 90) Tap(demo.adButton->ScreenPoint());
    if (f == 300) Input::InjectTouchBegin(0, demo.list->ScreenPoint());
    if (f > 300 && f <= 320)
      Input::InjectTouchMove(0, demo.list->ScreenPoint() + glm::vec2(0, 20.0f * static_cast<float>(f - 300)));
    if (f == 321) Input::InjectTouchEnd(0);
    if (f == 360) Tap(demo.slider->ScreenPoint() + glm::vec2(300, 0));
  }
  static void Tap(glm::vec2 at) {
    // Press and release go in during the same frame, at the same point and with the same finger
    // id, to make a tap and not a drag.
    Input::InjectTouchBegin(0, at);
    Input::InjectTouchEnd(0, at);
  }
};

}  // namespace

// Returns 0 after --help, 2 for an unknown option and 1 if the platform cannot be created;
// otherwise the result of the run. An option that lacks its value, such as a final --frames,
// counts as unknown.
int main(int argc, char** argv) {
  bool headless = false;
  bool tour = false;
  int frames = -1;
  PlatformOptions options;
  options.title = "Splitfire UI demo";
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (arg == "--headless") {
      headless = tour = true;
    } else if (arg == "--tour") {
      tour = true;
    } else if (arg == "--frames" && i + 1 < argc) {
      frames = std::atoi(argv[++i]);
    } else if (arg == "--screenshot" && i + 1 < argc) {
      options.screenshotPath = argv[++i];
    } else {
      std::fprintf(stderr, "ui_demo: unknown option '%s' (see --help)\n", arg.c_str());
      return 2;
    }
  }
  // Gives a headless run an end. atoi yields 0 for text that is not a number, so "--frames abc"
  // also becomes 300 here; with a window the number is passed on as it is.
  if (headless && frames <= 0) frames = 300;

  int result = 0;
  {
    // The inner block destroys the platform first and then the engine, both before main returns.
    Engine engine;
    auto platform = Platform::Create(headless, options);
    if (!platform) {
      Log::Error("Cannot open the window; try --headless");
      return 1;
    }
    platform->Install(engine);
    engine.AddSystem<UISystem>();
    TweenSystem::Of(engine);

    DesktopSdkOptions sdkOptions;
    sdkOptions.policy = RewardPolicy::Overlay;
    sdkOptions.adSeconds = kAdSeconds;
    // The demo sends no analytics; should the stand-in write any, they stay out of the data folder.
    sdkOptions.analyticsFile = std::filesystem::temp_directory_path() / "splitfire-ui-demo-analytics.jsonl";
    auto sdk = std::make_shared<DesktopSdk>(sdkOptions);
    PublishingSdk::SetCurrent(sdk);

    RegisterSprites();
    Demo demo = BuildScene(sdk);
    // The pointers are filled in after the component is added but before Run, so they are in place
    // for its first Update.
    if (tour) engine.CreateObject("Tour")->AddComponent<Tour>()->demo = demo;
    result = platform->Run(engine, frames);
    // Drops the global reference to the SDK while the engine still exists, so it does not outlive
    // this block through that pointer.
    PublishingSdk::SetCurrent(nullptr);
  }
  return result;
}
