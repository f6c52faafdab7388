/*
 * Plays a seeded level to its end with pets 1 to 6 in turn, and requires that the chosen pet was
 * loaded, its ability reached the playing state and nothing but info lines was logged.
 */
#include <gtest/gtest.h>

#include <string>

#include "Game/GameManager.h"
#include "Pet/PetAbility.h"
#include "Pet/PetController.h"
#include "UserData/PetProfile.h"
#include "engine/core/Log.h"
#include "support/GameSceneRun.h"

TEST(PetLevelTest, EachPetPlaysItsAbilityThroughASeededLevelToItsEnd) {
  for (const char* id : {"1", "2", "3", "4", "5", "6"}) {
    SCOPED_TRACE(std::string("pet ") + id);
    engine::LogCapture log;
    player_test::GameSceneRun run(7);
    // Before the first frame, in which the level loop loads the stage.
    PetProfile* profile = PetProfile::instance();
    profile->MakePetUnlocked(id);
    profile->activePetId = id;
    bool ended = false;
    run.loop->onLevelPassed.Add([&ended] { ended = true; });
    run.loop->onGameOver.Add([&ended] { ended = true; });
    auto* pet = run.engine.Find("Pet")->GetComponent<PetController>();
    bool played = false;
    run.RunUntil(
        [&] {
          // Looked up again at each check, because the pet is loaded during the run, and the
          // result is latched, because the ability may be waiting again when the level ends.
          const PetAbility* a = pet->currentPetAbility();
          played = played || (a && a->state() == PetAbility::State_E::Playing);
          return ended;
        },
        60 * 300);
    EXPECT_EQ(pet->loadedId().value_or(""), id);
    EXPECT_TRUE(played);
    EXPECT_TRUE(ended);
    for (const auto& line : log.lines())
      if (line.level != engine::LogLevel::Info) ADD_FAILURE() << line.text;
  }
}
