#include "engine/storage/DefaultStores.h"

#include <unistd.h>

#include <memory>
#include <system_error>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/sdk/CloudSaveDesktop.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FolderLock.h"
#include "engine/storage/MemoryPrefStore.h"
#include "engine/storage/SqlitePrefStore.h"

namespace engine::storage {
namespace {

namespace fs = std::filesystem;

std::unique_ptr<FolderLock>& HeldLock() {
  static std::unique_ptr<FolderLock> lock;
  return lock;
}

bool Writable(const fs::path& path) { return ::access(path.c_str(), W_OK) == 0; }

// Why prefs.db cannot be what the store needs before SQLite is asked, or empty. A file of no
// bytes is one that lost its contents (the game's own file always has its header): SQLite would
// take it for a new, empty store.
std::string Unusable(const fs::path& db) {
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(db, ec))) return {};
  if (!fs::is_regular_file(db, ec)) return db.string() + " is not a file";
  fs::path wal = db;
  wal += "-wal";
  if (fs::file_size(db, ec) != 0 || ec) return {};
  const auto walSize = fs::file_size(wal, ec);
  if (ec || walSize == 0) return db.string() + " is empty";
  return {};
}

// Moves prefs.db and the files SQLite keeps beside it into a new folder, with a copy of the cloud
// copies as they are now; the new folder's path, or empty when the move failed.
fs::path SetAside(const fs::path& folder, const fs::path& db) {
  std::error_code ec;
  const std::string stem = "unreadable-" + std::to_string(Clock::Current().Now().ticks);
  fs::path aside = folder / stem;
  for (int n = 2; fs::exists(aside, ec); ++n) aside = folder / (stem + "-" + std::to_string(n));
  if (!fs::create_directory(aside, ec)) return {};
  fs::rename(db, aside / db.filename(), ec);
  if (ec) {
    fs::remove(aside, ec);
    return {};
  }
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    fs::path side = db;
    side += suffix;
    std::error_code ignored;
    if (fs::exists(side, ignored)) fs::rename(side, aside / side.filename(), ignored);
  }
  std::error_code ignored;
  if (fs::is_directory(folder / "cloud", ignored)) {
    fs::copy(folder / "cloud", aside / "cloud", fs::copy_options::recursive, ignored);
  }
  return aside;
}

void UseMemory(bool holdCloud) {
  PrefStore::SetCurrent(std::make_shared<MemoryPrefStore>());
  CloudSave::SetCurrent(std::make_shared<CloudSaveDesktop>(holdCloud));
}

}  // namespace

StoreState OpenDefaultStores(const std::string& dataDir) {
  if (!dataDir.empty() && !DataFolder::SetOverride(dataDir)) {
    Log::Error("Saves: cannot use the data folder " + dataDir + "; the game runs without saving");
    UseMemory(true);
    return StoreState::InMemory;
  }
  const fs::path folder = DataFolder::Path();
  if (folder.empty()) return StoreState::NoFolder;
  // Before anything is read or written: a second game on this folder would overwrite the first
  // one's saves with its own.
  if (FolderLock::Take(folder, HeldLock()) == FolderLock::Result::InUse) return StoreState::FolderInUse;
  Log::SetFile((folder / "log.txt").string());

  const fs::path db = folder / "prefs.db";
  std::string error;
  std::string unusable = Unusable(db);
  std::shared_ptr<SqlitePrefStore> store;
  std::error_code ec;
  const bool exists = fs::exists(fs::symlink_status(db, ec));
  if (unusable.empty() && (!Writable(folder) || (exists && !Writable(db)))) {
    // Progress that cannot be written is still the player's: play on it.
    if (exists) store = SqlitePrefStore::OpenReadOnly(db.string(), error);
    if (store) {
      Log::Warning("Saves: " + folder.string() +
                   " cannot be written; the game plays on the saved progress, but progress cannot be saved");
      PrefStore::SetCurrent(std::move(store));
      CloudSave::SetCurrent(std::make_shared<CloudSaveDesktop>(true));
      return StoreState::ReadOnly;
    }
    Log::Error("Saves: " + folder.string() + " cannot be written" + (exists ? " and " + error : std::string()) +
               "; the game runs on with defaults in memory and saves nothing");
    UseMemory(true);
    return StoreState::InMemory;
  }
  if (unusable.empty()) {
    bool busy = false;
    store = SqlitePrefStore::Open(db.string(), error, &busy);
    if (!store && busy) {
      // Held by some other program (a tool reading it): nothing is wrong with the file itself.
      Log::Error("Saves: " + error + "; the game runs on with defaults in memory and saves nothing");
      UseMemory(true);
      return StoreState::InMemory;
    }
    if (!store) unusable = error;
  }
  if (!store) {
    // The file may hold the player's progress in a form a tool can still rescue: never delete
    // or overwrite it, and leave the cloud copies alone this session.
    const fs::path aside = SetAside(folder, db);
    if (!aside.empty()) store = SqlitePrefStore::Open(db.string(), error);
    if (!store) {
      Log::Error("Saves: " + unusable + "; it is left where it is, the game runs on with defaults in memory and " +
                 "saves nothing, and the cloud copies in " + (folder / "cloud").string() + " are not replaced");
      UseMemory(true);
      return StoreState::InMemory;
    }
    Log::Error("Saves: " + unusable + "; the old store is kept in " + aside.string() +
               " with a copy of the cloud copies, the game starts a new store, and the cloud copies in " +
               (folder / "cloud").string() + " are not replaced in this session");
    PrefStore::SetCurrent(std::move(store));
    CloudSave::SetCurrent(std::make_shared<CloudSaveDesktop>(true));
    return StoreState::Durable;
  }
  PrefStore::SetCurrent(std::move(store));
  CloudSave::SetCurrent(std::make_shared<CloudSaveDesktop>());
  return StoreState::Durable;
}

void CloseDefaultStores() {
  // The cloud copies still being written are finished now, while the log and the data folder
  // are there (rather than at the process's end, after what they report to is gone).
  CloudSave::SetCurrent(nullptr);
  PrefStore::SetCurrent(nullptr);
  Log::SetFile({});
  HeldLock().reset();
}

}  // namespace engine::storage
