// Every screen of the screen table, staged by name in the game scene as the app runs it headless
// (no self-playing pilot), on the shortest and the tallest phone shape the game is laid out for:
// its way back is on screen, nothing covers it, a tap on it or the back key takes it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Screens/BackKey.h"
#include "Screens/Staging/ScreenTable.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "support/AppSceneRun.h"

namespace {

/// The game scene on a fresh profile with one shot staged, on a logical screen of `size`.
class StagedGame : public player_test::AppSceneRun {
 public:
  StagedGame(const std::string& shot, glm::ivec2 size) : AppSceneRun(1, shot, "decline", size) {
    key = engine.Find("BackKey")->GetComponent<BackKey>();
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) Frame();
  }

  BackKey* key = nullptr;
};

struct Shape {
  const char* name;
  glm::ivec2 size;
};
// 9:16 and 9:21.
constexpr Shape kShapes[] = {{"9:16", {1080, 1920}}, {"9:21", {1080, 2520}}};
// Long enough for the slowest shot's last step and the screen's arrival.
constexpr int kSettleFrames = 240;

/// Whether the screen has gone back: closed, or (the in-level display) paused.
bool WentBack(const ScreenTable::Row& row, const FrontEndFlow::Screens& screens, engine::Button* back) {
  if (row.name == "level-info") return row.back(screens) != back;
  return !row.root(screens)->activeInHierarchy();
}

TEST(ScreenTableTest, EveryScreensWayBackIsOnScreenAndTakenByATapOrTheBackKey) {
  for (const ScreenTable::Row& row : ScreenTable::Rows()) {
    if (!row.back) continue;
    for (const Shape& shape : kShapes) {
      for (const bool byKey : {false, true}) {
        SCOPED_TRACE(row.name + " at " + shape.name + (byKey ? " by the back key" : " by a tap"));
        StagedGame game(row.shots.front().name, shape.size);
        game.Run(kSettleFrames);
        const FrontEndFlow::Screens& screens = game.key->screens;
        ASSERT_TRUE(row.root(screens) && row.root(screens)->activeInHierarchy());
        engine::Button* back = row.back(screens);
        ASSERT_NE(back, nullptr);
        ASSERT_TRUE(back->gameObject()->activeInHierarchy());
        glm::vec2 corners[4];
        engine::RectTransform::Of(back->gameObject())->GetScreenCorners(corners);
        const glm::vec2 screen(shape.size);
        for (const glm::vec2& c : corners) {
          EXPECT_GE(c.x, 0.0f);
          EXPECT_GE(c.y, 0.0f);
          EXPECT_LE(c.x, screen.x);
          EXPECT_LE(c.y, screen.y);
        }
        EXPECT_EQ(game.key->Target(), back) << "the back key would take another way";
        // The unlock pop-ups come one after another: each way back shows the next one.
        for (int press = 0; press < 8 && !WentBack(row, screens, back); ++press) {
          if (byKey) {
            engine::Input::InjectBack();
          } else {
            const glm::vec2 centre = (corners[0] + corners[2]) * 0.5f;
            engine::Input::InjectTouchBegin(0, centre);
            game.Run(2);
            engine::Input::InjectTouchEnd(0, centre);
          }
          game.Run(90);
        }
        EXPECT_TRUE(WentBack(row, screens, back));
      }
    }
  }
}

TEST(ScreenTableTest, EveryShotHasAScreenAndANameOfItsOwn) {
  std::vector<std::string> names;
  for (const ScreenTable::Row& row : ScreenTable::Rows()) {
    EXPECT_NE(row.root, nullptr) << row.name;
    ASSERT_FALSE(row.shots.empty()) << row.name;
    EXPECT_EQ(row.shots.front().name, row.name) << "the first shot is the screen as it opens";
    for (const ScreenTable::Shot& shot : row.shots) {
      const ScreenTable::Row* found = nullptr;
      EXPECT_EQ(ScreenTable::FindShot(shot.name, &found), &shot);
      EXPECT_EQ(found, &row);
      EXPECT_EQ(std::count(names.begin(), names.end(), shot.name), 0) << shot.name;
      names.push_back(shot.name);
    }
  }
  EXPECT_EQ(ScreenTable::FindShot("nothing"), nullptr);
}

}  // namespace
