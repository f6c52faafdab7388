#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "UserData/UserDataBundle.h"
#include "engine/core/Clock.h"
#include "engine/core/MainThread.h"
#include "engine/sdk/CloudSaveFake.h"
#include "engine/storage/MemoryPrefStore.h"

namespace storage_test {

/// Every save test runs on its own in-memory store, a fake clock (Monday 2026-01-05 12:00), a
/// fake cloud and a bundle that has not loaded yet.
class SaveTest : public ::testing::Test {
 protected:
  void SetUp() override { UserDataBundle::instance().ResetForTests(); }
  void TearDown() override {
    engine::MainThread::RunPending();
    UserDataBundle::instance().ResetForTests();
  }

  /// The committed (flushed) string under `key`, or "<none>".
  std::string Stored(const std::string& key) const {
    auto it = store->committed().find(key);
    if (it == store->committed().end()) return "<none>";
    if (auto* text = std::get_if<std::string>(&it->second)) return *text;
    return "<integer>";
  }

  std::shared_ptr<engine::MemoryPrefStore> store = std::make_shared<engine::MemoryPrefStore>();
  engine::ScopedPrefStore scopedStore{store};
  engine::FakeClock clock{engine::DateTime::FromCivil(2026, 1, 5, 12)};
  engine::ScopedClock scopedClock{&clock};
  std::shared_ptr<engine::CloudSaveFake> cloud = std::make_shared<engine::CloudSaveFake>();
  engine::ScopedCloudSave scopedCloud{cloud};
};

/// A save record over `json` with its right check, written as the game writes it.
std::string RecordFor(const std::string& json);

}  // namespace storage_test
