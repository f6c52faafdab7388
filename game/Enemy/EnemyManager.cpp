#include "Enemy/EnemyManager.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "Collectable/Gem/GemSpawner.h"
#include "Common/SaturatingCast.h"
#include "Database/Gameplay.h"
#include "Enemy/Boss/BossController.h"
#include "Enemy/Boss/BossMovement.h"
#include "Enemy/EnemyController.h"
#include "Enemy/EnemyDieVFX.h"
#include "Enemy/EnemyMovement.h"
#include "Enemy/EnemySkin.h"
#include "Enemy/EnemyUtil.h"
#include "Enemy/EnemyValue.h"
#include "PowerUp/PowerUpItemSpawner.h"
#include "Stats/LevelStats.h"
#include "Stats/SessionStats.h"
#include "Theme/Theme.h"
#include "UserData/CharacterProfile.h"
#include "UserData/PlayData.h"
#include "UserData/WeaponProfile.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody2D.h"

// Takes over just the members listed here; level, bags and counts are not carried across. Nor is
// the hit-zero handle: the destructor removes the listener it names, which would be the
// original's.
EnemyManager::EnemyManager(const EnemyManager& other)
    : engine::Component(other),
      aliveEnemies(other.aliveEnemies),
      minX(other.minX),
      maxX(other.maxX),
      startY(other.startY),
      gemSpawner(other.gemSpawner),
      powerUpSpawner(other.powerUpSpawner),
      _secretBossTemplate(other._secretBossTemplate) {}

// --- lifecycle ---

void EnemyManager::Awake() {
  _enemyLayer = EnemyLayer();
  if (!aliveEnemies) aliveEnemies = std::make_shared<EnemyList>();
  // The list outlives scene loads; a new spawner starts from an empty field.
  aliveEnemies->Items.clear();
}

void EnemyManager::Start() { _gameplay = Gameplay::current(); }

// Covers a manager destroyed without OnDisable; after OnDisable the handle is already empty.
EnemyManager::~EnemyManager() { EnemyValue::onValueHitZero.Remove(_hitZeroListener); }

void EnemyManager::OnEnable() {
  // A weak handle: an engine torn down without disabling its components leaves no dangling listener.
  engine::Ref<EnemyManager> self(this);
  _hitZeroListener = EnemyValue::onValueHitZero.Add(
      [self](engine::GameObject* enemy) {
        if (EnemyManager* m = self.Get()) m->KillEnemy(enemy);
      },
      this);
}

void EnemyManager::OnDisable() {
  EnemyValue::onValueHitZero.Remove(_hitZeroListener);
  _hitZeroListener = {};
}

void EnemyManager::Update() {
  if (_running) Tick(engine::Time::deltaTime());
}

// --- level set-up ---

void EnemyManager::ResetForNewLevel() {
  SessionStats* session = SessionStats::instance();
  _currentLevel = session ? session->currentLevel() : nullptr;
  if (!_gameplay) _gameplay = Gameplay::current();
  _boss.Reset();
  _powerUpContainer.Reset();
  _spawnedEnemiesTotalCount = 0;
  _spawnedSmallEnemiesTotalCount = 0;
  // At zero the first Tick tries to spawn without waiting.
  _spawnTimer = 0.0f;
  _checkPowerUpSpawn = false;
  _bossMissingLogged = false;
  const WeaponProfile* weapons = WeaponProfile::instance();
  // Added in 64 bits, since the sum of two large levels could overflow an int.
  _weaponTotalLevel =
      weapons ? SaturatingCast::Narrow(static_cast<int64_t>(weapons->fireRateLevel) + weapons->firePowerLevel) : 0;
  InitShuffleEnemyInfo();
  if (GemSpawner* gems = gemSpawner.Get()) gems->Reset();
}

