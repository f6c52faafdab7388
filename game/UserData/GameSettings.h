#pragma once
#include <memory>

#include "UserData/StoredProfile.h"
#include "engine/json/Json.h"

/// The sound, music and vibration switches, all on by default. One process-wide instance, set by Load.
class GameSettings : public StoredProfile<GameSettings> {
 public:
  bool soundFxOn = true;
  /// Stored; nothing reads it.
  bool musicOn = true;
  bool vibrationOn = true;
  /// Stored; nothing reads it.
  bool isVibrationAvailable = true;

  engine::Json ToJson() const;
  void FromJson(const engine::Json& json);

 private:
  friend StoredProfile;
  static constexpr const char* kStorageKey = "Settings";
};
