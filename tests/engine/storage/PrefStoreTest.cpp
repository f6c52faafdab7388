#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/sdk/CloudSave.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/DefaultStores.h"
#include "engine/storage/FolderLock.h"
#include "engine/storage/MemoryPrefStore.h"
#include "engine/storage/SqlitePrefStore.h"
#include "support/TempFolder.h"

using engine::MemoryPrefStore;
using engine::PrefStore;
using engine::SqlitePrefStore;
using storage_test::TempFolder;

namespace {

// Uses EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value. A
// failed open is recorded with the store's message, and the caller then gets the null pointer.
std::shared_ptr<SqlitePrefStore> OpenOrFail(const std::string& path) {
  std::string error;
  auto store = SqlitePrefStore::Open(path, error);
  EXPECT_TRUE(store) << error;
  return store;
}

// The same behaviour is asked of both backends: run each case on both.
struct Backend {
  const char* name;
  // Receives the test's own folder so that a backend with a file can put it there; the memory
  // backend ignores it.
  std::function<std::shared_ptr<PrefStore>(const TempFolder&)> make;
};

class PrefStoreBackendTest : public ::testing::TestWithParam<Backend> {};

TEST_P(PrefStoreBackendTest, RoundTripsTextIntegersHasKeyAndDelete) {
  TempFolder folder;
  auto store = GetParam().make(folder);
  ASSERT_TRUE(store);
  // Doubles near this size are 128 apart, so an odd number like this one would not survive a trip
  // through a double.
  const int64_t ticks = 639'030'528'000'000'123LL;  // a date stamp near 6.4e17, exact to the unit
  store->SetString("text", "héllo \"world\"\n");
  store->SetString("empty", "");
  store->SetInt("ticks", ticks);
  store->SetInt("negative", INT64_MIN);
  for (int pass = 0; pass < 2; ++pass) {  // before and after the flush
    EXPECT_EQ(store->GetString("text"), "héllo \"world\"\n");
    EXPECT_EQ(store->GetString("empty"), "");
    EXPECT_TRUE(store->HasKey("empty"));
    EXPECT_EQ(store->GetInt("ticks"), ticks);
    EXPECT_EQ(store->GetInt("negative"), INT64_MIN);
    EXPECT_FALSE(store->GetInt("text").has_value()) << "a text key is no integer";
    EXPECT_FALSE(store->GetString("ticks").has_value()) << "an integer key is no text";
    EXPECT_FALSE(store->HasKey("missing"));
    EXPECT_EQ(store->GetInt("missing", 7), 7);
    // The second pass flushes with nothing pending, which has to succeed too.
    ASSERT_TRUE(store->Flush());
  }
  store->DeleteKey("text");
  // Deleting an absent key is allowed and must not make the next flush fail.
  store->DeleteKey("never-there");
  EXPECT_FALSE(store->HasKey("text"));
  ASSERT_TRUE(store->Flush());
  EXPECT_FALSE(store->HasKey("text"));
  store->SetInt("text", 5);  // a key may change its type
  EXPECT_EQ(store->GetInt("text"), 5);
  // The integer written above has not been flushed yet, so it still counts as pending.
  EXPECT_TRUE(store->HasPendingWrites());
}

// The last argument names each instance after its backend, so a failure says Memory or Sqlite
// instead of an index. gtest accepts only letters, digits and underscores in these names.
INSTANTIATE_TEST_SUITE_P(
    Backends, PrefStoreBackendTest,
    ::testing::Values(Backend{"Memory", [](const TempFolder&) { return std::make_shared<MemoryPrefStore>(); }},
                      Backend{"Sqlite",
                              [](const TempFolder& f) -> std::shared_ptr<PrefStore> {
                                return OpenOrFail(f.File("prefs.db"));
                              }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SqlitePrefStoreTest, FlushedWritesSurviveReopenAndUnflushedOnesAreLost) {
  TempFolder folder;
  const std::string path = folder.File("prefs.db");
  {
    auto store = OpenOrFail(path);
    store->SetString("kept", "one");
    store->SetInt("version", 1);
    ASSERT_TRUE(store->Flush());
    // These three changes are still pending when the store goes out of scope. Its destruction
    // drops them instead of flushing, so the reopened file has the old text, version 1 and no
    // "lost" key.
    store->SetString("kept", "changed but never flushed");
    store->SetString("lost", "never flushed");
    store->DeleteKey("version");
  }
  auto store = OpenOrFail(path);
  EXPECT_EQ(store->GetString("kept"), "one");
  EXPECT_EQ(store->GetInt("version"), 1);
  EXPECT_FALSE(store->HasKey("lost"));
}

TEST(SqlitePrefStoreTest, ColumnTypesAreTextAndIntegerForAnySqliteTool) {
  if (!storage_test::HaveSqliteTool()) GTEST_SKIP() << "sqlite3 command-line tool not installed";
  TempFolder folder;
  const std::string path = folder.File("prefs.db");
  {
    auto store = OpenOrFail(path);
    store->SetString("PlayData", "{\"data\":\"e30=\",\"check\":\"x\"}");
    store->SetInt("Data_Version", 1);
    store->SetInt("Ticks", 639'030'528'000'000'123LL);
    ASSERT_TRUE(store->Flush());
  }
  int code = 0;
  // A separate program reads the file after the store has closed. The query fixes the layout on
  // disk, a table prefs with the columns key and value, and typeof shows that the large number was
  // stored as an integer and not as a real.
  std::string out = storage_test::RunCommand(
      "sqlite3 '" + path + "' \"select key, typeof(value), value from prefs order by key\"", &code);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(out,
            "Data_Version|integer|1\n"
            "PlayData|text|{\"data\":\"e30=\",\"check\":\"x\"}\n"
            "Ticks|integer|639030528000000123\n");
}

TEST(SqlitePrefStoreTest, UnopenableFileIsAnErrorNotACrash) {
  TempFolder folder;
  std::string error;
  // A folder where the file should be.
  std::filesystem::create_directories(folder.path() / "prefs.db");
  EXPECT_FALSE(SqlitePrefStore::Open(folder.File("prefs.db"), error));
  EXPECT_FALSE(error.empty());
  // A file that is not a database: refused, and left as it was.
  const std::string junk = folder.File("junk.db");
  { std::ofstream(junk) << "this is not an SQLite file, but it is somebody's data"; }
  error.clear();
  EXPECT_FALSE(SqlitePrefStore::Open(junk, error));
  EXPECT_FALSE(error.empty());
  std::ifstream in(junk);
  std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(content, "this is not an SQLite file, but it is somebody's data");
}

TEST(PrefStoreTest, FailedFlushKeepsWritesPendingAndLogs) {
  MemoryPrefStore store;
  engine::LogCapture log;
  store.SetFailCommits(true, "disk full");
  store.SetString("a", "1");
  EXPECT_FALSE(store.Flush());
  EXPECT_EQ(store.lastError(), "disk full");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "disk full"));
  EXPECT_EQ(store.GetString("a"), "1") << "the game goes on with the value in memory";
  // committed() shows only what a successful flush has written, while GetString also sees pending
  // values.
  EXPECT_TRUE(store.committed().empty());
  store.SetFailCommits(false);
  // No new SetString is needed before the retry, because the failed flush left the write pending.
  EXPECT_TRUE(store.Flush());
  EXPECT_EQ(store.committed().at("a"), engine::PrefValue(std::string("1")));
  // One failed and one successful flush give a count of 1, so failed attempts are not counted.
  EXPECT_EQ(store.commitCount(), 1);
  EXPECT_TRUE(store.Flush()) << "nothing pending: no write";
  EXPECT_EQ(store.commitCount(), 1);
}

TEST(PrefStoreTest, CurrentDefaultsToMemoryAndScopedStoreRestores) {
  PrefStore& before = PrefStore::Current();
  auto mine = std::make_shared<MemoryPrefStore>();
  {
    engine::ScopedPrefStore scope(mine);
    EXPECT_EQ(&PrefStore::Current(), mine.get());
  }
  // Addresses are compared because the scope must bring back the very same store, not one with
  // equal contents.
  EXPECT_EQ(&PrefStore::Current(), &before);
}

TEST(DefaultStoresTest, OpensPrefsDbAndLogInTheDataFolder) {
  TempFolder folder;
  engine::ScopedPrefStore keep(nullptr);
  engine::ScopedCloudSave keepCloud(nullptr);
  const auto dir = folder.path() / "data";
  ASSERT_EQ(engine::storage::OpenDefaultStores(dir.string()), engine::storage::StoreState::Durable);
  EXPECT_EQ(engine::DataFolder::Path(), std::filesystem::absolute(dir));
  PrefStore::Current().SetInt("Data_Version", 3);
  ASSERT_TRUE(PrefStore::Current().Flush());
  engine::Log::Info("written to the data folder's log");
  engine::storage::CloseDefaultStores();
  engine::DataFolder::ClearOverride();
  EXPECT_TRUE(std::filesystem::exists(dir / "prefs.db"));
  std::ifstream in(dir / "log.txt");
  std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(content.find("written to the data folder's log"), std::string::npos);
  auto reopened = OpenOrFail((dir / "prefs.db").string());
  EXPECT_EQ(reopened->GetInt("Data_Version"), 3);
}

// An empty XDG_DATA_HOME is unset by the XDG rules: the saves stay under the home folder.
TEST(DefaultStoresTest, AnEmptyXdgDataHomeCountsAsUnset) {
  TempFolder home;
  const char* oldHome = std::getenv("HOME");
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  // setenv may invalidate the pointers that getenv returned, so the texts are copied first. From
  // here on the old pointers serve only as flags for whether each variable was set.
  const std::string keptHome = oldHome ? oldHome : "";
  const std::string keptXdg = oldXdg ? oldXdg : "";
  setenv("HOME", home.path().c_str(), 1);
  setenv("XDG_DATA_HOME", "", 1);
  engine::DataFolder::SetNames("SomeMaker", "SomeGame");
  const std::filesystem::path folder = engine::DataFolder::PlatformPath();
  engine::DataFolder::SetNames("", "");
  // A variable that was unset before is removed again instead of being left empty.
  oldHome ? setenv("HOME", keptHome.c_str(), 1) : unsetenv("HOME");
  oldXdg ? setenv("XDG_DATA_HOME", keptXdg.c_str(), 1) : unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(folder, home.path() / ".local" / "share" / "SomeMaker" / "SomeGame");
  // PlatformPath must also create the folder, since nothing in this test does.
  EXPECT_TRUE(std::filesystem::is_directory(folder));
}

std::string FileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A prefs.db that cannot be opened may still hold the player's progress, and the cloud copies
// may be the only other record of it: the file is moved aside whole, with a copy of the cloud
// copies, the log says where, and the session on defaults replaces no cloud copy.
TEST(DefaultStoresTest, AnUnreadableStoreIsKeptAsideAndTheCloudCopiesAreNotReplaced) {
  namespace fs = std::filesystem;
  TempFolder truncatedSource;
  const std::string truncated = [&] {
    {
      auto store = OpenOrFail(truncatedSource.File("prefs.db"));
      for (int i = 0; i < 40; ++i) store->SetString("key" + std::to_string(i), std::string(3000, 'x'));
      EXPECT_TRUE(store->Flush());
    }
    std::string bytes = FileText(truncatedSource.path() / "prefs.db");
    return bytes.substr(0, bytes.size() / 3);
  }();
  const struct {
    const char* what;
    std::optional<std::string> bytes;  // nullopt: a folder named prefs.db
    const char* reason;
  } cases[] = {
      {"garbage", std::string("this is not an SQLite file, but it is somebody's data"), "cannot open"},
      {"truncated", truncated, "cannot open"},
      {"a folder", std::nullopt, "is not a file"},
      {"no bytes", std::string(), "is empty"},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    engine::ScopedPrefStore keep(nullptr);
    engine::ScopedCloudSave keepCloud(nullptr);
    const fs::path db = folder.path() / "prefs.db";
    if (c.bytes) {
      std::ofstream(db, std::ios::binary) << *c.bytes;
    } else {
      fs::create_directories(db / "inside");
    }
    fs::create_directories(folder.path() / "cloud");
    std::ofstream(folder.path() / "cloud" / "PlayData.json") << "{\"currentLevel\":10}";

    engine::LogCapture log;
    EXPECT_EQ(engine::storage::OpenDefaultStores(folder.path().string()), engine::storage::StoreState::Durable)
        << c.what;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.reason)) << c.what;
    std::vector<fs::path> aside;
    for (const auto& entry : fs::directory_iterator(folder.path()))
      if (entry.path().filename().string().rfind("unreadable-", 0) == 0) aside.push_back(entry.path());
    ASSERT_EQ(aside.size(), 1u) << c.what;
    EXPECT_TRUE(log.Contains(aside[0].string())) << c.what << ": the log says where the old store is";
    if (c.bytes) {
      EXPECT_EQ(FileText(aside[0] / "prefs.db"), *c.bytes) << c.what;
    } else {
      EXPECT_TRUE(fs::is_directory(aside[0] / "prefs.db" / "inside")) << c.what;
    }
    EXPECT_EQ(FileText(aside[0] / "cloud" / "PlayData.json"), "{\"currentLevel\":10}") << c.what;

    // The new store saves; the session's cloud upload leaves the old copy as it was.
    PrefStore::Current().SetString("k", "v");
    EXPECT_TRUE(PrefStore::Current().Flush()) << c.what;
    auto upload = engine::CloudSave::Current().Upload("PlayData", "{\"currentLevel\":2}");
    engine::storage::CloseDefaultStores();
    engine::MainThread::RunPending();
    EXPECT_TRUE(upload.IsCompletedSuccessfully()) << c.what;
    EXPECT_EQ(FileText(folder.path() / "cloud" / "PlayData.json"), "{\"currentLevel\":10}") << c.what;
    EXPECT_EQ(OpenOrFail(db.string())->GetString("k"), "v") << c.what;
    engine::DataFolder::ClearOverride();
  }
}

