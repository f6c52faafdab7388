#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <set>
#include <string>

#include "Buff/BuffHelper.h"
#include "Buff/EnemySpeedDebuff.h"
#include "Enemy/EnemyManager.h"
#include "Game/GameManager.h"
#include "Player/CharacterCollider.h"
#include "Player/PlayerCharacter.h"
#include "Player/PlayerController.h"
#include "PowerUp/PlayerAbilities.h"
#include "PowerUp/PowerUp.h"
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
  auto id = PowerUp::onPowerUpStarted.Add([&](PowerUp* p) { started.insert(p->GetPowerUpType()); });
  // An hour of play: the games now go through the menu, the results and their claims between levels.
  const bool all = run.RunUntil([&] { return started.size() == 5; }, 60 * 60 * 60);
  PowerUp::onPowerUpStarted.Remove(id);
  EXPECT_TRUE(all) << "kinds collected: " << started.size() << " by level " << PlayData::instance()->currentLevel;
  EXPECT_GE(PlayData::instance()->powerupsCollectedTotal, 5);
  std::printf("every kind collected by frame %lld, level %d\n", static_cast<long long>(run.engine.frameCount()),
              PlayData::instance()->currentLevel);

  // Let the last ones run out, then nothing of them may be left.
  auto* abilities = run.player->gameObject()->GetComponent<PlayerAbilities>();
  ASSERT_NE(abilities, nullptr);
  run.LiftFinger();
  EXPECT_TRUE(run.RunUntil([&] { return abilities->_activePowerUpList->Items.empty(); }, 60 * 60));
  run.Frame();
  const SessionStats* session = SessionStats::instance();
  EXPECT_FALSE(session->brother || session->fist || session->timeSlow || session->shield);
  EXPECT_EQ(CountNamed(run.engine, "TimeSlowAudioHandler"), 0);
  EXPECT_EQ(CountNamed(run.engine, "Fist"), 0);
  EXPECT_EQ(CountNamed(run.engine, "Shield"), 0);
  EXPECT_EQ(CountNamed(run.engine, "BrotherLook"), 0);
  ASSERT_NE(BuffHelper::instance(), nullptr);
  EXPECT_TRUE(BuffHelper::instance()->enemiesBuffInfos().empty());
  for (const auto& ref : run.enemies->aliveEnemies->Items)
    if (ref) {
      EXPECT_EQ(ref->GetComponent<EnemySpeedDebuff>(), nullptr);
    }
  auto* character = run.player->gameObject()->GetComponent<PlayerCharacter>();
  if (CharacterCollider* collider = character->characterCollider.Get()) {
    EXPECT_FALSE(collider->invincible);
  }
  for (const auto& line : log.lines())
    if (line.level != engine::LogLevel::Info) ADD_FAILURE() << line.text;
}

}  // namespace
