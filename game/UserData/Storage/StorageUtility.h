#pragma once
#include <concepts>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Task.h"
#include "engine/json/BoundedParse.h"

/// A record that can be serialised to its JSON object and read back into a fresh instance.
template <typename T>
concept StorableRecord = std::default_initializable<T> && requires(const T& c, T& m, const engine::Json& j) {
  { c.ToJson() } -> std::same_as<engine::Json>;
  m.FromJson(j);
};

/// A save record that exists but cannot be read: not a record, not Base64, not the profile's JSON.
class StorageReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The one way profiles reach the preference store: each profile is one string record under its
/// key, a compact JSON object {"data": Base64 of the profile's JSON, "check": SHA-256 of that
/// Base64 text}. Also uploads a profile's plain JSON to cloud save.
class StorageUtility {
 public:
  StorageUtility() = delete;

  /// The stored record; members in this order.
  struct StorageData {
    std::optional<std::string> data;
    std::optional<std::string> check;

    /// Whether `check` is exactly the digest of `data` (case-sensitive).
    bool IsValid() const;
    void ComputeCheck();
    engine::Json ToJson() const;
    /// Throws StorageReadError when `json` is not a record of this form or has no `data`.
    static StorageData FromJson(const engine::Json& json);
  };

  /// Writes the record for the JSON text `text` under `key` and flushes the store. Throws when
  /// the store cannot be written.
  static void Save(const std::string& text, const std::string& key);

  /// Serialises `obj` and saves it. Runs to completion before it returns; a failure is logged as
  /// an error with the key and the reason and becomes the fault of the returned task, never an
  /// exception for the caller.
  template <StorableRecord T>
  static engine::Task<void> Save(const T& obj, const std::string& key) {
    try {
      Save(obj.ToJson().dump(), key);
      return engine::Task<void>::FromResult();
    } catch (...) {
      return SaveFailed(key, std::current_exception());
    }
  }

  /// The profile JSON text stored under `key`; nullopt when there is none or its check fails.
  /// Throws StorageReadError when the record cannot be read at all.
  static std::optional<std::string> Load(const std::string& key);

  /// The record under `key` read into a new T; nullopt when there is none, its check fails or
  /// its text is empty. Throws StorageReadError when it cannot be read.
  template <StorableRecord T>
  static std::optional<T> Load(const std::string& key) {
    std::optional<std::string> text = Load(key);
    if (!text) return std::nullopt;
    if (text->empty()) {
      // Nothing to read, but the record is about to be replaced: keep it as every replaced one is.
      const std::string kept = KeepStoredValue(key);
      engine::Log::Warning("The save record \"" + key + "\" holds an empty profile; it starts with its defaults" +
                           (kept.empty() ? std::string() : ", the old value is kept in " + kept));
      return std::nullopt;
    }
    T value;
    try {
      value.FromJson(engine::json::ParseBounded(*text));
    } catch (const std::exception& e) {
      throw StorageReadError("the record \"" + key + "\" holds no readable profile: " + e.what());
    }
    return value;
  }

  /// Copies the value stored under `key`, as it is (any kind, the bytes of a blob included),
  /// into a new file "<why>-<key>-<ticks>.txt" beside the store, so that a record the game
  /// replaces is never lost for good. Returns the file's path; empty when the store has no
  /// folder, the key holds nothing or the file cannot be written (logged).
  static std::string KeepStoredValue(const std::string& key, const std::string& why = "damaged");

  /// Removes the record under `key`, if any, without flushing.
  static void Delete(const std::string& key);

  /// Uploads the plain JSON of `obj` under `key`; logs "<key> saved" once the upload completed.
  /// A failed upload faults the task and logs nothing.
  template <StorableRecord T>
  static engine::Task<void> CloudSave(const T& obj, const std::string& key) {
    std::string text;
    try {
      text = obj.ToJson().dump();
    } catch (...) {
      return engine::Task<void>::FromException(std::current_exception());
    }
    return CloudSaveText(std::move(text), key);
  }

 private:
  static void SaveToPrefs(const std::string& key, StorageData& data);
  static std::optional<StorageData> LoadFromPrefs(const std::string& key);
  static engine::Task<void> SaveFailed(const std::string& key, std::exception_ptr error);
  static engine::Task<void> CloudSaveText(std::string text, std::string key);
};