// A store that another program holds locked is not damaged: it stays where it is, untouched.
TEST(DefaultStoresTest, AStoreHeldByAnotherProgramIsLeftAlone) {
  TempFolder folder;
  engine::ScopedPrefStore keep(nullptr);
  engine::ScopedCloudSave keepCloud(nullptr);
  const std::string path = folder.File("prefs.db");
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(
      sqlite3_exec(other, "CREATE TABLE t(x); BEGIN EXCLUSIVE; INSERT INTO t VALUES(1);", nullptr, nullptr, nullptr),
      SQLITE_OK);
  engine::LogCapture log;
  EXPECT_EQ(engine::storage::OpenDefaultStores(folder.path().string()), engine::storage::StoreState::InMemory);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "locked"));
  engine::storage::CloseDefaultStores();
  engine::DataFolder::ClearOverride();
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
    EXPECT_NE(entry.path().filename().string().rfind("unreadable-", 0), 0u) << entry.path();
  EXPECT_TRUE(std::filesystem::exists(path));
}

// One game process per data folder: a second one is refused before it opens anything.
TEST(DefaultStoresTest, ASecondGameOnTheSameFolderIsRefused) {
  TempFolder folder;
  std::unique_ptr<engine::FolderLock> first, second;
  ASSERT_EQ(engine::FolderLock::Take(folder.path(), first), engine::FolderLock::Result::Locked);
  EXPECT_EQ(engine::FolderLock::Take(folder.path(), second), engine::FolderLock::Result::InUse);
  {
    engine::ScopedPrefStore keep(nullptr);
    engine::ScopedCloudSave keepCloud(nullptr);
    EXPECT_EQ(engine::storage::OpenDefaultStores(folder.path().string()), engine::storage::StoreState::FolderInUse);
    engine::DataFolder::ClearOverride();
  }
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "prefs.db"));
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "log.txt"));
  first.reset();
  EXPECT_EQ(engine::FolderLock::Take(folder.path(), second), engine::FolderLock::Result::Locked)
      << "the lock goes with its holder";
}

