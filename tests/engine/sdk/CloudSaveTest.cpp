/*
 * Checks cloud uploads in three settings: the desktop store that writes files, the fake that tests
 * drive by hand, and no service at all. In the desktop store an upload passes through two stages,
 * a write away from the caller and then a completion queued for the main thread. The tests step
 * through them with WaitIdle and RunPending, in that order. An upload's task is never complete
 * when the call returns, even if it is bound to fail.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/MainThread.h"
#include "engine/sdk/CloudSaveDesktop.h"
#include "engine/sdk/CloudSaveFake.h"
#include "engine/storage/DataFolder.h"
#include "support/TempFolder.h"

namespace {

// Reads the bytes unchanged; a file that can't be opened gives an empty string, so a missing copy
// shows up as a mismatch.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class CloudSaveDesktopTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(engine::DataFolder::SetOverride(folder.path())); }
  void TearDown() override {
    // Runs completions still in the queue before the override goes, so that none is left over for
    // the next test.
    engine::MainThread::RunPending();
    engine::DataFolder::ClearOverride();
  }
  storage_test::TempFolder folder;
  // Declared after the folder and so destroyed before it: the store can still finish its writes
  // while the folder object exists.
  engine::CloudSaveDesktop cloud;
};

TEST_F(CloudSaveDesktopTest, WritesTheCopyAfterTheCallAndCompletesOnTheMainThread) {
  auto task = cloud.Upload("Settings", "{\"soundFxOn\":true}");
  EXPECT_FALSE(task.IsCompleted()) << "never completes inside the call";
  cloud.WaitIdle();
  // WaitIdle waits for the file to be written but doesn't complete the task; that takes
  // RunPending.
  EXPECT_FALSE(task.IsCompleted()) << "completes on the main thread";
  engine::MainThread::RunPending();
  ASSERT_TRUE(task.IsCompletedSuccessfully()) << task.ErrorMessage();
  EXPECT_EQ(ReadFile(folder.path() / "cloud" / "Settings.json"), "{\"soundFxOn\":true}");
  // A second upload replaces the copy whole and leaves no temporary file behind.
  auto again = cloud.Upload("Settings", "{}");
  cloud.WaitIdle();
  engine::MainThread::RunPending();
  EXPECT_TRUE(again.IsCompletedSuccessfully());
  EXPECT_EQ(ReadFile(folder.path() / "cloud" / "Settings.json"), "{}");
  // Counts the folder's entries: one means that only Settings.json is left.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path() / "cloud"),
                          std::filesystem::directory_iterator()),
            1);
}

// The writes are done off the frame loop, in the order asked, each completing once; a store that
// goes finishes what it was asked to write.
TEST_F(CloudSaveDesktopTest, WritesInOrderOffTheFrameLoopAndFinishesThemOnItsWay) {
  std::vector<engine::Task<void>> tasks;
  {
    // The store is destroyed at the end of this block with up to 20 writes outstanding. They share
    // a key, so the file holds n = 19 only if the last one asked for was also the last written.
    // The tasks outlive the store and complete afterwards.
    engine::CloudSaveDesktop leaving;
    for (int i = 0; i < 20; ++i) tasks.push_back(leaving.Upload("PlayData", "{\"n\":" + std::to_string(i) + "}"));
  }
  EXPECT_EQ(ReadFile(folder.path() / "cloud" / "PlayData.json"), "{\"n\":19}");
  engine::MainThread::RunPending();
  for (auto& t : tasks) EXPECT_TRUE(t.IsCompletedSuccessfully()) << t.ErrorMessage();
}

TEST_F(CloudSaveDesktopTest, KeysThatCouldChangeThePathFaultTheTask) {
  for (const char* key : {"", "../escape", "a/b", "a.b", "..", "Play Data", "C:x", "key\n"}) {
    auto task = cloud.Upload(key, "{}");
    EXPECT_FALSE(task.IsCompleted());
    // No WaitIdle is needed here: a refused key has its failure queued by the time the call
    // returns.
    engine::MainThread::RunPending();
    EXPECT_TRUE(task.IsFaulted()) << key;
    EXPECT_NE(task.ErrorMessage().find("invalid key"), std::string::npos);
  }
  EXPECT_FALSE(std::filesystem::exists(folder.path().parent_path() / "escape.json"));
  EXPECT_TRUE(engine::CloudSave::IsValidKey("Data_Version-2"));
}

TEST(CloudSaveTest, FakeRecordsPayloadsAndCompletesOrFailsOnCommand) {
  engine::CloudSaveFake fake;
  auto first = fake.Upload("PlayData", "{\"a\":1}");
  auto second = fake.Upload("Weapons", "{\"b\":2}");
  ASSERT_EQ(fake.uploads().size(), 2u);
  EXPECT_EQ(fake.uploads()[1].key, "Weapons");
  EXPECT_EQ(fake.uploads()[1].text, "{\"b\":2}");
  EXPECT_FALSE(first.IsCompleted());
  // The oldest waiting upload is answered first: this completes "PlayData", the next line fails
  // "Weapons", and the third call returns false because nothing is left.
  EXPECT_TRUE(fake.CompleteNext());
  EXPECT_TRUE(fake.FailNext("offline"));
  EXPECT_FALSE(fake.CompleteNext());
  EXPECT_TRUE(first.IsCompletedSuccessfully());
  EXPECT_TRUE(second.IsFaulted());
  EXPECT_EQ(second.ErrorMessage(), "offline");
  fake.autoComplete = true;
  auto third = fake.Upload("Income", "{}");
  // Completing by itself still goes through the main thread's queue, so callers see the same order
  // of events as with the desktop store.
  EXPECT_FALSE(third.IsCompleted());
  engine::MainThread::RunPending();
  EXPECT_TRUE(third.IsCompletedSuccessfully());
}

TEST(CloudSaveTest, WithoutAServiceUploadsFault) {
  engine::ScopedCloudSave none(nullptr);
  auto task = engine::CloudSave::Current().Upload("PlayData", "{}");
  EXPECT_FALSE(task.IsCompleted());
  engine::MainThread::RunPending();
  EXPECT_TRUE(task.IsFaulted());
  task.Error();
}

}  // namespace
