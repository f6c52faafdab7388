#include "UserData/AdsHistory.h"

#include "Tools/Storage/StorageUtility.h"
#include "engine/json/JsonFields.h"

std::unique_ptr<AdsHistory> AdsHistory::_sInstance;

AdsHistory& AdsHistory::instance() {
  if (!_sInstance) {
    std::optional<AdsHistory> loaded = StorageUtility::Load<AdsHistory>(kStorageKey);
    if (loaded) {
      _sInstance = std::make_unique<AdsHistory>(std::move(*loaded));
    } else {
      _sInstance = std::make_unique<AdsHistory>();
      _sInstance->Save();
    }
  }
  return *_sInstance;
}

void AdsHistory::Save() { StorageUtility::Save(*this, kStorageKey); }

void AdsHistory::Delete() { StorageUtility::Delete(kStorageKey); }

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
