/*
 * Creates the ad counters on demand and maps four of them to and from JSON under member names that
 * both directions must share.
 */
#include "UserData/AdsHistory.h"

#include "engine/json/JsonFields.h"

AdsHistory& AdsHistory::instance() {
  // Load runs only while no instance exists; the dereference below relies on it having set one.
  if (!StoredProfile::instance()) Load();
  return *StoredProfile::instance();
}

engine::Json AdsHistory::ToJson() const {
  engine::Json json = engine::Json::object();
  json["rewardVideoLevelPassed"] = rewardVideoLevelPassed;
  json["firstTimeStartGame"] = firstTimeStartGame;
  json["firstTimeGamePlayed"] = firstTimeGamePlayed;
  json["videoAdsTotal"] = videoAdsTotal;
  return json;
}

void AdsHistory::FromJson(const engine::Json& json) {
  using engine::json::ReadField;
  ReadField(json, "rewardVideoLevelPassed", rewardVideoLevelPassed);
  ReadField(json, "firstTimeStartGame", firstTimeStartGame);
  ReadField(json, "firstTimeGamePlayed", firstTimeGamePlayed);
  ReadField(json, "videoAdsTotal", videoAdsTotal);
}