// Where the saves go when the environment is odd: an empty or relative HOME and a relative
// XDG_DATA_HOME count as unset; with neither left there is no data folder at all.
TEST(DefaultStoresTest, AnOddHomeOrXdgDataHomeIsNotUsed) {
  TempFolder home;
  const char* oldHome = std::getenv("HOME");
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  const std::string keptHome = oldHome ? oldHome : "";
  const std::string keptXdg = oldXdg ? oldXdg : "";
  const std::filesystem::path underHome = home.path() / ".local" / "share" / "SomeMaker" / "SomeGame";
  const struct {
    const char* what;
    std::optional<std::string> home, xdg;  // nullopt: unset
    std::filesystem::path expected;        // empty: no folder
  } cases[] = {
      {"empty HOME", "", std::nullopt, {}},
      {"no HOME", std::nullopt, std::nullopt, {}},
      {"relative HOME", "some/where", std::nullopt, {}},
      {"relative XDG_DATA_HOME", home.path().string(), "data", underHome},
      {"relative XDG_DATA_HOME and no HOME", std::nullopt, "data", {}},
      {"absolute XDG_DATA_HOME and no HOME", std::nullopt, (home.path() / "xdg").string(),
       home.path() / "xdg" / "SomeMaker" / "SomeGame"},
  };
  for (const auto& c : cases) {
    c.home ? setenv("HOME", c.home->c_str(), 1) : unsetenv("HOME");
    c.xdg ? setenv("XDG_DATA_HOME", c.xdg->c_str(), 1) : unsetenv("XDG_DATA_HOME");
    engine::DataFolder::SetNames("SomeMaker", "SomeGame");
    const std::filesystem::path folder = engine::DataFolder::PlatformPath();
    engine::DataFolder::SetNames("", "");
    EXPECT_EQ(folder, c.expected) << c.what;
  }
  oldHome ? setenv("HOME", keptHome.c_str(), 1) : unsetenv("HOME");
  oldXdg ? setenv("XDG_DATA_HOME", keptXdg.c_str(), 1) : unsetenv("XDG_DATA_HOME");
}

