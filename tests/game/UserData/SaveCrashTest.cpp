// A save that dies at any moment: a writer process saves in a loop and is killed at random
// instants; every reopen must find an intact file and every record as it was last flushed (or
// as the flush in flight left it, whole).
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "UserData/PlayData.h"
#include "engine/storage/SqlitePrefStore.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

namespace {

/// Numbers the writer sends up the pipe: "P n" once the play record with kill count n is
/// saved, "R n" once the two raw keys hold n in one flush.
[[noreturn]] void Writer(const std::string& path, int64_t first, int fd) {
  std::string error;
  auto store = engine::SqlitePrefStore::Open(path, error);
  if (!store) _exit(3);
  engine::ScopedPrefStore scoped(store);
  PlayData::Load();
  for (int64_t n = first;; ++n) {
    PlayData::instance()->enemyKilledTotal = n;
    PlayData::instance()->Save();
    std::string line = "P " + std::to_string(n) + "\n";
    if (write(fd, line.data(), line.size()) < 0) _exit(4);
    store->SetString("CrashA", std::to_string(n));
    store->SetString("CrashB", std::to_string(n));
    if (!store->Flush()) _exit(5);
    line = "R " + std::to_string(n) + "\n";
    if (write(fd, line.data(), line.size()) < 0) _exit(4);
  }
}

std::string IntegrityCheck(const std::string& path) {
  sqlite3* db = nullptr;
  std::string result = "cannot open";
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
      result = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return result;
}

TEST(SaveCrashTest, AWriterKilledAtRandomInstantsNeverLeavesATornOrStaleRecord) {
  TestWorld world;
  storage_test::TempFolder folder;
  const std::string path = folder.File("prefs.db");
  std::mt19937 rng(20261227);
  int64_t lastP = 0, lastR = 0;  // what the file must hold at least, from earlier rounds
  for (int round = 0; round < 24; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const int64_t first = (round + 1) * 1000000;
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      Writer(path, first, fds[1]);
    }
    close(fds[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(2000, 60000)(rng)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, status " << status;
    std::string reported;
    char buf[4096];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) reported.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    // The last whole line of each kind; a saving in flight may or may not have landed.
    int64_t doneP = lastP, doneR = lastR;
    bool startedP = false, startedR = false;
    std::istringstream lines(reported);
    for (std::string kind; lines >> kind;) {
      int64_t n = 0;
      if (!(lines >> n)) break;
      (kind == "P" ? doneP : doneR) = n;
      (kind == "P" ? startedP : startedR) = true;
    }
    const int64_t inFlightP = startedP ? doneP + 1 : first;
    const int64_t inFlightR = startedR ? doneR + 1 : first;

    std::string error;
    auto store = engine::SqlitePrefStore::Open(path, error);
    ASSERT_TRUE(store) << error;
    ASSERT_EQ(IntegrityCheck(path), "ok");
    engine::ScopedPrefStore scoped(store);
    PlayData::Load();
    const int64_t p = PlayData::instance()->enemyKilledTotal;
    EXPECT_TRUE(p == doneP || p == inFlightP) << p << " saved " << doneP;
    const std::string a = store->GetString("CrashA", "0"), b = store->GetString("CrashB", "0");
    EXPECT_EQ(a, b) << "one flush landed in part";
    const int64_t r = std::stoll(a);
    EXPECT_TRUE(r == doneR || r == inFlightR) << r << " flushed " << doneR;
    lastP = p;
    lastR = r;
  }
}

}  // namespace
