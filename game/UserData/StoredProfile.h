#pragma once
#include <memory>
#include <optional>
#include <utility>

#include "UserData/Storage/StorageUtility.h"
#include "engine/core/Log.h"
#include "engine/core/Task.h"

/// The record handling every profile shares: one process-wide instance per profile class, stored
/// as one save record under `Derived::kStorageKey`. A profile derives from
/// StoredProfile<itself>; a profile that owns items at creation defines `void OnCreated()`.
template <typename Derived>
class StoredProfile {
 public:
  static Derived* instance() { return s_instance.get(); }

  /// Writes and flushes the record; a failure is logged, never raised.
  void Save() { StorageUtility::Save(Self(), Derived::kStorageKey); }

  /// Reads the record into the instance. None, or a damaged record, gives a fresh default profile
  /// that is saved at once. Throws StorageReadError when the record cannot be read at all.
  static void Load() { Install(StorageUtility::Load<Derived>(Derived::kStorageKey)); }

  /// Load, except that an unreadable record also gives the fresh default profile: the error is
  /// logged naming the key and the stored value is kept beside the store.
  static void LoadOrReset() {
    std::optional<Derived> loaded;
    try {
      loaded = StorageUtility::Load<Derived>(Derived::kStorageKey);
    } catch (const StorageReadError& e) {
      std::string kept = StorageUtility::KeepStoredValue(Derived::kStorageKey);
      engine::Log::Error(std::string(e.what()) + "; \"" + Derived::kStorageKey + "\" starts with its defaults" +
                         (kept.empty() ? std::string() : ", the old value is kept in " + kept));
    }
    Install(std::move(loaded));
  }

  /// Uploads the profile's plain JSON under its key.
  engine::Task<void> CloudSave() { return StorageUtility::CloudSave(Self(), Derived::kStorageKey); }

  /// Copies the stored record, as it is, into a file beside the store named after `why`; the
  /// file's path, or empty when there is no record (or no folder).
  static std::string Keep(const std::string& why) { return StorageUtility::KeepStoredValue(Derived::kStorageKey, why); }

  /// Removes the record (not the instance in memory).
  static void Delete() { StorageUtility::Delete(Derived::kStorageKey); }

 protected:
  /// What a fresh profile does before its first save; a profile that owns items hides this.
  void OnCreated() {}
  /// Drops the instance, so that the next Load makes a new one.
  static void ForgetInstance() { s_instance.reset(); }

 private:
  const Derived& Self() const { return static_cast<const Derived&>(*this); }

  // The object in the slot is kept and overwritten, so pointers to the profile taken before a
  // reload stay valid.
  static void Install(std::optional<Derived> loaded) {
    const bool fresh = !loaded;
    if (fresh) loaded.emplace();
    if (s_instance) {
      *s_instance = std::move(*loaded);
    } else {
      s_instance = std::make_unique<Derived>(std::move(*loaded));
    }
    if (fresh) {
      s_instance->OnCreated();
      s_instance->Save();
    }
  }

  static inline std::unique_ptr<Derived> s_instance;
};
