/*
 * Plays a level until an enemy carrying a power-up appears, kills it, and checks that the pickup
 * lies where the carrier died and disappears with the manager's clean-up. The spawner must have
 * its template before it is activated and be handed to the manager before the level starts.
 */
#include <gtest/gtest.h>

#include "PowerUp/PowerUp.h"
#include "PowerUp/PowerUpItemSpawner.h"
#include "Stats/SessionStats.h"
#include "UserData/PlayData.h"
#include "support/EnemyTestWorld.h"

namespace {

// The smallest concrete pickup: it reports the Gems kind and has no effect to end, so the test
// depends on release and removal alone.
class GemsPickup : public PowerUp {
 public:
  ENGINE_CLONEABLE(GemsPickup)
  PowerUpType GetPowerUpType() const override { return PowerUpType::Gems; }
  void EndEffect(engine::GameObject*) override {}
};

// Advances the session once per engine frame while a level is running.
class Ticker : public engine::Component {
 public:
  void Update() override {
    if (SessionStats* s = SessionStats::instance(); s && s->IsLevelOngoing()) s->Tick();
  }
};

TEST(CarrierReleaseTest, ADestroyedCarrierReleasesAPickupWhereItDiedAndTheCleanUpRemovesIt) {
  EnemyTestWorld w;
  w.engine.CreateObject("Ticker")->AddComponent<Ticker>();
  engine::GameObject* spawnerObject = w.engine.CreateObject("PowerUpSpawner");
  spawnerObject->SetActive(false);
  auto* spawner = spawnerObject->AddComponent<PowerUpItemSpawner>();
  spawner->powerUpTemplates.emplace_back(w.engine.CreateAsset("GemsPickup")->AddComponent<GemsPickup>());
  spawnerObject->SetActive(true);
  w.manager->powerUpSpawner = spawner;
  w.StartLevel(3);
  w.manager->Resume();
  PlayData::instance()->currentLevelAttempts = 8;
  // The other four kinds run, so only gems can be released.
  SessionStats* session = SessionStats::instance();
  ASSERT_NE(session, nullptr);
  session->brother = session->fist = session->timeSlow = session->shield = true;

  EnemyController* carrier = nullptr;
  // Killing the other normal enemies in every frame keeps the field clear while waiting for a
  // carrier. The frame limit turns a carrier that never comes into a failed assertion instead of
  // an endless loop.
  for (int frame = 0; frame < 20000 && !carrier; ++frame) {
    w.Frames(1);
    if (EnemyController* c = w.manager->powerUpContainer(); c && c->value->currentValue() > 0) carrier = c;
    for (EnemyController* e : w.Alive())
      if (e->isNormal && e->value->currentValue() > 0 && e != carrier) e->value->OnHit(1 << 30);
  }
  ASSERT_NE(carrier, nullptr);
  // The position is copied before the fatal hit, because the carrier cannot be relied on
  // afterwards.
  const glm::vec3 where = carrier->transform().position();
  carrier->value->OnHit(1 << 30);
  // No frame has run since the hit, so the release happens inside OnHit itself.
  ASSERT_EQ(spawner->spawnedItems().size(), 1u);
  engine::GameObject* pickup = spawner->spawnedItems()[0].Get();
  EXPECT_NEAR(pickup->transform().position().x, where.x, 1e-4f);
  EXPECT_NEAR(pickup->transform().position().y, where.y, 1e-4f);

  engine::Ref<engine::GameObject> ref(pickup);
  w.manager->CleanUp();
  EXPECT_TRUE(spawner->spawnedItems().empty());
  // The list is empty as soon as CleanUp returns, but the object itself is checked only after a
  // frame has run.
  w.Frames(1);
  EXPECT_FALSE(ref);
}

}  // namespace