void EnemyManager::InitShuffleEnemyInfo() {
  if (!_gameplay) return;
  // Each bag is built once per spawner; its cycles run on across levels.
  if (!_shuffleQueueEnemySize) {
    _shuffleQueueEnemySize.emplace();
    const auto& values = _gameplay->enemySizeValues();
    const auto& counts = _gameplay->enemySizeCounts();
    for (size_t i = 0; i < values.size(); ++i) {
      // A value with no count beside it reads as 0 and is skipped with an error, so lists of
      // unequal length are never indexed past their end.
      int count = i < counts.size() ? counts[i] : 0;
      if (count < 1) {
        engine::Log::Error("Enemy size " + std::to_string(values[i]) + " has no copies in the size bag");
        continue;
      }
      _shuffleQueueEnemySize->Add(values[i], count);
    }
  }
  if (!_shuffleQueueEnemyValueMultipliers) {
    _shuffleQueueEnemyValueMultipliers.emplace();
    const auto& values = _gameplay->enemyValueMultipliers();
    const auto& counts = _gameplay->enemyValueMultiplierCounts();
    for (size_t i = 0; i < values.size(); ++i) {
      int count = i < counts.size() ? counts[i] : 0;
      if (count < 1) {
        engine::Log::Error("Enemy value multiplier " + std::to_string(values[i]) + " has no copies in its bag");
        continue;
      }
      _shuffleQueueEnemyValueMultipliers->Add(values[i], count);
    }
  }
}

// --- each frame ---

bool EnemyManager::IsAlive(const EnemyController* enemy) const {
  // An object marked for destruction can still be reached through its handle until the frame ends,
  // so the mark is tested as well as the pointer.
  return enemy && !enemy->gameObject()->destroyRequested();
}

// Weighs each live enemy by the small ones it contains, so one large body can fill the field like
// several small ones. Bosses, their children and carriers are on the list and count too.
int EnemyManager::CalcSmallestEnemyCount() const {
  int64_t n = 0;
  if (aliveEnemies)
    for (const auto& ref : aliveEnemies->Items)
      if (EnemyController* e = ref.Get()) n += EnemyUtil::CalcContainedEnemiesForSize(e->size);
  return SaturatingCast::Narrow(n);
}

void EnemyManager::Tick(float dt) {
  if (!_currentLevel || !_gameplay) return;
  _spawnTimer -= dt;
  float n = static_cast<float>(CalcSmallestEnemyCount());
  // The upper bound wins over both reasons to spawn. With bounds 3 and 8, a count of 2 spawns at
  // once, 5 waits for the timer and 8 spawns nothing; the timer then runs on below zero, so the
  // next free place is filled without a pause.
  if ((_spawnTimer <= 0.0f || n < _currentLevel->minNumberOfEnemies) && n < _currentLevel->maxNumberOfEnemies) {
    SpawnEnemy();
    // Drawn again even when SpawnEnemy put nothing out, so a failed try waits a full pause unless
    // the field is below its minimum.
    _spawnTimer = engine::Random::Current().Range(_gameplay->minSpawnEnemyTime(), _gameplay->maxSpawnEnemyTime());
  }
  UpdatePowerUpSpawn();
}

void EnemyManager::SpawnEnemy() {
  if (_currentLevel->timeInLevel <= 0.5f) return;
  if (!_currentLevel->IsBossLevel()) {
    SpawnNormalEnemy();
  } else if (!IsAlive(_boss.Get())) {
    // Reached again on later ticks while no boss lives, so a failed boss spawn is retried.
    SpawnBoss();
  }
}

// Gathers the inputs of the size and value calculations, which then work on this snapshot and read
// no members.
EnemyManager::SpawnState EnemyManager::CurrentSpawnState() const {
  SpawnState s;
  s.spawnedCount = _spawnedEnemiesTotalCount;
  s.spawnedUnits = _spawnedSmallEnemiesTotalCount;
  s.neededUnits = _currentLevel->smallEnemiesNeededCount;
  s.weaponTotalLevel = _weaponTotalLevel;
  s.levelNumber = _currentLevel->levelNumber();
  s.scoreInLevel = _currentLevel->scoreInLevel;
  s.timeInLevel = _currentLevel->timeInLevel;
  s.firePower = _currentLevel->firePower;
  s.maxEnemyValue = _currentLevel->maxEnemyValue;
  return s;
}