// A store opened read-only hands out what the file holds and keeps the session's writes in
// memory; the file is never touched.
TEST(SqlitePrefStoreTest, AReadOnlyStoreReadsTheFileAndKeepsWritesForTheSession) {
  TempFolder folder;
  const std::string path = folder.File("prefs.db");
  {
    auto store = OpenOrFail(path);
    store->SetString("PlayData", "level 10");
    store->SetInt("Data_Version", 1);
    ASSERT_TRUE(store->Flush());
  }
  const std::string before = FileText(path);
  {
    std::string error;
    auto store = SqlitePrefStore::OpenReadOnly(path, error);
    ASSERT_TRUE(store) << error;
    EXPECT_EQ(store->GetString("PlayData"), "level 10");
    store->SetString("PlayData", "level 11");
    store->DeleteKey("Data_Version");
    EXPECT_TRUE(store->Flush());
    EXPECT_EQ(store->GetString("PlayData"), "level 11");
    EXPECT_FALSE(store->HasKey("Data_Version"));
  }
  EXPECT_EQ(FileText(path), before);
  std::string error;
  EXPECT_FALSE(SqlitePrefStore::OpenReadOnly(folder.File("missing.db"), error));

  // The files as a crash leaves them, the last saves still in the log beside the file: read too.
  TempFolder crashed;
  {
    auto store = OpenOrFail(path);
    store->SetString("PlayData", "level 12");
    ASSERT_TRUE(store->Flush());
    for (const char* suffix : {"", "-wal", "-shm"})
      std::filesystem::copy_file(path + suffix, crashed.File(std::string("prefs.db") + suffix));
  }
  auto store = SqlitePrefStore::OpenReadOnly(crashed.File("prefs.db"), error);
  ASSERT_TRUE(store) << error;
  EXPECT_EQ(store->GetString("PlayData"), "level 12");
}

