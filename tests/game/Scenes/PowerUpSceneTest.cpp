#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Buff/BuffHelper.h"
#include "Buff/EnemySpeedDebuff.h"
#include "Enemy/EnemyManager.h"
#include "Game/GameManager.h"
#include "Player/CharacterCollider.h"
#include "Player/PlayerCharacter.h"
#include "Player/PlayerController.h"
#include "PowerUp/PlayerAbilities.h"
#include "PowerUp/PowerUp.h"
#include "PowerUp/Types/PowerUpTimeSlow.h"
#include "Stats/SessionStats.h"
#include "UserData/PlayData.h"
#include "engine/core/Log.h"
#include "support/GameSceneRun.h"

namespace {

using Type = PowerUp::PowerUpType;

/// Objects anywhere in the scene with this name, inactive ones included.
int CountNamed(const engine::Engine& engine, const std::string& name) {
  int n = 0;
  std::function<void(const engine::GameObject&)> walk = [&](const engine::GameObject& go) {
    if (go.name() == name) ++n;
    for (engine::Transform* child : go.transform().children()) walk(*child->gameObject());
  };
  for (engine::GameObject* root : engine.RootObjects()) walk(*root);
  return n;
}

TEST(PowerUpSceneTest, ASeededRunFromACarrierLevelCollectsEveryKindAndNothingOutlivesThem) {
  engine::LogCapture log;
  player_test::GameSceneRun run(20261227);
  // Carriers come from level 3 on, most often after a few attempts.
  PlayData::instance()->currentLevel = 3;
  PlayData::instance()->currentLevelAttempts = 8;
  std::set<Type> started;
  // The slow-downs the time slows handed to the enemies. The pet may slow enemies too (a stunning
  // arrow), and which pet plays by the end depends on the unlocks of the run: only these must go.
  std::vector<engine::Ref<PowerUpTimeSlow>> timeSlows;
  std::vector<std::weak_ptr<BaseBuffParameter>> timeSlowSlowDowns;
  auto noteTimeSlows = [&] {
    for (const auto& slow : timeSlows)
      if (slow && slow->buffInfo()) timeSlowSlowDowns.push_back(slow->buffInfo()->parameter);
  };
  auto id = PowerUp::onPowerUpStarted.Add([&](PowerUp* p) {
    started.insert(p->GetPowerUpType());
    if (auto* slow = dynamic_cast<PowerUpTimeSlow*>(p)) timeSlows.emplace_back(slow);
  });
  // An hour of play: the games now go through the menu, the results and their claims between levels.
  const bool all = run.RunUntil(
      [&] {
        noteTimeSlows();
        return started.size() == 5;
      },
      60 * 60 * 60);
  PowerUp::onPowerUpStarted.Remove(id);
  EXPECT_TRUE(all) << "kinds collected: " << started.size() << " by level " << PlayData::instance()->currentLevel;
  EXPECT_GE(PlayData::instance()->powerupsCollectedTotal, 5);
  std::printf("every kind collected by frame %lld, level %d\n", static_cast<long long>(run.engine.frameCount()),
              PlayData::instance()->currentLevel);

  // Let the last ones run out, then nothing of them may be left.
  auto* abilities = run.player->gameObject()->GetComponent<PlayerAbilities>();
  ASSERT_NE(abilities, nullptr);
  run.LiftFinger();
  EXPECT_TRUE(run.RunUntil(
      [&] {
        noteTimeSlows();
        return abilities->_activePowerUpList->Items.empty();
      },
      60 * 60));
  ASSERT_FALSE(timeSlowSlowDowns.empty());
  run.Frame();
  const SessionStats* session = SessionStats::instance();
  EXPECT_FALSE(session->brother || session->fist || session->timeSlow || session->shield);
  EXPECT_EQ(CountNamed(run.engine, "TimeSlowAudioHandler"), 0);
  EXPECT_EQ(CountNamed(run.engine, "Fist"), 0);
  EXPECT_EQ(CountNamed(run.engine, "Shield"), 0);
  EXPECT_EQ(CountNamed(run.engine, "BrotherLook"), 0);
  auto fromTimeSlow = [&](const BaseBuffParameter* p) {
    for (const auto& w : timeSlowSlowDowns)
      if (p && w.lock().get() == p) return true;
    return false;
  };
  // A snowstorm pet may be playing now: only the time slows' enemy-wide effects must be gone.
  ASSERT_NE(BuffHelper::instance(), nullptr);
  for (const auto& info : BuffHelper::instance()->enemiesBuffInfos())
    EXPECT_FALSE(info && fromTimeSlow(info->parameter.get())) << "a time slow's effect outlived it";
  for (const auto& ref : run.enemies->aliveEnemies->Items)
    if (const auto* debuff = ref ? ref->GetComponent<EnemySpeedDebuff>() : nullptr) {
      for (const auto& p : debuff->parameters())
        EXPECT_FALSE(fromTimeSlow(p.get())) << ref->gameObject()->name() << " still waits";
      EXPECT_FALSE(fromTimeSlow(debuff->currentParameter())) << ref->gameObject()->name() << " is still slowed";
    }
  auto* character = run.player->gameObject()->GetComponent<PlayerCharacter>();
  if (CharacterCollider* collider = character->characterCollider.Get()) {
    EXPECT_FALSE(collider->invincible);
  }
  for (const auto& line : log.lines())
    if (line.level != engine::LogLevel::Info) ADD_FAILURE() << line.text;
}

}  // namespace