void EnemyManager::SpawnNormalEnemy() {
  // Measured in units already spawned, not killed: once the quota is out, the level waits for the
  // player to clear what is left.
  if (_spawnedSmallEnemiesTotalCount >= _currentLevel->smallEnemiesNeededCount) return;
  int size = CalcNextEnemySize();
  // No free slot: the size draw is spent and nothing spawns.
  if (!_enemyLayer.HasEmptyDepth(size)) return;
  int u = EnemyUtil::CalcContainedEnemiesForSize(size);
  int64_t value = CalculateNextEnemyValue(u);
  engine::Template skin = RandomEnemySkin();
  glm::vec3 pos = RandomSpawnPosition();
  EnemyController* enemy = SpawnEnemy(value, size, pos, skin);
  if (!enemy) return;
  _enemyLayer.InsertEnemy(enemy->gameObject(), size);
  // Asks UpdatePowerUpSpawn for one carrier roll, so the chance is taken per normal enemy and not
  // per frame.
  _checkPowerUpSpawn = true;
  _spawnedEnemiesTotalCount += 1;
  _spawnedSmallEnemiesTotalCount += u;
}

int EnemyManager::CalcNextEnemySize(const SpawnState& state, int drawn) {
  // The level's first enemy is size 2 whatever was drawn. The size then shrinks until its contents
  // fit the units still needed; size 1 is the floor and is not tested.
  int n = state.spawnedCount == 0 ? 2 : drawn;
  int64_t left = static_cast<int64_t>(state.neededUnits) - state.spawnedUnits;
  while (n > 1 && EnemyUtil::CalcContainedEnemiesForSize(n) > left) n -= 1;
  return std::max(n, 1);
}

int EnemyManager::CalcNextEnemySize() {
  SpawnState state = CurrentSpawnState();
  int drawn = 1;
  // The first spawn ignores the draw, so none is taken and the bag keeps its cycle.
  if (state.spawnedCount != 0) {
    if (_shuffleQueueEnemySize && _shuffleQueueEnemySize->Count() > 0) {
      drawn = _shuffleQueueEnemySize->GetNext();
    } else {
      engine::Log::Error("The enemy size bag is empty");
    }
  }
  return CalcNextEnemySize(state, drawn);
}

// Draws a value from the level number up to a bound that grows with fire power. Take level 5,
// score 1950, 20 weapon levels, fire power 2 and m 0.5: d is 2000. Spawn count 4 gives e = 1000
// and a bound of 2 * 1000 * 0.88 = 1760, so 5 to 1759. Count 3, a multiple of three, gives e =
// 0.09 * 500 = 45 and a bound of 79, so 5 to 78: each third spawn is a weak one.
int64_t EnemyManager::CalculateNextEnemyValue(const SpawnState& in, int u, float m, engine::Random& random) {
  using SC = SaturatingCast;
  const int k = in.spawnedCount;
  const int L = in.levelNumber;
  // Rises from 0.1 at the first spawn to 1 from the sixth on, so 20 weapon levels weigh as 2 at
  // first and as 20 later.
  float f = 0.1f + 0.9f * std::clamp(static_cast<float>(k) / 5.0f, 0.0f, 1.0f);
  int c = SC::ToInt(f * static_cast<float>(in.weaponTotalLevel));
  if (c < 3) c = 2;
  int64_t d = SC::Add(in.scoreInLevel, SC::Mul(10, L));
  int e;
  if (k % 3 != 0) {
    e = SC::ToInt(m * static_cast<float>(d));
  } else {
    e = SC::ToInt(std::min(m, 0.09f) * static_cast<float>(std::max<int64_t>(d / 4, static_cast<int64_t>(c) + 1)));
  }
  int64_t v;
  if (in.timeInLevel > 1.0f) {
    int hi = SC::ToInt(in.firePower * static_cast<float>(std::max(e, c)) * 0.88f);
    // Range leaves out its upper end, so the bound must lie above L; L + 1 leaves L as the one
    // possible draw. At the largest int there is no room to add 1.
    if (hi <= L) hi = L == std::numeric_limits<int>::max() ? L : L + 1;
    int g = random.Range(L, hi);
    // Values above the cap are drawn again, ten draws in all; the tenth stands.
    for (int draws = 1; draws < 10 && g > in.maxEnemyValue; ++draws) g = random.Range(L, hi);
    // Limits a tenth draw that is still too high: with a cap of 100, 350 becomes 200 while 150
    // stands. Doubled in 64 bits, so a large cap cannot overflow.
    v = std::min<int64_t>(g, 2 * static_cast<int64_t>(in.maxEnemyValue));
  } else {
    v = L;
  }
  // With 10 units needed, 8 spawned and u = 2, the quota is reached and a draw of 40 comes out as
  // 10.
  if (static_cast<int64_t>(in.spawnedUnits) + u < in.neededUnits) return v;
  // The spawn that reaches the quota is a quarter of its draw.
  return std::max<int64_t>(v / 4, 1);
}

