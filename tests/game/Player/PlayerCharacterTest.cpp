/*
 * Checks how the player object loads a character, takes hits, dies and is revived. The fixture
 * puts the player's components on one object over a table of three characters, and the tests drive
 * it mainly through PlayerController: Reload brings in the character named by the profile together
 * with its bullets, StartPlaying opens touch and collision, LifeContinued revives. Two counters
 * fed by the reload and death events show how often those happened, not just that they did.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Database/CharacterDatabase.h"
#include "Player/CharacterCollider.h"
#include "Player/PlayerCharacter.h"
#include "Player/PlayerController.h"
#include "Player/PlayerHealth.h"
#include "Player/PlayerMovement.h"
#include "Player/PlayerShooting.h"
#include "PowerUp/PlayerAbilities.h"
#include "Scenes/CharacterTemplates.h"
#include "Shared/Blink.h"
#include "Tools/ResourceLoader.h"
#include "Tools/ScreenTouchHandler.h"
#include "UserData/CharacterProfile.h"
#include "engine/core/Log.h"
#include "engine/storage/MemoryPrefStore.h"
#include "support/PlayerPhysicsWorld.h"

namespace {

// The bullet template names follow from the id, so id "2" asks for bullet_light_2 and
// bullet_dark_2, the names under which SetUp registers them.
CharacterDefinition Definition(const std::string& id, const std::string& prefab) {
  CharacterDefinition d;
  d.id = id;
  d.name = "c" + id;
  d.template_ = prefab;
  d.lightBulletTemplate = "bullet_light_" + id;
  d.darkBulletTemplate = "bullet_dark_" + id;
  d.bulletPadding = 0.25f;
  return d;
}

/// The player object as the game scene builds it, over a character table of three records.
class PlayerCharacterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CharacterProfile::Load();
    profile = CharacterProfile::instance();
    profile->randomEnabled = false;
    // Characters 1 and 2 get templates; the third table record names one that is not registered,
    // which gives the missing-template test its failure.
    for (int i = 1; i <= 2; ++i) {
      ResourceLoader::RegisterTemplate("character_" + std::to_string(i), CharacterTemplates::Character(i));
      ResourceLoader::RegisterTemplate("bullet_light_" + std::to_string(i), CharacterTemplates::BulletFor(i, true));
      ResourceLoader::RegisterTemplate("bullet_dark_" + std::to_string(i), CharacterTemplates::BulletFor(i, false));
    }
    engine::GameObject* tables = w.engine.CreateObject("Tables");
    tables->AddComponent<CharacterDatabase>(std::vector<CharacterDefinition>{
        Definition("1", "character_1"), Definition("2", "character_2"), Definition("3", "character_missing")});

    player = w.engine.CreateObject("Player");
    touch = player->AddComponent<ScreenTouchHandler>();
    controller = player->AddComponent<PlayerController>();
    character = player->AddComponent<PlayerCharacter>();
    health = player->AddComponent<PlayerHealth>();
    movement = player->AddComponent<PlayerMovement>();
    shooting = player->AddComponent<PlayerShooting>();
    player->AddComponent<PlayerAbilities>();
    controller->Awake();  // pick up the siblings added after it
    character->fallbackCharacterTemplate = CharacterTemplates::FallbackCharacter();
    character->fallbackBulletTemplate = CharacterTemplates::FallbackBullet();
    // Passes the finished load on to the controller, and counts it so that tests can tell a real
    // load from a reload that kept the character.
    character->onReloadFinished.Add([this] {
      ++reloads;
      controller->OnCharacterReloaded();
    });
    health->onDied.Add([this] { ++deaths; });
  }
  // The template registry outlives the fixture, so it is emptied to keep one test's templates from
  // reaching the next.
  void TearDown() override { ResourceLoader::ClearTemplates(); }

  // Members are built in this order and destroyed in reverse, so the memory store is in place
  // before the world is created and until after it is gone.
  std::shared_ptr<engine::MemoryPrefStore> store = std::make_shared<engine::MemoryPrefStore>();
  engine::ScopedPrefStore scopedStore{store};
  player_test::PhysicsWorld w;
  CharacterProfile* profile = nullptr;
  engine::GameObject* player = nullptr;
  ScreenTouchHandler* touch = nullptr;
  PlayerController* controller = nullptr;
  PlayerCharacter* character = nullptr;
  PlayerHealth* health = nullptr;
  PlayerMovement* movement = nullptr;
  PlayerShooting* shooting = nullptr;
  int reloads = 0;
  int deaths = 0;
};

TEST_F(PlayerCharacterTest, ReloadLoadsTheActiveCharacterAndWiresItsParts) {
  profile->activeCharacterId = "2";
  controller->Reload();
  ASSERT_NE(character->character(), nullptr);
  EXPECT_EQ(reloads, 1);
  EXPECT_EQ(w.session.loadedCharacterId, "2");
  EXPECT_EQ(character->character()->transform().parent(), &player->transform());
  ASSERT_NE(character->characterCollider.Get(), nullptr);
  EXPECT_EQ(character->characterCollider->health.Get(), health);
  EXPECT_EQ(shooting->FirePoint(), character->firePoint());
  EXPECT_FLOAT_EQ(shooting->bulletCenterDistance, 0.25f);
  EXPECT_EQ(character->lightBulletTemplate.name(), "bullet_light_2");
  // Waiting for the level: flag set, collider and touch off until the level starts.
  EXPECT_TRUE(character->animator->GetBool("Wait"));
  EXPECT_FALSE(touch->enabled());
  controller->StartPlaying();
  EXPECT_FALSE(character->animator->GetBool("Wait"));
  EXPECT_TRUE(touch->enabled());
  EXPECT_TRUE(character->characterCollider->_collider->enabled());
}

TEST_F(PlayerCharacterTest, ReloadingTheLoadedCharacterKeepsItAndItsBullets) {
  profile->activeCharacterId = "1";
  controller->Reload();
  controller->StartPlaying();
  engine::Ref<engine::GameObject> loaded = character->character();
  // Moved off centre so that the second reload can be seen to put it back to the origin.
  loaded->transform().SetLocalPosition({0.5f, 0.2f, 0.0f});
  engine::Ref<engine::GameObject> bullet = Bullet::GetBullet();
  ASSERT_TRUE(bullet);
  bullet->SetActive(true);

  controller->Reload();
  controller->StartPlaying();
  w.engine.Tick(0.016f);
  EXPECT_EQ(character->character(), loaded.Get());
  EXPECT_EQ(loaded->transform().localPosition(), glm::vec3(0.0f));
  // Still 1: a reload that keeps the loaded character does not raise onReloadFinished again.
  EXPECT_EQ(reloads, 1);
  EXPECT_TRUE(bullet);  // the pool was not rebuilt

  profile->activeCharacterId = "2";
  controller->Reload();
  w.engine.Tick(0.016f);
  EXPECT_FALSE(loaded);
  EXPECT_EQ(reloads, 2);
}

TEST_F(PlayerCharacterTest, AMissingTemplateIsLoggedAndTheFallbackPlays) {
  engine::LogCapture log;
  profile->activeCharacterId = "3";
  controller->Reload();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "character_missing"));
  ASSERT_NE(character->character(), nullptr);
  // The session records the id that was asked for, although the fallback character is the one in
  // play.
  EXPECT_EQ(w.session.loadedCharacterId, "3");
  EXPECT_EQ(reloads, 1);
}

TEST_F(PlayerCharacterTest, NoActiveIdUnlocksTheFirstCharacterAndMakesItActive) {
  profile->activeCharacterId.clear();
  controller->Reload();
  EXPECT_EQ(profile->activeCharacterId, "1");
  EXPECT_TRUE(profile->IsCharacterUnlocked("1"));
  // Looks in the committed store, since a change kept only in memory would be lost with the
  // process.
  EXPECT_NE(store->committed().find(CharacterProfile::kStorageKey), store->committed().end());
  EXPECT_EQ(w.session.loadedCharacterId, "1");
}

TEST_F(PlayerCharacterTest, EnemiesAtZeroOrDuringInvincibilityDoNotHurt) {
  controller->Reload();
  controller->StartPlaying();
  CharacterCollider* collider = character->characterCollider.Get();
  // The enemies stand well away from the player, so the direct HitEnemy calls below are what
  // counts. One effective hit is enough to kill, as hp is 1.
  EnemyController* spent = w.Enemy("spent", {5.0f, 5.0f}, 0);
  EnemyController* live = w.Enemy("live", {-5.0f, 5.0f}, 3);
  w.Steps(1);
  collider->HitEnemy(spent);
  collider->HitEnemy(nullptr);
  EXPECT_EQ(health->hp(), 1);
  collider->invincible = true;
  collider->HitEnemy(live);
  EXPECT_EQ(health->hp(), 1);
  EXPECT_TRUE(health->alive());
  collider->invincible = false;
  collider->HitEnemy(live);
  EXPECT_FALSE(health->alive());
  EXPECT_EQ(deaths, 1);
}

TEST_F(PlayerCharacterTest, TwoEnemiesReachingTheCharacterInOneStepKillItOnce) {
  controller->Reload();
  controller->StartPlaying();
  w.Steps(1);
  // Both land on the character in the same step.
  w.Enemy("a", {-0.2f, 0.6f}, 5);
  w.Enemy("b", {0.2f, 0.6f}, 5);
  w.Steps(2);
  EXPECT_FALSE(health->alive());
  EXPECT_EQ(deaths, 1);
  EXPECT_TRUE(character->animator->GetBool("Dead"));
}

TEST_F(PlayerCharacterTest, AReviveBlinksAndProtectsForThreeSecondsUnlessAShieldRuns) {
  controller->Reload();
  controller->StartPlaying();
  health->Die();
  // The second pass does not call Die again, so it revives a character that is already alive, now
  // with the shield flag set.
  for (bool shield : {false, true}) {
    w.session.shield = shield;
    controller->LifeContinued();
    CharacterCollider* collider = character->characterCollider.Get();
    EXPECT_TRUE(health->alive());
    EXPECT_TRUE(collider->invincible);
    EXPECT_TRUE(character->blink->enabled());
    w.engine.RunFrames(140, 0.02f);  // 2.8 s
    EXPECT_TRUE(collider->invincible);
    // 155 frames make 3.1 s, just past the protection time. The blink ends in both passes, but a
    // running shield keeps the collider invincible.
    w.engine.RunFrames(15, 0.02f);
    EXPECT_FALSE(character->blink->enabled());
    EXPECT_EQ(collider->invincible, shield) << "shield " << shield;
  }
}

}  // namespace
