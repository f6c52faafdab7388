/*
 * Times the release of boss children and switches the boss to fury. InitBoss sets the interval,
 * child limit, size bag and callback from the level, and Start sets the fury threshold from the
 * full value. Tick then counts down, asks the callback for a child when there is room, and starts
 * fury once. Without InitBoss there is no callback or bag, so Tick releases nothing.
 */
#include "Enemy/Boss/BossController.h"

#include <algorithm>
#include <limits>

#include "Enemy/Boss/BossLaser.h"
#include "Enemy/EnemyMovement.h"
#include "Enemy/EnemyValue.h"
#include "Stats/LevelStats.h"
#include "Tools/AudioController.h"
#include "UserData/PlayData.h"
#include "engine/core/Template.h"

namespace {
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
}  // namespace

// Level 50 after two failed attempts gives 5 - 1.75 + 1 = 4.25 seconds. Levels shorten the
// interval until level 100, and attempts lengthen it up to the cap of 7.5.
float BossController::SpawnChildTimeFor(int levelNumber, int attempts) {
  float t1 = Clamp01(static_cast<float>(levelNumber) / 100.0f);
  return std::min(5.0f - 3.5f * t1 + 0.5f * static_cast<float>(attempts), 7.5f);
}

// The cast drops the fraction: level 5 gives 1.675, so 1 child; level 50 gives 3.25, so 3; from
// level 100 on it is 5.
int BossController::MaxCountOfBossChildrenFor(int levelNumber) {
  float t1 = Clamp01(static_cast<float>(levelNumber) / 100.0f);
  return static_cast<int>(3.5f * t1 + 1.5f);
}

// Level 50 gives 60 entries of size 1 and 25 of size 2; level 200 gives 20 and 100.
std::pair<int, int> BossController::SizeCountsFor(int levelNumber) {
  float t1 = Clamp01(static_cast<float>(levelNumber) / 100.0f);
  float t2 = Clamp01(static_cast<float>(levelNumber) / 200.0f);
  return {static_cast<int>(100.0f - 80.0f * t1), static_cast<int>(100.0f * t2)};
}

void BossController::InitBoss(const LevelStats& currentLevel, SpawnChildRequest spawnChildRequest) {
  int level = currentLevel.levelNumber();
  const PlayData* play = PlayData::instance();
  int attempts = play ? play->currentLevelAttempts : 0;
  _spawnChildTime = SpawnChildTimeFor(level, attempts);
  _maxCountOfBossChildren = MaxCountOfBossChildrenFor(level);
  auto [small, large] = SizeCountsFor(level);
  _shuffleSizes.emplace();
  if (small > 0) _shuffleSizes->Add(1, small);
  if (large > 0) _shuffleSizes->Add(2, large);
  _spawnChildRequest = std::move(spawnChildRequest);
  _spawnTimer = _firstDelay + 0.5f * _spawnChildTime;
}

void BossController::Start() {
  // Replaces the ordinary enemy's start step.
  if (engine::GameObject* vfx = furyVFX.Get()) vfx->SetActive(false);
  _fury = false;
  int64_t full = value ? value->originalValue : 0;
  _furyValue = static_cast<int64_t>(static_cast<double>(full) * static_cast<double>(furyScale));
}

void BossController::Tick(float dt) {
  EnemyValue* v = value.Get();
  int64_t full = v ? v->originalValue : 0;
  int64_t current = v ? v->currentValue() : 0;
  _spawnTimer -= dt;
  if (_spawnTimer <= 0.0f) {
    size_t alive = aliveEnemies ? aliveEnemies->Items.size() : 0;
    // The boss counts itself.
    if (alive < static_cast<size_t>(_maxCountOfBossChildren) + 1 && _spawnChildRequest && _shuffleSizes &&
        _shuffleSizes->Count() > 0) {
      // A tenth of what the boss has lost: with 1000 full and 400 left, the child gets 60.
      int64_t childValue = (full - current) / 10;
      _spawnChildRequest(static_cast<int>(std::clamp<int64_t>(childValue, 0, std::numeric_limits<int>::max())),
                         _shuffleSizes->GetNext(), _fury, _spawnPositionOffset);
    }
    // Restarts even when no child was released, so a boss at its limit waits a whole interval
    // before the next try.
    _spawnTimer = _spawnChildTime;
  }
  // Tested after the release step, so a child released in this same frame still gets the earlier
  // flag.
  if (!_fury && v && current <= _furyValue) {
    _fury = true;
    StartFury();
  }
}

void BossController::StartFury() {
  if (engine::GameObject* vfx = furyVFX.Get()) vfx->SetActive(true);
  if (AudioController* audio = AudioController::instance()) audio->PlayAudio(_furyAudioClip);
  if (aliveEnemies) {
    // Over a copy: a movement's fury may touch the list.
    auto enemies = aliveEnemies->Items;
    for (const auto& ref : enemies)
      if (EnemyController* e = ref.Get())
        if (EnemyMovement* m = e->movement.Get()) m->StartFury();
  }
  if (BossLaser* laser = GetComponent<BossLaser>()) laser->StartFury();
}

void BossController::RemapRefs(const engine::CloneMap& map) {
  EnemyController::RemapRefs(map);
  map.Remap(furyVFX);
}