int64_t EnemyManager::CalculateNextEnemyValue(int smallEnemyCount) {
  // With an empty bag the multiplier stays 0, so e is 0 and the weapon part c alone sets the
  // bound.
  float m = 0.0f;
  if (_shuffleQueueEnemyValueMultipliers && _shuffleQueueEnemyValueMultipliers->Count() > 0) {
    m = _shuffleQueueEnemyValueMultipliers->GetNext();
  } else {
    engine::Log::Error("The enemy value multiplier bag is empty");
  }
  return CalculateNextEnemyValue(CurrentSpawnState(), smallEnemyCount, m, engine::Random::Current());
}

engine::Template EnemyManager::RandomEnemySkin() const {
  Theme* theme = Theme::current();
  if (!theme || theme->enemySkins().empty()) return {};
  const auto& skins = theme->enemySkins();
  return skins[static_cast<size_t>(engine::Random::Current().Range(0, static_cast<int>(skins.size())))];
}

glm::vec3 EnemyManager::RandomSpawnPosition() const {
  int lo = SaturatingCast::ToInt(minX);
  int hi = SaturatingCast::ToInt(maxX);
  // The added 1 makes maxX reachable: -2 and 2 give the five whole positions -2 to 2. The z of 0
  // is replaced when the enemy gets a depth slot.
  int x = engine::Random::Current().Range(lo, hi == std::numeric_limits<int>::max() ? hi : hi + 1);
  return {static_cast<float>(x), startY, 0.0f};
}

// Shared by normal enemies, splits, boss children and carriers. It puts the enemy on the live list
// but claims no depth slot; callers that want one insert it themselves, and all of them must
// expect nullptr.
EnemyController* EnemyManager::SpawnEnemy(int64_t value, int size, glm::vec3 pos, const engine::Template& skin) {
  Theme* theme = Theme::current();
  if (!theme || !theme->enemyTemplate()) {
    // The spawner asks every frame; one line says it.
    if (!_themeMissingLogged) engine::Log::Error("No theme with an enemy template to spawn from");
    _themeMissingLogged = true;
    return nullptr;
  }
  // Cleared once a theme is found, so losing it again is logged again.
  _themeMissingLogged = false;
  engine::GameObject* body = theme->enemyTemplate().Instantiate(pos, glm::quat(1, 0, 0, 0));
  EnemyController* enemy = body ? body->GetComponent<EnemyController>() : nullptr;
  if (!enemy) {
    engine::Log::Error("The enemy template has no EnemyController");
    if (body) engine::Destroy(body);
    return nullptr;
  }
  // Set right after creation, because EnemyCollider::Start derives its hit size from it.
  enemy->ApplySize(size);
  if (EnemyValue* v = enemy->value.Get()) v->originalValue = std::max<int64_t>(value, 1);
  if (EnemySkin* s = enemy->skin.Get()) {
    s->Init(skin, false);
    if (skin) body->SetName(skin.name());
  }
  if (EnemyMovement* m = enemy->movement.Get()) m->InitSpeed(_currentLevel ? _currentLevel->GetEnemySpeed(size) : 0.5f);
  aliveEnemies->Add(engine::Ref<EnemyController>(enemy));
  return enemy;
}

