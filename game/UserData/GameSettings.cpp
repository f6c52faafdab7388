/*
 * Converts the four switches to and from a JSON object; the member names are the storage format,
 * so a rename has to be made in both methods.
 */
#include "UserData/GameSettings.h"

#include "engine/json/JsonFields.h"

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