// The log is copied back into the main file on the store's own thread: a long session of saves
// keeps the log bounded, every read meanwhile sees the last flush, and a reopen finds it.
TEST(SqlitePrefStoreTest, ManyFlushesAreCheckpointedInTheBackgroundWithoutLosingOne) {
  TempFolder folder;
  const std::string path = folder.File("prefs.db");
  // 8 x 150 is 1200 flushes at roughly 16 KB of log each. The limit checked below is about half
  // the total, so it can hold only if the log space is reused.
  constexpr int kBursts = 8, kFlushes = 150;  // about 19 MB of log in all, were nothing copied back
  int64_t gen = 0;
  {
    auto store = OpenOrFail(path);
    ASSERT_TRUE(store);
    for (int burst = 0; burst < kBursts; ++burst) {
      for (int i = 0; i < kFlushes; ++i) {
        ++gen;
        // Both the letter and the trailing number change with the generation, so a stale value
        // cannot match: generation 1 is 6000 times 'b' followed by "1".
        store->SetString("big", std::string(6000, static_cast<char>('a' + gen % 26)) + std::to_string(gen));
        store->SetInt("gen", gen);
        ASSERT_TRUE(store->Flush()) << store->lastError();
        ASSERT_EQ(store->GetInt("gen"), gen);
      }
      store->WaitForCheckpoints();  // play goes on between level ends; the copy catches up
    }
    EXPECT_GE(store->checkpointsDone(), 2);
    // Measured while the store is open, because the close removes this file.
    EXPECT_LT(std::filesystem::file_size(path + "-wal"), 10u << 20) << "the log grew without bound";
    EXPECT_EQ(store->GetString("big"), std::string(6000, static_cast<char>('a' + gen % 26)) + std::to_string(gen));
  }
  EXPECT_FALSE(std::filesystem::exists(path + "-wal")) << "the close copies the log back and removes it";
  auto reopened = OpenOrFail(path);
  EXPECT_EQ(reopened->GetInt("gen"), gen);
}