// --- bosses ---

int EnemyManager::CalculateBossValue(float firePower, float bulletsPerSecond, int levelNumber) {
  // Runs from 15 at level 0 to 45 at level 150 and above. At level 75 the factor is 30, so fire
  // power 2 with 5 bullets per second gives 300.
  float factor = 15.0f + 30.0f * std::clamp(static_cast<float>(levelNumber) / 150.0f, 0.0f, 1.0f);
  // At least 1, as for every enemy: a boss of 0 could never be brought down to win the level.
  return std::max(1, SaturatingCast::ToInt(firePower * bulletsPerSecond * factor));
}

int EnemyManager::CalculateBossValue() {
  int hp = CalculateBossValue(_currentLevel->firePower, _currentLevel->bulletsPerSecond, _currentLevel->levelNumber());
  _currentLevel->InitBossHitPoints(hp);
  // Reads the level's figure back instead of returning hp, so the boss starts from the same number
  // the level holds.
  return _currentLevel->bossHitPoints();
}

void EnemyManager::SpawnBoss() {
  Theme* theme = Theme::current();
  engine::Template prefab = theme ? theme->bossTemplate() : engine::Template();
  const CharacterProfile* characters = CharacterProfile::instance();
  if (characters && characters->activeCharacterId == "12") {
    if (_secretBossTemplate) {
      prefab = _secretBossTemplate;
    } else if (!_bossMissingLogged) {
      // Without the secret boss the level could never be won: the theme's boss stands in.
      engine::Log::Warning("No secret boss template; the theme's boss is used");
    }
  }
  engine::GameObject* body = prefab ? prefab.Instantiate() : nullptr;
  EnemyController* boss = body ? body->GetComponent<EnemyController>() : nullptr;
  if (!boss) {
    // Once per level: the spawner tries again on every attempt.
    if (!_bossMissingLogged) engine::Log::Error("No boss template to spawn from");
    _bossMissingLogged = true;
    if (body) engine::Destroy(body);
    return;
  }
  // A boss template whose controller is a plain EnemyController still spawns, but gets no way to
  // make children.
  if (auto* controller = dynamic_cast<BossController*>(boss)) {
    if (!controller->aliveEnemies) controller->aliveEnemies = aliveEnemies;
    // A weak handle: a boss that outlives this manager calls into nothing instead of a dead
    // object.
    engine::Ref<EnemyManager> self(this);
    controller->InitBoss(*_currentLevel, [self](int value, int size, bool fury, glm::vec3 offset) {
      if (EnemyManager* m = self.Get()) m->SpawnBossChild(value, size, fury, offset);
    });
  }
  // Size 1 makes the boss's death a last one in KillEnemy: it does not split, and it can end the
  // level.
  boss->ApplySize(1);
  if (EnemyValue* v = boss->value.Get()) {
    v->originalValue = CalculateBossValue();
    // The listener holds the level the boss was spawned for, so its reports do not move to another
    // level when _currentLevel changes. The handle is kept so that EndLevelIfCleared can detach
    // it.
    LevelStats* level = _currentLevel;
    _bossValueListener = v->onValueChanged.Add([level](int64_t value) { level->OnBossValueChanged(value); }, this);
  }
  _boss.Reset(boss);
  aliveEnemies->Add(engine::Ref<EnemyController>(boss));
}

