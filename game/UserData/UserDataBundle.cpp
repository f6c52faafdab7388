#include "UserData/UserDataBundle.h"

#include <exception>
#include <filesystem>
#include <limits>
#include <string>

#include "UserData/AdsHistory.h"
#include "UserData/CharacterProfile.h"
#include "UserData/GameSettings.h"
#include "UserData/IncomeProfile.h"
#include "UserData/PetProfile.h"
#include "UserData/PlayData.h"
#include "UserData/ThemeProfile.h"
#include "UserData/WeaponProfile.h"
#include "engine/core/Log.h"
#include "engine/storage/PrefStore.h"

UserDataBundle& UserDataBundle::instance() {
  static UserDataBundle bundle;
  return bundle;
}

void UserDataBundle::LoadAll(int32_t currentVersion) {
  auto recover = [this](const std::exception& e) {
    engine::Log::Error(std::string("Saved profiles cannot be read, starting afresh: ") + e.what());
    DeleteAll();
    LoadInternal(LoadMode::Strict);
  };
  if (GetDataVersion() == currentVersion) {
    // One unreadable record costs only its own profile: the other six keep the player's progress.
    try {
      LoadInternal(LoadMode::ResetUnreadable);
    } catch (const std::exception& e) {
      KeepAll(currentVersion);
      recover(e);
    }
  } else {
    engine::Log::Info("Data version is changed.");
    KeepAll(GetDataVersion());
    try {
      LoadInternal(LoadMode::Strict);
      SaveInternal();
    } catch (const std::exception& e) {
      recover(e);
    }
    SetDataVersion(currentVersion);
  }
  _loaded = true;
}

void UserDataBundle::KeepAll(int32_t storedVersion) {
  // Everything below may replace a record: written back in this build's form, or wiped when one
  // cannot be read. A copy of each, as the old build left it, means no version change can cost
  // the player their progress for good.
  const std::string why = "version-" + std::to_string(storedVersion);
  std::string kept;
  for (const std::string& path :
       {PlayData::Keep(why), WeaponProfile::Keep(why), IncomeProfile::Keep(why), CharacterProfile::Keep(why),
        ThemeProfile::Keep(why), GameSettings::Keep(why), PetProfile::Keep(why), AdsHistory::Keep(why)}) {
    if (!path.empty()) kept += (kept.empty() ? "" : ", ") + std::filesystem::path(path).filename().string();
  }
  if (kept.empty()) return;
  engine::Log::Info("The saves of data version " + std::to_string(storedVersion) + " are kept as they were in " +
                    engine::PrefStore::Current().folder().string() + ": " + kept);
}

void UserDataBundle::DeleteAll() {
  PlayData::Delete();
  WeaponProfile::Delete();
  IncomeProfile::Delete();
  CharacterProfile::Delete();
  ThemeProfile::Delete();
  GameSettings::Delete();
  PetProfile::Delete();
  // Removed with the others although LoadInternal does not load it.
  AdsHistory::Delete();
}

namespace {

// The fold over the comma operator runs the profiles in the order listed, and an exception skips
// the rest.
template <typename... Profiles>
void LoadEach(UserDataBundle::LoadMode mode) {
  if (mode == UserDataBundle::LoadMode::Strict) {
    (Profiles::Load(), ...);
  } else {
    (Profiles::LoadOrReset(), ...);
  }
}

}  // namespace

void UserDataBundle::LoadInternal(LoadMode mode) {
  LoadEach<PlayData, WeaponProfile, IncomeProfile, CharacterProfile, ThemeProfile, GameSettings, PetProfile>(mode);
}

void UserDataBundle::SaveInternal() {
  PlayData::instance()->Save();
  WeaponProfile::instance()->Save();
  IncomeProfile::instance()->Save();
  CharacterProfile::instance()->Save();
  ThemeProfile::instance()->Save();
  GameSettings::instance()->Save();
  PetProfile::instance()->Save();
}

int32_t UserDataBundle::GetDataVersion() const {
  // A store without the key gives 0, so a first start with build version 1 takes the
  // changed-version path.
  int64_t stored = engine::PrefStore::Current().GetInt(kDataVersion, 0);
  // Out of the 32-bit range it cannot be a version this game wrote: treat it as a change.
  if (stored < std::numeric_limits<int32_t>::min() || stored > std::numeric_limits<int32_t>::max()) {
    return std::numeric_limits<int32_t>::min();
  }
  return static_cast<int32_t>(stored);
}

void UserDataBundle::SetDataVersion(int32_t currentVersion) {
  engine::PrefStore& store = engine::PrefStore::Current();
  store.SetInt(kDataVersion, currentVersion);
  if (!store.Flush()) engine::Log::Error("Could not store \"Data_Version\": " + store.lastError());
}
