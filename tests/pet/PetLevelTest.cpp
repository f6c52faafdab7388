/*
 * Runs the real game scene once for each of six pets and checks that the pet loads, uses its
 * ability and reaches the end of a level without a warning or error. PlayFirstLevel installs the
 * global services, builds an engine in an inner block, steps it frame by frame and hands back an
 * Outcome. The services and the log capture sit outside that block, so they outlast the engine.
 * The expectations are then made on the Outcome alone, after everything has been torn down.
 */
#include <gtest/gtest.h>

#include <string>

#include "Game/GameManager.h"
#include "Pet/PetAbility.h"
#include "Pet/PetController.h"
#include "Scenes/GameScene.h"
#include "Scenes/ScriptedFinger.h"
#include "Tools/ResourceLoader.h"
#include "UserData/PetProfile.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/sdk/CloudSaveFake.h"
#include "engine/sdk/DesktopSdk.h"
#include "engine/storage/MemoryPrefStore.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UISystem.h"

namespace {

struct Outcome {
  bool ended = false;
  int frames = 0;
  bool abilityPlayed = false;
  // Warnings are counted here together with errors.
  int errors = 0;
  std::string loadedPet;
};

/// The whole game scene, headless and seeded, with pet `id` active, played by the self-playing
/// finger until its first level ends (or 5 minutes of game time pass).
Outcome PlayFirstLevel(const std::string& id) {
  Outcome out;
  auto store = std::make_shared<engine::MemoryPrefStore>();
  engine::ScopedPrefStore scopedStore(store);
  engine::ScopedCloudSave scopedCloud(std::make_shared<engine::CloudSaveFake>());
  engine::PublishingSdk::SetCurrent(std::make_shared<engine::DesktopSdk>(*engine::ParseRewardPolicy("grant")));
  engine::Random random(7);
  engine::Random::SetCurrent(&random);
  ResourceLoader::SetAssetRoot(SPLITFIRE_ASSET_DIR);
  engine::Log::SetStderrEnabled(false);
  engine::LogCapture log;
  {
    engine::Engine engine;
    engine::HeadlessPlatform platform;
    platform.Install(engine);
    engine.AddSystem<engine::PhysicsWorld2D>();
    engine::TweenSystem::Of(engine);
    engine.AddSystem<engine::UISystem>();
    engine.AddSystem<ScriptedFinger>();
    RegisterScenes(engine);
    engine.LoadSceneImmediate(kGameSceneIndex);
    // Before the first frame, when the level loop loads the stage.
    PetProfile* profile = PetProfile::instance();
    profile->MakePetUnlocked(id);
    profile->activePetId = id;

    auto* loop = engine.Find("GameManager")->GetComponent<GameManager>();
    // Passing the level and losing it both count as an end: the test asks that play finishes, not
    // that the finger wins.
    loop->onLevelPassed.Add([&out] { out.ended = true; });
    loop->onGameOver.Add([&out] { out.ended = true; });
    auto* pet = engine.Find("Pet")->GetComponent<PetController>();
    // The limit is 60 * 300 = 18000 frames. Reaching it leaves ended false, so a stuck level fails
    // the test instead of hanging it.
    for (; out.frames < 60 * 300 && !out.ended; ++out.frames) {
      platform.RunFrame(engine);
      // Looked at after every frame and latched, because the ability may have left Playing again
      // by the time the level ends. The pointer is checked first, as there may be no current
      // ability.
      if (const PetAbility* a = pet->currentPetAbility(); a && a->state() == PetAbility::State_E::Playing)
        out.abilityPlayed = true;
    }
    // Read while the engine still exists, since the pet belongs to it. A pet that never loaded
    // gives an empty string, which matches none of the tested ids.
    out.loadedPet = pet->loadedId().value_or("");
  }
  // Counted after the engine's block has closed, so messages logged during its teardown are
  // included.
  out.errors = log.Count(engine::LogLevel::Error) + log.Count(engine::LogLevel::Warning);
  // ADD_FAILURE does not return, so each offending line is reported and the resets below still
  // run.
  for (const auto& line : log.lines())
    if (line.level != engine::LogLevel::Info) ADD_FAILURE() << line.text;
  engine::Log::SetStderrEnabled(true);
  engine::Random::SetCurrent(nullptr);
  engine::PublishingSdk::SetCurrent(nullptr);
  return out;
}

}  // namespace

TEST(PetLevelTest, EachPetPlaysItsAbilityThroughASeededLevelToItsEnd) {
  for (const char* id : {"1", "2", "3", "4", "5", "6"}) {
    // Adds the pet's id to failures raised inside PlayFirstLevel as well as to those below.
    SCOPED_TRACE(std::string("pet ") + id);
    const Outcome out = PlayFirstLevel(id);
    EXPECT_EQ(out.loadedPet, id);
    EXPECT_TRUE(out.abilityPlayed);
    EXPECT_TRUE(out.ended);
    EXPECT_EQ(out.errors, 0);
  }
}