void EnemyManager::SpawnBossChild(int value, int size, bool fury, glm::vec3 positionOffset) {
  EnemyController* boss = _boss.Get();
  if (!IsAlive(boss)) return;
  // Only a warning: the child is spawned all the same, and without a slot it keeps the depth given
  // by the boss's position and the offset.
  if (!_enemyLayer.HasEmptyDepth(size)) engine::Log::Warning("depth list is full, " + std::to_string(size));
  glm::vec3 pos = boss->transform().position() + positionOffset;
  EnemyController* child = SpawnEnemy(std::max(value, 1), size, pos, RandomEnemySkin());
  if (!child) return;
  // Keeps the child out of the kill quota, which has no part in winning a boss level.
  child->isNormal = false;
  _enemyLayer.InsertEnemy(child->gameObject(), size);
  glm::vec3 direction(0.0f);
  // The direction stays zero when the boss moves by something other than BossMovement.
  if (auto* path = dynamic_cast<BossMovement*>(boss->movement.Get())) direction = path->MoveDirection();
  if (EnemyMovement* m = child->movement.Get()) m->InitForBossLevel(direction, fury);
}

// --- carriers ---

int64_t EnemyManager::CalculatePowerUpContainerValue(float bulletsPerSecond, float firePower) {
  // Never below 5: 3 bullets per second at fire power 4 give 24, while weak weapons end up at 5.
  return std::max<int64_t>(SaturatingCast::ToInt(bulletsPerSecond * firePower * 2.0f), 5);
}

void EnemyManager::UpdatePowerUpSpawn() {
  if (!_checkPowerUpSpawn) return;
  _checkPowerUpSpawn = false;
  // The request is already cleared, so a roll refused here is lost and not put off.
  if (_currentLevel->IsBossLevel() || _currentLevel->levelNumber() < 3 || IsAlive(_powerUpContainer.Get())) return;
  const PlayData* play = PlayData::instance();
  int attempts = play ? play->currentLevelAttempts : 0;
  // Percent, growing with the attempts at this level: 12 on none, 15 on three, 20 from eight on.
  // Added in 64 bits so that a huge count cannot wrap.
  int chance = static_cast<int>(std::min<int64_t>(static_cast<int64_t>(attempts) + 12, 20));
  if (engine::Random::Current().Range(0, 100) < chance &&
      _spawnedSmallEnemiesTotalCount < _currentLevel->smallEnemiesNeededCount)
    SpawnPowerUpContainer();
}

void EnemyManager::SpawnPowerUpContainer() {
  Theme* theme = Theme::current();
  if (!theme) return;
  int64_t value = CalculatePowerUpContainerValue(_currentLevel->bulletsPerSecond, _currentLevel->firePower);
  EnemyController* carrier = SpawnEnemy(value, 1, RandomSpawnPosition(), theme->powerUpContainerSkin());
  if (!carrier) return;
  // A carrier does not count towards the quota and takes no depth slot; the handle below is how
  // its death is recognised and how a second carrier is held back.
  carrier->isNormal = false;
  _powerUpContainer.Reset(carrier);
}

// --- deaths ---

void EnemyManager::KillEnemy(engine::GameObject* object) {
  // Leaving the list comes first and acts as the guard: a second call for the same enemy finds
  // nothing there and stops, so splits, kills and rewards happen once.
  std::optional<EnemyDeath> death = TakeFromLiveList(object);
  if (!death) return;
  SplitIntoTwo(*death);
  CountKill(*death);
  DropGems(*death);
  // May raise onAllEnemiesKilled: the level-passed sequence runs here, inside this hit, and the
  // steps below still follow it.
  EndLevelIfCleared(*death);
  ReleasePowerUp(*death);
  PlayDieVFX(death->position);
  // Comes last because the steps above still read the enemy's components through the death record.
  engine::Destroy(object);
}

