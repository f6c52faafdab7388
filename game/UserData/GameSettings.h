#pragma once
#include <memory>

#include "engine/core/Task.h"
#include "engine/json/Json.h"

/// The sound, music and vibration switches, all on by default. One process-wide instance, set by Load.
class GameSettings {
 public:
  static GameSettings* instance() { return s_instance.get(); }

  bool soundFxOn = true;
  /// Stored; nothing reads it.
  bool musicOn = true;
  bool vibrationOn = true;
  /// Stored; nothing reads it.
  bool isVibrationAvailable = true;

  void Save();
  static void Load();
  engine::Task<void> CloudSave();
  static void Delete();

  engine::Json ToJson() const;
  void FromJson(const engine::Json& json);

 private:
  static constexpr const char* kStorageKey = "Settings";
  static std::unique_ptr<GameSettings> s_instance;
};
