// The entry screen's language rule and its time on the game clock.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Screens/StartScreens.h"
#include "Tools/ResourceLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/locale/SystemLanguage.h"
#include "engine/ui/Text.h"
#include "support/TestWorld.h"

namespace {

/// An object by name anywhere in the scene, inactive ones included.
engine::GameObject* FindAny(engine::Engine& engine, const std::string& name) {
  // Goes depth first, a parent before its children, and returns the first object with the name. It
  // is a std::function because the lambda has to call itself.
  std::function<engine::GameObject*(engine::GameObject&)> walk = [&](engine::GameObject& go) -> engine::GameObject* {
    if (go.name() == name) return &go;
    for (engine::Transform* child : go.transform().children())
      if (engine::GameObject* found = walk(*child->gameObject())) return found;
    return nullptr;
  };
  for (engine::GameObject* root : engine.RootObjects())
    if (engine::GameObject* found = walk(*root)) return found;
  // Null when no root holds the name.
  return nullptr;
}

TEST(EntryScreen, AdviceForChineseElseBlackThenTheGameAfterItsTime) {
  struct Case {
    const char* language;
    bool advice;
  };
  for (Case c : {Case{"ChineseSimplified", true}, Case{"ChineseTraditional", true}, Case{"English", false}}) {
    SCOPED_TRACE(c.language);
    TestWorld world;
    ResourceLoader::SetAssetRoot(SPLITFIRE_ASSET_DIR);
    ASSERT_TRUE(engine::SystemLanguage::SetOverride(c.language));
    engine::Engine engine;
    bool gameLoaded = false;
    engine.RegisterScene(StartScreens::kEntrySceneIndex, "Entry", StartScreens::BuildEntryScene);
    engine.RegisterScene(3, "Game", [&](engine::Engine&) { gameLoaded = true; });
    engine.LoadSceneImmediate(StartScreens::kEntrySceneIndex);
    // Half speed: 1.5 s of game time are 3 s of frames.
    engine.SetTimeScale(0.5f);
    engine.RunFrames(2, 1.0f / 64.0f);
    engine::GameObject* advice = FindAny(engine, "AdvicePanel");
    engine::GameObject* black = FindAny(engine, "BlackPanel");
    ASSERT_NE(advice, nullptr);
    ASSERT_NE(black, nullptr);
    EXPECT_EQ(advice->activeInHierarchy(), c.advice);
    EXPECT_EQ(black->activeSelf(), !c.advice);
    // The advice has words to read.
    engine::GameObject* label = FindAny(engine, "Label");
    ASSERT_NE(label, nullptr);
    ASSERT_NE(label->GetComponent<engine::Text>(), nullptr);
    if (c.advice) {
      EXPECT_NE(label->GetComponent<engine::Text>()->text().find("健康"), std::string::npos);
    }
    engine.RunFrames(64 * 3 - 8, 1.0f / 64.0f);
    EXPECT_FALSE(gameLoaded);
    engine.RunFrames(12, 1.0f / 64.0f);
    EXPECT_TRUE(gameLoaded);
    engine::SystemLanguage::ClearOverride();
  }
}

}  // namespace