std::optional<EnemyManager::EnemyDeath> EnemyManager::TakeFromLiveList(engine::GameObject* object) {
  if (!object) return std::nullopt;
  EnemyController* enemy = object->GetComponent<EnemyController>();
  if (!enemy) {
    engine::Log::Error("Failed to get the enemy controller! " + object->name());
    return std::nullopt;
  }
  auto& items = aliveEnemies->Items;
  auto it = std::find(items.begin(), items.end(), engine::Ref<EnemyController>(enemy));
  if (it == items.end()) {
    // Also an enemy that a level-end clean-up took off the list earlier in this frame.
    engine::Log::Error("Enemy not found in alive enemy list! " + object->name());
    return std::nullopt;
  }
  items.erase(it);
  EnemyDeath death;
  death.object = object;
  death.enemy = enemy;
  death.position = object->transform().position();
  // Both roles are noted now, so the later steps do not depend on handles that may be reset in
  // between.
  death.isBoss = _boss.Get() == enemy;
  death.isCarrier = _powerUpContainer.Get() == enemy;
  // Size 1 is the end of the chain. Larger enemies split, and they bring neither kills nor gems
  // themselves.
  death.isLast = enemy->size <= 1;
  return death;
}

void EnemyManager::SplitIntoTwo(const EnemyDeath& death) {
  // A size 3 enemy becomes two of size 2 and in the end four of size 1, and those four are what
  // CountKill sees.
  if (!death.isLast) Split(death.object, *death.enemy, death.enemy->size);
}

void EnemyManager::CountKill(const EnemyDeath& death) {
  if (!death.isLast) return;
  LevelStats* level = _currentLevel;
  if (death.enemy->isNormal && level) level->SetSmallEnemiesKilledCount(level->smallEnemiesKilledCount() + 1);
  // The lifetime totals differ from the quota: boss children count as enemies killed here, while
  // carriers count nowhere.
  if (PlayData* play = PlayData::instance()) {
    if (death.isBoss) {
      SaturatingCast::Increment(play->bossKilledTotal);
    } else if (!death.isCarrier) {
      SaturatingCast::Increment(play->enemyKilledTotal);
    }
  }
}

void EnemyManager::DropGems(const EnemyDeath& death) {
  if (!death.isLast) return;
  const Gameplay* gameplay = _gameplay ? _gameplay : Gameplay::current();
  GemSpawner* gems = gemSpawner.Get();
  if (!gems || !gameplay || !gameplay->gemsEnabled()) return;
  if (death.isBoss) {
    gems->SpawnPowerUpGems(death.position, false);
  } else if (!death.isCarrier) {
    gems->TrySpawnGems(death.position);
  }
}

void EnemyManager::EndLevelIfCleared(const EnemyDeath& death) {
  LevelStats* level = _currentLevel;
  if (!death.isLast || !level) return;
  if (level->IsBossLevel()) {
    if (!death.isBoss) return;
    // The boss object lives until KillEnemy destroys it, so its value is detached from the level
    // before the level-end handlers run.
    if (EnemyValue* v = death.enemy->value.Get()) v->onValueChanged.Remove(_bossValueListener);
    // The boss has already left the list, so this takes its children alone; its own effect follows
    // in KillEnemy.
    CleanUpBossChildren();
    onAllEnemiesKilled.Raise();
    return;
  }
  // Needs both the kill count and a field without normal enemies, so a level whose splits go past
  // the quota still waits for the last one.
  if (level->smallEnemiesKilledCount() < level->smallEnemiesNeededCount) return;
  for (const auto& ref : aliveEnemies->Items)
    if (EnemyController* e = ref.Get(); e && e->isNormal) return;
  // A carrier still alive goes with the rest, without its power-up.
  CleanUpEnemies();
  // Raised after the clean-up, so handlers find the live list empty.
  onAllEnemiesKilled.Raise();
}

void EnemyManager::ReleasePowerUp(const EnemyDeath& death) {
  if (!death.isCarrier) return;
  if (PowerUpItemSpawner* spawner = powerUpSpawner.Get()) spawner->TrySpawnPowerUp(death.position);
  _powerUpContainer.Reset();
}

