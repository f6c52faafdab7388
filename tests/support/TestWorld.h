#pragma once
#include <cstdint>
#include <memory>

#include "UserData/UserDataBundle.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/sdk/CloudSaveFake.h"
#include "engine/storage/MemoryPrefStore.h"

/// The process-wide objects every game test and benchmark stands on, installed for the world's
/// lifetime: a fresh in-memory save store, a cloud that answers only when told, a fixed clock
/// (Monday 2026-01-05 12:00), a seeded random source, a profile bundle that has not loaded yet
/// and a log kept off stderr (tests read it through a sink). Declare it before the engine, so
/// that the engine goes first and its last saves still land in this store.
class TestWorld {
 public:
  explicit TestWorld(uint64_t seed = 1234) : random(seed) {
    engine::Log::SetStderrEnabled(false);
    engine::Random::SetCurrent(&random);
    UserDataBundle::instance().ResetForTests();
  }
  ~TestWorld() {
    UserDataBundle::instance().ResetForTests();
    engine::Random::SetCurrent(nullptr);
    engine::Log::SetStderrEnabled(true);
  }
  TestWorld(const TestWorld&) = delete;
  TestWorld& operator=(const TestWorld&) = delete;

  std::shared_ptr<engine::MemoryPrefStore> store = std::make_shared<engine::MemoryPrefStore>();
  std::shared_ptr<engine::CloudSaveFake> cloud = std::make_shared<engine::CloudSaveFake>();
  engine::FakeClock clock{engine::DateTime::FromCivil(2026, 1, 5, 12)};
  engine::Random random;

 private:
  engine::ScopedPrefStore _scopedStore{store};
  engine::ScopedCloudSave _scopedCloud{cloud};
  engine::ScopedClock _scopedClock{&clock};
};
