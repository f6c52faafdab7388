#include "engine/storage/DefaultStores.h"

#include "engine/core/Log.h"
#include "engine/sdk/CloudSaveDesktop.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/MemoryPrefStore.h"
#include "engine/storage/SqlitePrefStore.h"

namespace engine::storage {

bool OpenDefaultStores(const std::string& dataDir) {
  if (!dataDir.empty() && !DataFolder::SetOverride(dataDir)) {
    Log::Error("Saves: cannot use the data folder " + dataDir + "; the game runs without saving");
    PrefStore::SetCurrent(std::make_shared<MemoryPrefStore>());
    return false;
  }
  std::filesystem::path folder = DataFolder::Path();
  Log::SetFile((folder / "log.txt").string());
  CloudSave::SetCurrent(std::make_shared<CloudSaveDesktop>());

  std::string error;
  auto store = SqlitePrefStore::Open((folder / "prefs.db").string(), error);
  if (!store) {
    Log::Error("Saves: " + error + "; the game runs on with defaults in memory and saves nothing");
    PrefStore::SetCurrent(std::make_shared<MemoryPrefStore>());
    return false;
  }
  PrefStore::SetCurrent(std::move(store));
  return true;
}

void CloseDefaultStores() {
  // The cloud copies still being written are finished now, while the log and the data folder
  // are there (rather than at the process's end, after what they report to is gone).
  CloudSave::SetCurrent(nullptr);
  PrefStore::SetCurrent(nullptr);
  Log::SetFile({});
}

}  // namespace engine::storage
