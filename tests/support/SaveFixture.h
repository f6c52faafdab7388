#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "UserData/UserDataBundle.h"
#include "engine/core/MainThread.h"
#include "support/TestWorld.h"

namespace storage_test {

/// Every save test runs on its own test world: an in-memory store, a fake clock (Monday
/// 2026-01-05 12:00), a fake cloud and a bundle that has not loaded yet.
class SaveTest : public ::testing::Test, public TestWorld {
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
};

/// A save record over `json` with its right check, written as the game writes it.
std::string RecordFor(const std::string& json);

}  // namespace storage_test
