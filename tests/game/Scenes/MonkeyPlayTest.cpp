// Monkey play: the game as the app runs it headless, played by random taps, drags and presses
// of whatever button is on screen, over many seeds. Nothing may crash (the sanitizer build runs
// this too) and the gem balance may never go below zero.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Screens/Staging/ScreenTable.h"
#include "UserData/PlayData.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "support/AppSceneRun.h"

namespace {

constexpr glm::vec2 kScreen{1080.0f, 1920.0f};

/// The app's headless set-up around the game scene, rewarded videos granted at once, played by
/// the monkey's hand.
class MonkeyGame : public player_test::AppSceneRun {
 public:
  MonkeyGame(uint64_t seed, const std::string& screen) : AppSceneRun(seed, screen, "grant"), dice(seed * 7919 + 1) {
    // Gems to spend, so that the monkey's purchases reach the balance.
    if (PlayData* play = PlayData::instance(); play && seed % 2 == 0) play->SetGemBalance(5000);
  }

  /// One frame with the monkey's hand: it lifts whatever it held when its time is up, and now
  /// and then puts it down again, on a button, anywhere, or to drag.
  void Frame() {
    if (held_ && --holdFrames_ <= 0) {
      engine::Input::InjectTouchEnd(0, at_);
      held_ = false;
    } else if (held_ && dragging_) {
      at_ = glm::clamp(at_ + drift_, glm::vec2(0.0f), kScreen);
      engine::Input::InjectTouchMove(0, at_);
    } else if (!held_ && dice.Range(0, 8) == 0) {
      Reach();
    }
    AppSceneRun::Frame();
  }

  int64_t Balance() const { return PlayData::instance() ? PlayData::instance()->gemBalance() : 0; }
  int buttonPresses = 0;

  engine::Random dice;

 private:
  void Reach() {
    const int what = dice.Range(0, 10);
    dragging_ = false;
    holdFrames_ = dice.Range(1, 6);
    std::vector<engine::RectTransform*> buttons = Buttons();
    if (what < 6 && !buttons.empty()) {
      at_ = Centre(*buttons[static_cast<size_t>(dice.Range(0, static_cast<int>(buttons.size())))]);
      ++buttonPresses;
    } else {
      at_ = {dice.Range(0.0f, kScreen.x), dice.Range(0.0f, kScreen.y)};
      if (what >= 8) {  // a drag across the field, as a player steers and fires
        dragging_ = true;
        holdFrames_ = dice.Range(20, 200);
        drift_ = {dice.Range(-12.0f, 12.0f), dice.Range(-4.0f, 4.0f)};
      }
    }
    engine::Input::InjectTouchBegin(0, at_);
    held_ = true;
  }

  std::vector<engine::RectTransform*> Buttons() const {
    std::vector<engine::RectTransform*> out;
    for (engine::GameObject* root : engine.RootObjects()) Collect(*root, out);
    return out;
  }
  static void Collect(engine::GameObject& go, std::vector<engine::RectTransform*>& out) {
    if (!go.activeInHierarchy()) return;
    if (auto* b = go.GetComponent<engine::Button>(); b && b->enabled() && b->IsInteractable())
      if (auto* rect = go.GetComponent<engine::RectTransform>()) out.push_back(rect);
    for (engine::Transform* child : go.transform().children()) Collect(*child->gameObject(), out);
  }
  static glm::vec2 Centre(const engine::RectTransform& rect) {
    glm::vec2 corners[4];
    rect.GetScreenCorners(corners);
    return glm::clamp((corners[0] + corners[2]) * 0.5f, glm::vec2(0.0f), kScreen);
  }

  bool held_ = false;
  bool dragging_ = false;
  int holdFrames_ = 0;
  glm::vec2 at_{0.0f};
  glm::vec2 drift_{0.0f};
};

struct Start {
  uint64_t seed;
  /// The screen open at the start ("" for the game's own start).
  const char* screen;
};

class MonkeyPlayTest : public ::testing::TestWithParam<Start> {};

TEST_P(MonkeyPlayTest, RandomHandsOverEveryScreenBreakNothing) {
  const Start start = GetParam();
  MonkeyGame game(start.seed, start.screen);
  for (int frame = 0; frame < 60 * 45; ++frame) {
    game.Frame();
    ASSERT_GE(game.Balance(), 0) << "frame " << frame;
  }
  if (*start.screen) {
    EXPECT_GT(game.buttonPresses, 0) << "the screen offered no button";
  }
}

/// The game's own start with two seeds, then every shot of the screen table.
std::vector<Start> Starts() {
  std::vector<Start> out = {{1, ""}, {2, ""}};
  for (const ScreenTable::Row& row : ScreenTable::Rows())
    for (const ScreenTable::Shot& shot : row.shots) out.push_back({out.size() * 2 + 1, shot.name.c_str()});
  return out;
}

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeyPlayTest, ::testing::ValuesIn(Starts()), [](const auto& info) {
  std::string name =
      std::string(*info.param.screen ? info.param.screen : "play") + "_" + std::to_string(info.param.seed);
  for (char& c : name)
    if (c == '-') c = '_';
  return name;
});

}  // namespace
