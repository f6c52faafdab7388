#pragma once
#include <filesystem>
#include <string>

namespace engine::storage {

/// How the saves were opened at start.
enum class StoreState {
  Durable,      // prefs.db, read and written
  ReadOnly,     // prefs.db read, but the folder cannot be written: the session saves nothing
  InMemory,     // no file could be used: defaults in memory, nothing saved
  FolderInUse,  // another game process holds the data folder: nothing was opened
  NoFolder,     // no data folder at all (no usable home and no folder given): nothing was opened
};

/// What the app sets up at start for saving, in this order: the data folder (`dataDir`, or the
/// platform folder when empty), its lock (a second game on the same folder gets FolderInUse
/// before anything is read or written), the log file "log.txt" in it, the SQLite preference
/// store "prefs.db" as the current store and the desktop cloud stand-in as the current cloud
/// save. A prefs.db that cannot be opened is moved aside, with a copy of the cloud copies, into
/// a folder "unreadable-<ticks>" (the log says where) and a new store takes its place; a session
/// that did not start from the saves replaces no cloud copy.
StoreState OpenDefaultStores(const std::string& dataDir = {});

/// Closes the preference store (pending, unflushed writes are dropped), the log file and the
/// data folder's lock.
void CloseDefaultStores();

}  // namespace engine::storage
