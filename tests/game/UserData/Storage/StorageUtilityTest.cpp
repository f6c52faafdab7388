#include <map>

#include "UserData/AdsHistory.h"
#include "UserData/GameSettings.h"
#include "UserData/PlayData.h"
#include "UserData/Storage/DataHash.h"
#include "UserData/Storage/Obfuscator.h"
#include "UserData/Storage/StorageUtility.h"
#include "engine/core/Log.h"
#include "support/SaveFixture.h"

using storage_test::RecordFor;

namespace {

class StorageUtilityTest : public storage_test::SaveTest {};

// The records of fresh profiles, computed once outside this code (python3: json.dumps with
// separators (',', ':'), base64.b64encode, hashlib.sha256), with the clock at 2026-01-05 12:00.
const std::map<std::string, std::string> kDefaultRecords = {
    {"PlayData",
     "{\"data\":\"eyJfZ2VtQmFsYW5jZSI6MSwiY3VycmVudExldmVsIjoxLCJjdXJyZW50TGV2ZWxBdHRlbXB0cyI6MCwiZ2FtZXNQbGF5ZWQiOjAs"
     "ImhpZ2hTY29yZSI6bnVsbCwicHJldmlvdXNIaWdoU2NvcmUiOm51bGwsImRhaWx5SGlnaFNjb3JlIjpudWxsLCJsYXN0UGxheWVkRGF0ZVRpY2tz"
     "IjowLCJjb25zZWN1dGl2ZURheXMiOjAsImNvbnNlY3V0aXZlTWF4RGF5cyI6MCwiZ3VpZGUiOjAsImVuZW15S2lsbGVkVG90YWwiOjAsImJvc3NL"
     "aWxsZWRUb3RhbCI6MCwicG93ZXJ1cHNDb2xsZWN0ZWRUb3RhbCI6MCwiaW50ZXJhY3Rpb25BZHNDb3VudGVyIjowLCJhZHNOdW1iZXIiOjAsInJl"
     "d2FyZFZpZGVvTGV2ZWxQYXNzZWQiOjAsImZ1bGxTY3JlZW5WaWRlb0NvdW50ZXIiOjAsImZpcnN0VGltZUdhbWVQbGF5ZWQiOjAsInJlY2VpdmVk"
     "U2lnbkluQXdhcmQiOlswLDAsMCwwLDAsMCwwXSwicmVzaWduTnVtIjowfQ==\",\"check\":"
     "\"8078328eb326c94d040eec52dd5d22c93a5b8a1f13c1ccbcedf28793225845dc\"}"},
    {"Weapons",
     "{\"data\":"
     "\"eyJmaXJlUmF0ZUxldmVsIjowLCJmaXJlUG93ZXJMZXZlbCI6MCwiZmlyZVJhdGVTdGFydFByaWNlIjo1LjAsImZpcmVQb3dlclN0YXJ0"
     "UHJpY2UiOjUuMH0=\",\"check\":\"d2b60d126e16edc8c96563d743339150b7235ce0af78e3222aaeabe1baf20c2f\"}"},
    {"Income",
     "{\"data\":\"eyJnZW1MZXZlbCI6MCwib2ZmbGluZUluY29tZUxldmVsIjowLCJsYXN0UGF5b3V0VGltZSI6NjM5MDMyMTEyMDAwMDAwMDAwfQ=="
     "\","
     "\"check\":\"c4d572a7078cdc150c480c35e6e0c3262fb5d3794b2057bd1ec967fcc1489482\"}"},
    {"Characters",
     "{\"data\":"
     "\"eyJhY3RpdmVDaGFyYWN0ZXJJZCI6IjEiLCJyYW5kb21FbmFibGVkIjp0cnVlLCJ1bmxvY2tlZElkcyI6WyIxIl0sIm5ld1VubG9ja2Vk"
     "SWRzIjpbXX0=\",\"check\":\"d7d1b96e468915605f1204bbafb07539e90cc20e2f28e1e7b21d0fcb73e31748\"}"},
    {"Themes",
     "{\"data\":"
     "\"eyJhY3RpdmVUaGVtZUlkIjoiMSIsInJhbmRvbUVuYWJsZWQiOnRydWUsInVubG9ja2VkSWRzIjpbIjEiXSwibmV3VW5sb2NrZWRJZHMi"
     "OltdfQ==\",\"check\":\"f1dae81a54be90733e7840632bdac4ba36882acf0f715f31f6a2e235f9dc2419\"}"},
    {"Settings",
     "{\"data\":"
     "\"eyJzb3VuZEZ4T24iOnRydWUsIm11c2ljT24iOnRydWUsInZpYnJhdGlvbk9uIjp0cnVlLCJpc1ZpYnJhdGlvbkF2YWlsYWJsZSI6dHJ1"
     "ZX0=\",\"check\":\"512a841b8da9d3c91f3d0cc2881b4b168bb4441f06a756854da48a63ad9a0d33\"}"},
    {"Pets",
     "{\"data\":"
     "\"eyJhY3RpdmVQZXRJZCI6IjEiLCJ1bmxvY2tlZFBldHMiOlt7ImlkIjoiMSIsImFiaWxpdHlVcGdyYWRlVmFsdWUxIjowLCJhYmlsaXR5"
     "VXBncmFkZVZhbHVlMiI6MCwiYWJpbGl0eTFUcnlNYXhFZmZlY3QiOjAsImFiaWxpdHkyVHJ5TWF4RWZmZWN0IjowfV19\",\"check\":"
     "\"d673e8fa58883dd3317fe2124d6a6e0d3e5485531dc9e2ee8d7edf535da04306\"}"},
    {"Ads",
     "{\"data\":"
     "\"eyJyZXdhcmRWaWRlb0xldmVsUGFzc2VkIjowLCJmaXJzdFRpbWVTdGFydEdhbWUiOjAsImZpcnN0VGltZUdhbWVQbGF5ZWQiOjAsInZp"
     "ZGVvQWRzVG90YWwiOjB9\",\"check\":\"364327ae2976b11650816393ba751bdcd70f2471b0d774171238a88a9b7976e2\"}"},
};

TEST_F(StorageUtilityTest, FreshProfilesAreStoredExactlyAndReadBackByteForByte) {
  UserDataBundle::instance().LoadAll(1);
  AdsHistory::ResetForTests();
  AdsHistory::instance();
  for (const auto& [key, record] : kDefaultRecords) {
    EXPECT_EQ(Stored(key), record) << key;
  }
  EXPECT_EQ(store->GetInt("Data_Version"), 1);

  // Loading a stored record and writing it again gives the same bytes.
  for (const auto& [key, record] : kDefaultRecords) {
    auto text = StorageUtility::Load(key);
    ASSERT_TRUE(text.has_value()) << key;
    StorageUtility::Save(*text, key);
    EXPECT_EQ(Stored(key), record) << key;
  }
  // The padded records decode without trailing NULs: the texts end with the closing brace.
  for (const char* key : {"PlayData", "Income", "Settings", "Weapons"}) {
    auto text = StorageUtility::Load(key);
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(text->back(), '}') << key;
    EXPECT_EQ(text->find('\0'), std::string::npos) << key;
  }
  EXPECT_EQ(*StorageUtility::Load("Settings"),
            "{\"soundFxOn\":true,\"musicOn\":true,\"vibrationOn\":true,\"isVibrationAvailable\":true}");
}

TEST_F(StorageUtilityTest, EverySerialisedFieldRoundTripsIncludingExactTicks) {
  PlayData::Load();
  PlayData& p = *PlayData::instance();
  p.SetGemBalance(9'007'199'254'740'993LL);  // 2^53 + 1: a double would lose the last digit
  p.currentLevel = 42;
  p.currentLevelAttempts = 3;
  p.gamesPlayed = 77;
  p.highScore = HighScoreEntry(123456789012LL, "12", "3");
  p.previousHighScore = HighScoreEntry(5, "角色", "主题");
  p.dailyHighScore.reset();
  p.lastPlayedDateTicks = 639'032'112'000'000'123LL;
  p.consecutiveDays = 4;
  p.consecutiveMaxDays = 9;
  p.guide = 1;
  p.enemyKilledTotal = INT64_MAX;
  p.bossKilledTotal = 11;
  p.powerupsCollectedTotal = 12;
  p.interactionAdsCounter = 2;
  p.adsNumber = 5;
  p.rewardVideoLevelPassed = 6;
  p.fullScreenVideoCounter = 7;
  p.firstTimeGamePlayed = 3;
  p.receivedSignInAward = {1, 1, 0, 1, 0, 0, 0};
  p.resignNum = 2;
  p.Save();
  const std::string written = Stored("PlayData");
  const engine::Json expected = p.ToJson();

  auto loaded = StorageUtility::Load<PlayData>("PlayData");
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(loaded->ToJson(), expected);
  EXPECT_EQ(loaded->lastPlayedDateTicks, 639'032'112'000'000'123LL);
  EXPECT_EQ(loaded->gemBalance(), 9'007'199'254'740'993LL);
  EXPECT_EQ(loaded->enemyKilledTotal, INT64_MAX);
  EXPECT_EQ(loaded->previousHighScore->charId, "角色");
  EXPECT_FALSE(loaded->dailyHighScore.has_value());
  EXPECT_NE(StorageUtility::Load("PlayData")->find("\"lastPlayedDateTicks\":639032112000000123"), std::string::npos);

  PlayData::Load();  // the loader reads it back in place
  PlayData::instance()->Save();
  EXPECT_EQ(Stored("PlayData"), written);
}

TEST_F(StorageUtilityTest, DamagedRecordsLoadAsNoneAndTheLoaderWritesDefaults) {
  const std::string json = GameSettings().ToJson().dump();
  const std::string data = Obfuscator::Encode(json);
  const std::string check = DataHash::CreateCheck(data);
  std::string changedData = data;
  changedData[5] = changedData[5] == 'A' ? 'B' : 'A';
  std::string upper = check;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  ASSERT_NE(upper, check);

  const std::pair<const char*, std::string> cases[] = {
      {"one character of data changed", "{\"data\":\"" + changedData + "\",\"check\":\"" + check + "\"}"},
      {"right digest in uppercase", "{\"data\":\"" + data + "\",\"check\":\"" + upper + "\"}"},
      {"no check", "{\"data\":\"" + data + "\"}"},
      {"null check", "{\"data\":\"" + data + "\",\"check\":null}"},
      {"check of something else", "{\"data\":\"" + data + "\",\"check\":\"" + DataHash::CreateCheck(json) + "\"}"},
  };
  for (const auto& [what, record] : cases) {
    store->SetString("Settings", record);
    EXPECT_FALSE(StorageUtility::Load("Settings").has_value()) << what;
    EXPECT_FALSE(StorageUtility::Load<GameSettings>("Settings").has_value()) << what;
  }

  // The loader replaces a damaged record by the defaults, with a warning that names it.
  engine::LogCapture log;
  store->SetString("Settings",
                   "{\"data\":\"" + Obfuscator::Encode("{\"soundFxOn\":false}") + "\",\"check\":\"" + check + "\"}");
  GameSettings::Load();
  EXPECT_TRUE(GameSettings::instance()->soundFxOn);
  EXPECT_EQ(Stored("Settings"), RecordFor(json));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "The save record \"Settings\" is damaged (its check does not match its data)"));
}

TEST_F(StorageUtilityTest, UnreadableRecordsFailWithAnError) {
  const std::pair<const char*, std::string> cases[] = {
      {"not JSON", "this is not json"},
      {"empty value", ""},
      {"JSON but no record", "[1,2,3]"},
      {"no data", "{\"check\":\"" + DataHash::CreateCheck("") + "\"}"},
      {"data is no text", "{\"data\":5,\"check\":\"x\"}"},
      {"data not Base64 although the check matches",
       "{\"data\":\"%%%\",\"check\":\"" + DataHash::CreateCheck("%%%") + "\"}"},
      {"decodes to a text that is no JSON", RecordFor("not a profile")},
      {"profile JSON is no object", RecordFor("[]")},
      {"field of the wrong type", RecordFor("{\"currentLevel\":\"ten\"}")},
      {"int32 field out of range", RecordFor("{\"currentLevel\":3000000000}")},
      {"ticks given as a double", RecordFor("{\"lastPlayedDateTicks\":6.39032112e17}")},
      {"sign-in slots not an array", RecordFor("{\"receivedSignInAward\":7}")},
  };
  for (const auto& [what, record] : cases) {
    store->SetString("PlayData", record);
    EXPECT_THROW(StorageUtility::Load<PlayData>("PlayData"), StorageReadError) << what;
  }
  store->SetInt("PlayData", 3);
  EXPECT_THROW(StorageUtility::Load("PlayData"), StorageReadError) << "an integer where a record belongs";
  store->DeleteKey("PlayData");
  EXPECT_FALSE(StorageUtility::Load<PlayData>("PlayData").has_value());
  store->SetString("PlayData", RecordFor(""));
  EXPECT_FALSE(StorageUtility::Load<PlayData>("PlayData").has_value()) << "an empty profile text is none";
}

TEST_F(StorageUtilityTest, MissingAndExtraMembersAreTolerated) {
  // A record written before a field existed, with a field that no longer exists.
  store->SetString("PlayData", RecordFor("{\"currentLevel\":8,\"retiredField\":1,\"highScore\":{\"score\":50}}"));
  auto p = StorageUtility::Load<PlayData>("PlayData");
  ASSERT_TRUE(p.has_value());
  EXPECT_EQ(p->currentLevel, 8);
  EXPECT_EQ(p->gemBalance(), 1);
  ASSERT_TRUE(p->highScore.has_value());
  EXPECT_EQ(p->highScore->score, 50);
  EXPECT_EQ(p->highScore->charId, "");
  EXPECT_FALSE(p->ToJson().contains("retiredField"));
}

TEST_F(StorageUtilityTest, SignInSlotsOfAnotherLengthAreFittedToSeven) {
  store->SetString("PlayData", RecordFor("{\"receivedSignInAward\":[1,1,1]}"));
  engine::LogCapture log;
  auto shortWeek = StorageUtility::Load<PlayData>("PlayData");
  EXPECT_EQ(shortWeek->receivedSignInAward, (std::array<int32_t, 7>{1, 1, 1, 0, 0, 0, 0}));
  store->SetString("PlayData", RecordFor("{\"receivedSignInAward\":[1,0,1,0,1,0,1,1,1]}"));
  auto longWeek = StorageUtility::Load<PlayData>("PlayData");
  EXPECT_EQ(longWeek->receivedSignInAward, (std::array<int32_t, 7>{1, 0, 1, 0, 1, 0, 1}));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
}

TEST_F(StorageUtilityTest, DeleteRemovesWithoutFlushing) {
  GameSettings::Load();
  const int commits = store->commitCount();
  StorageUtility::Delete("NotThere");
  EXPECT_FALSE(store->HasPendingWrites());
  StorageUtility::Delete("Settings");
  EXPECT_FALSE(store->HasKey("Settings"));
  EXPECT_NE(Stored("Settings"), "<none>") << "not flushed yet";
  EXPECT_EQ(store->commitCount(), commits);
}

TEST_F(StorageUtilityTest, FailedSaveIsLoggedWithKeyAndReasonAndNeverThrows) {
  GameSettings::Load();
  const std::string before = Stored("Settings");
  store->SetFailCommits(true, "disk full");
  GameSettings::instance()->soundFxOn = false;
  engine::LogCapture log;
  engine::Task<void> task;
  EXPECT_NO_THROW(task = StorageUtility::Save(*GameSettings::instance(), "Settings"));
  EXPECT_TRUE(task.IsFaulted());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Could not save \"Settings\""));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "disk full"));
  EXPECT_FALSE(GameSettings::instance()->soundFxOn) << "the profile in memory keeps its values";
  EXPECT_EQ(Stored("Settings"), before);
  EXPECT_NO_THROW(GameSettings::instance()->Save());
}

TEST_F(StorageUtilityTest, CloudCopyIsThePlainJsonAndLogsOnlyWhenDone) {
  GameSettings::Load();
  engine::LogCapture log;
  auto task = GameSettings::instance()->CloudSave();
  ASSERT_EQ(cloud->uploads().size(), 1u);
  EXPECT_EQ(cloud->uploads()[0].key, "Settings");
  EXPECT_EQ(cloud->uploads()[0].text,
            "{\"soundFxOn\":true,\"musicOn\":true,\"vibrationOn\":true,\"isVibrationAvailable\":true}");
  engine::MainThread::RunPending();
  EXPECT_FALSE(log.Contains("Settings saved")) << "not before the upload completes";
  cloud->CompleteNext();
  engine::MainThread::RunPending();
  EXPECT_TRUE(task.IsCompletedSuccessfully());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Settings saved"));

  log.Clear();
  auto failed = PlayData().CloudSave();
  cloud->FailNext("offline");
  engine::MainThread::RunPending();
  EXPECT_TRUE(failed.IsFaulted());
  EXPECT_EQ(failed.ErrorMessage(), "offline");
  EXPECT_FALSE(log.Contains("saved"));
}

}  // namespace
