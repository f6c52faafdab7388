#pragma once
#include <cstdint>

/// Loads the seven profiles once per process and keeps the stored data version: when the
/// build's version differs from the stored one, every profile is read and written back in the
/// build's form; a record that cannot be read then wipes all records for fresh profiles. Before
/// a version change replaces anything, every record is copied as it was into a file beside the
/// store. At the same version an unreadable record resets only its own profile (and is kept).
class UserDataBundle {
 public:
  static UserDataBundle& instance();

  /// True once LoadAll has completed.
  bool loaded() const { return _loaded; }

  /// Loads all profiles and settles the data version. Always leaves all seven profiles in place.
  void LoadAll(int32_t currentVersion);
  /// Deletes the eight profile records (not "Data_Version"); the profiles in memory stay.
  void DeleteAll();

  /// Forgets that the profiles were loaded, so the next LoadAll reads the store again (tests).
  void ResetForTests() { _loaded = false; }

  /// Strict: an unreadable record raises. ResetUnreadable: its profile alone starts afresh.
  enum class LoadMode { Strict, ResetUnreadable };

 private:
  UserDataBundle() = default;

  void LoadInternal(LoadMode mode);
  void SaveInternal();
  /// Copies every stored profile record, as it is, beside the store before a version change.
  void KeepAll(int32_t storedVersion);
  int32_t GetDataVersion() const;
  void SetDataVersion(int32_t currentVersion);

  static constexpr const char* kDataVersion = "Data_Version";
  bool _loaded = false;
};
