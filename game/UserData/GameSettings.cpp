#include "UserData/GameSettings.h"

#include "Tools/Storage/StorageUtility.h"
#include "UserData/ProfileSlot.h"
#include "engine/json/JsonFields.h"

std::unique_ptr<GameSettings> GameSettings::s_instance;

void GameSettings::Save() { StorageUtility::Save(*this, kStorageKey); }

void GameSettings::Load() {
  std::optional<GameSettings> loaded = StorageUtility::Load<GameSettings>(kStorageKey);
  bool fresh = !loaded;
  GameSettings& settings = InstallProfile(s_instance, fresh ? GameSettings() : std::move(*loaded));
  if (fresh) settings.Save();
}

engine::Task<void> GameSettings::CloudSave() { return StorageUtility::CloudSave(*this, kStorageKey); }

void GameSettings::Delete() { StorageUtility::Delete(kStorageKey); }

engine::Json GameSettings::ToJson() const {
  engine::Json json = engine::Json::object();
  json["soundFxOn"] = soundFxOn;
  json["musicOn"] = musicOn;
  json["vibrationOn"] = vibrationOn;
  json["isVibrationAvailable"] = isVibrationAvailable;
  return json;
}

void GameSettings::FromJson(const engine::Json& json) {
  using engine::json::ReadField;
  ReadField(json, "soundFxOn", soundFxOn);
  ReadField(json, "musicOn", musicOn);
  ReadField(json, "vibrationOn", vibrationOn);
  ReadField(json, "isVibrationAvailable", isVibrationAvailable);
}