// A store reopened over the file of an earlier session, as every start after the first does: the
// log is copied back while the session goes on, so it stays bounded however long the game runs,
// and the main file by itself (what a power cut leaves of the log's uncopied part) holds the saves.
TEST(SqlitePrefStoreTest, AReopenedStoreKeepsItsLogBoundedAndItsMainFileHoldsTheSaves) {
  TempFolder folder;
  const std::string path = folder.File("prefs.db");
  {
    auto first = OpenOrFail(path);
    first->SetInt("gen", 0);
    ASSERT_TRUE(first->Flush());
  }
  auto store = OpenOrFail(path);
  ASSERT_TRUE(store);
  // Seven profile records of about 3 KB each per level end, as the game writes them.
  constexpr int kLevelEnds = 600;
  for (int64_t gen = 1; gen <= kLevelEnds; ++gen) {
    for (int k = 0; k < 7; ++k)
      store->SetString("profile" + std::to_string(k), std::string(3000, 'p') + std::to_string(gen));
    store->SetInt("gen", gen);
    ASSERT_TRUE(store->Flush()) << store->lastError();
  }
  store->WaitForCheckpoints();
  EXPECT_GE(store->checkpointsDone(), 1);
  EXPECT_LT(std::filesystem::file_size(path + "-wal"), 10u << 20) << "the log grew without bound";
  // The main file alone, copied while the store is open: the copied-back saves are in it.
  const std::string copy = folder.File("copy.db");
  std::filesystem::copy_file(path, copy);
  auto alone = OpenOrFail(copy);
  ASSERT_TRUE(alone);
  EXPECT_GT(alone->GetInt("gen", 0), kLevelEnds / 2) << "the main file holds none of this session's saves";
}

// A writer killed at random moments: every reopen must find one whole flush, never a mix of two.
TEST(SqlitePrefStoreTest, KilledWriterNeverLeavesAHalfWrittenFlush) {
  TempFolder folder;
  const std::string path = folder.File("prefs.db");
  constexpr int kKeys = 8;
  int64_t lastSeen = 0;
  // The rounds share one file, so each child goes on from the last flushed generation. The kill
  // comes 17 ms later each time, from 20 ms up to 105 ms, to hit different moments.
  for (int round = 0; round < 6; ++round) {
    // The parent's store from the previous round is closed by now; an SQLite connection must not
    // be carried across a fork.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child ends only by _exit or by the kill. Returning would let it run the rest of the test
    // program as a second copy.
    if (child == 0) {
      std::string error;
      auto store = SqlitePrefStore::Open(path, error);
      if (!store) _exit(2);
      for (int64_t gen = store->GetInt("gen", 0) + 1;; ++gen) {
        // Lengths differ by key and each text ends in the generation, so a leftover from another
        // flush is noticed: key3 in generation 12 is 203 times 'x' followed by "12".
        for (int k = 0; k < kKeys; ++k)
          store->SetString("key" + std::to_string(k), std::string(200 + k, 'x') + std::to_string(gen));
        store->SetInt("gen", gen);
        if (!store->Flush()) _exit(3);
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20 + 17 * round));
    kill(child, SIGKILL);
    int status = 0;
    // Waiting makes sure that the writer is gone, and its file locks with it, before the parent
    // opens the database.
    waitpid(child, &status, 0);
    // An exit by itself means that the open (2) or a flush (3) failed, and the round would then
    // prove nothing.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with " << WEXITSTATUS(status);

    auto store = OpenOrFail(path);
    int64_t gen = store->GetInt("gen", 0);
    EXPECT_GE(gen, lastSeen) << "a flushed generation went missing";
    lastSeen = gen;
    // The child was killed before its first flush, so there are no keys to compare.
    if (gen == 0) continue;
    for (int k = 0; k < kKeys; ++k) {
      EXPECT_EQ(store->GetString("key" + std::to_string(k)), std::string(200 + k, 'x') + std::to_string(gen))
          << "round " << round << " key " << k;
    }
  }
  // Without this check the test would pass even if each round had been skipped at generation 0.
  EXPECT_GT(lastSeen, 0) << "the writer never flushed";
}

}  // namespace