void EnemyManager::Split(engine::GameObject* parent, EnemyController& enemy, int size) {
  glm::vec3 pos = parent->transform().position();
  glm::vec2 velocity(0.0f);
  if (auto* body = parent->GetComponent<engine::Rigidbody2D>()) velocity = body->velocity();
  // The walls, not the spawn line: a designer's narrower spawn line does not squeeze the splits.
  float x1 = std::max(pos.x - 0.5f, kPlayAreaMinX);
  float x2 = std::min(pos.x + 0.5f, kPlayAreaMaxX);
  int64_t original = enemy.value ? enemy.value->originalValue : 1;
  // Half of the starting value, since the current one has reached zero: 9 gives two of 4, and 1
  // gives two of 1.
  int64_t childValue = std::max<int64_t>(original / 2, 1);
  engine::Template skin = enemy.skin ? enemy.skin->skinTemplate : engine::Template();
  // Passed down, so the pieces of an enemy outside the quota stay outside it.
  bool normal = enemy.isNormal;
  SplitOneAndNegativeVelocityZ(childValue, size - 1, {x1, pos.y, pos.z}, skin, 15.0f, velocity, normal);
  SplitOneAndNegativeVelocityZ(childValue, size - 1, {x2, pos.y, pos.z}, skin, -15.0f, velocity, normal);
}

void EnemyManager::SplitOneAndNegativeVelocityZ(int64_t value, int size, glm::vec3 pos, const engine::Template& skin,
                                                float angle, glm::vec2 velocity, bool isNormal) {
  // A full layer does not stop a split as it stops a normal spawn. The parent's units were all
  // counted when it spawned, so a dropped half would leave the quota out of reach.
  if (!_enemyLayer.HasEmptyDepth(size)) engine::Log::Warning("depth list is full, " + std::to_string(size));
  EnemyController* child = SpawnEnemy(value, size, pos, skin);
  if (!child) return;
  child->isNormal = isNormal;
  _enemyLayer.InsertEnemy(child->gameObject(), size);
  if (EnemyMovement* m = child->movement.Get()) m->InitForSplit(angle, velocity);
}

void EnemyManager::PlayDieVFX(glm::vec3 position) {
  engine::GameObject* effect = EnemyDieVFX::GetDieVFX();
  if (!effect) return;
  // Moved before it is switched on, so it does not show at the place of its last use.
  effect->transform().SetPosition(position);
  effect->SetActive(true);
}

// Takes enemies away without KillEnemy: no splits, kills, gems or effects. The swap empties the
// list first, so a late hit on one of them is turned away by TakeFromLiveList.
void EnemyManager::CleanUpEnemies() {
  if (!aliveEnemies) return;
  // Over a copy: destroying can run handlers that look at the list.
  std::vector<engine::Ref<EnemyController>> enemies;
  enemies.swap(aliveEnemies->Items);
  for (const auto& ref : enemies)
    if (EnemyController* e = ref.Get()) engine::Destroy(e->gameObject());
}

// Same removal as CleanUpEnemies, with a death effect for each child, since the player sees them
// fall with the boss.
void EnemyManager::CleanUpBossChildren() {
  if (!aliveEnemies) return;
  std::vector<engine::Ref<EnemyController>> enemies;
  enemies.swap(aliveEnemies->Items);
  for (const auto& ref : enemies) {
    if (EnemyController* e = ref.Get()) {
      PlayDieVFX(e->transform().position());
      engine::Destroy(e->gameObject());
    }
  }
}

// Clears the field without raising onAllEnemiesKilled, so it does not pass the level; gems and
// power-ups go as well.
void EnemyManager::CleanUp() {
  CleanUpEnemies();
  if (GemSpawner* gems = gemSpawner.Get()) gems->CleanUp();
  if (PowerUpItemSpawner* spawner = powerUpSpawner.Get()) spawner->CleanUp();
}
