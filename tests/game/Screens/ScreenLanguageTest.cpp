// The screens as the game scene builds them in each shipped language: what is shown only in one
// language, and what moves there, has been applied before the player sees it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/locale/SystemLanguage.h"
#include "engine/ui/RectTransform.h"
#include "support/GameSceneRun.h"

namespace {

class ScreenLanguageTest : public ::testing::TestWithParam<const char*> {
 protected:
  void TearDown() override { engine::SystemLanguage::ClearOverride(); }

  /// An element under a screen's canvas (found also while hidden).
  static engine::GameObject* Element(engine::Engine& engine, const std::string& canvas, const std::string& path) {
    engine::GameObject* root = engine.Find(canvas);
    engine::Transform* found = root ? root->transform().Find(path) : nullptr;
    EXPECT_NE(found, nullptr) << canvas << "/" << path;
    return found ? found->gameObject() : nullptr;
  }
};

TEST_P(ScreenLanguageTest, LanguageOnlyPartsAndMovesAreApplied) {
  const bool chinese = std::string(GetParam()).find("Chinese") != std::string::npos;
  ASSERT_TRUE(engine::SystemLanguage::SetOverride(GetParam()));
  auto run = std::make_unique<player_test::GameSceneRun>(3);
  engine::Engine& engine = run->engine;
  run->Frame();
  run->Frame();

  engine::GameObject* latin = Element(engine, "MainMenuCanvas", "MainMenuPanel/StartGameTip/Logo/LatinTitle");
  ASSERT_NE(latin, nullptr);
  EXPECT_EQ(latin->activeSelf(), chinese) << "the Latin subtitle stands under the Chinese title only";

  struct Move {
    const char* canvas;
    const char* path;
    glm::vec2 english;
    glm::vec2 chinese;
  };
  const Move moves[] = {
      {"MainMenuCanvas", "MainMenuPanel/StartGameTip/Logo/Title", {0, 150}, {0, 185}},
  };
  // The results are built hidden: wake them once, as a finished game would.
  engine::GameObject* results = Element(engine, "ResultsCanvas", "GameOverPanel");
  ASSERT_NE(results, nullptr);
  results->SetActive(true);
  for (const Move& m : moves) {
    engine::GameObject* go = Element(engine, m.canvas, m.path);
    ASSERT_NE(go, nullptr) << m.path;
    // Parts shown only sometimes (the crown of a new best) take their place when first shown.
    const bool shown = go->activeSelf();
    go->SetActive(true);
    go->SetActive(shown);
    const glm::vec2 expected = chinese ? m.chinese : m.english;
    const glm::vec2 at = engine::RectTransform::Of(go)->anchoredPosition();
    EXPECT_NEAR(at.x, expected.x, 1e-3f) << m.path;
    EXPECT_NEAR(at.y, expected.y, 1e-3f) << m.path;
  }
  results->SetActive(false);
}

INSTANTIATE_TEST_SUITE_P(Languages, ScreenLanguageTest, ::testing::Values("English", "ChineseSimplified"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
