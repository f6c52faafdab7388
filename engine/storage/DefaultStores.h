#pragma once
#include <string>

namespace engine::storage {

/// What the app sets up at start for saving: the data folder (`dataDir`, or the platform folder
/// when empty), the log file "log.txt" in it, the SQLite preference store "prefs.db" as the
/// current store and the desktop cloud stand-in as the current cloud save. A store that cannot be
/// opened is logged and an in-memory store takes its place, so the game runs on with defaults.
/// Returns false when the game runs without a durable store.
bool OpenDefaultStores(const std::string& dataDir = {});

/// Closes the preference store (pending, unflushed writes are dropped) and the log file.
void CloseDefaultStores();

}  // namespace engine::storage
