#include "UserData/Storage/StorageUtility.h"

#include <filesystem>
#include <fstream>

#include "UserData/Storage/DataHash.h"
#include "UserData/Storage/Obfuscator.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/json/BoundedParse.h"
#include "engine/sdk/CloudSave.h"
#include "engine/storage/PrefStore.h"

namespace {

std::string Describe(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown error";
  }
}

}  // namespace

bool StorageUtility::StorageData::IsValid() const {
  if (!data || !check) return false;
  return DataHash::CreateSHA256(*data) == *check;
}

void StorageUtility::StorageData::ComputeCheck() { check = DataHash::CreateSHA256(data.value_or(std::string())); }

engine::Json StorageUtility::StorageData::ToJson() const {
  engine::Json json = engine::Json::object();
  json["data"] = data ? engine::Json(*data) : engine::Json(nullptr);
  json["check"] = check ? engine::Json(*check) : engine::Json(nullptr);
  return json;
}

StorageUtility::StorageData StorageUtility::StorageData::FromJson(const engine::Json& json) {
  if (!json.is_object()) throw StorageReadError("not a save record (no JSON object)");
  StorageData record;
  auto data = json.find("data");
  if (data == json.end() || !data->is_string()) throw StorageReadError("not a save record (no \"data\" text)");
  record.data = data->get<std::string>();
  auto check = json.find("check");
  if (check != json.end() && !check->is_null()) {
    if (!check->is_string()) throw StorageReadError("not a save record (\"check\" is no text)");
    record.check = check->get<std::string>();
  }
  return record;
}

void StorageUtility::Save(const std::string& text, const std::string& key) {
  StorageData record;
  record.data = Obfuscator::Encode(text, TextEncoding::UTF8);
  SaveToPrefs(key, record);
}

void StorageUtility::SaveToPrefs(const std::string& key, StorageData& data) {
  if (!data.check) data.check = DataHash::CreateSHA256(*data.data);
  engine::PrefStore& store = engine::PrefStore::Current();
  store.SetString(key, data.ToJson().dump());
  if (!store.Flush()) throw std::runtime_error("the preference store could not be written: " + store.lastError());
}

engine::Task<void> StorageUtility::SaveFailed(const std::string& key, std::exception_ptr error) {
  engine::Log::Error("Could not save \"" + key + "\": " + Describe(error));
  auto task = engine::Task<void>::FromException(error);
  task.Error();  // reported above; nobody else needs to observe it
  return task;
}

std::optional<StorageUtility::StorageData> StorageUtility::LoadFromPrefs(const std::string& key) {
  engine::PrefStore& store = engine::PrefStore::Current();
  std::optional<engine::PrefValue> stored = store.Value(key);
  if (!stored) return std::nullopt;
  const std::string* value = std::get_if<std::string>(&*stored);
  if (!value) {
    const auto* foreign = std::get_if<engine::ForeignPrefValue>(&*stored);
    throw StorageReadError("the record \"" + key + "\" is stored as " + (foreign ? foreign->kind : "an integer") +
                           ", not as text");
  }
  try {
    return StorageData::FromJson(engine::json::ParseBounded(*value));
  } catch (const StorageReadError& e) {
    throw StorageReadError("the record \"" + key + "\" is " + e.what());
  } catch (const std::exception& e) {
    throw StorageReadError("the record \"" + key + "\" is not JSON: " + e.what());
  }
}

std::optional<std::string> StorageUtility::Load(const std::string& key) {
  std::optional<StorageData> record = LoadFromPrefs(key);
  if (!record) return std::nullopt;
  if (!record->IsValid()) {
    const std::string reason = record->check ? "its check does not match its data" : "it has no check";
    const std::string kept = KeepStoredValue(key);
    engine::Log::Warning("The save record \"" + key + "\" is damaged (" + reason + "); it starts with its defaults" +
                         (kept.empty() ? std::string() : ", the old value is kept in " + kept));
    return std::nullopt;
  }
  try {
    return Obfuscator::Decode(*record->data, TextEncoding::UTF8);
  } catch (const std::invalid_argument&) {
    throw StorageReadError("the record \"" + key + "\" has a \"data\" that is not Base64");
  }
}

std::string StorageUtility::KeepStoredValue(const std::string& key, const std::string& why) {
  engine::PrefStore& store = engine::PrefStore::Current();
  const std::filesystem::path folder = store.folder();
  if (folder.empty()) return {};
  std::optional<engine::PrefValue> stored = store.Value(key);
  if (!stored) return {};
  std::string value;
  if (const auto* text = std::get_if<std::string>(&*stored)) {
    value = *text;
  } else if (const auto* number = std::get_if<int64_t>(&*stored)) {
    value = std::to_string(*number);
  } else {
    value = std::get<engine::ForeignPrefValue>(*stored).bytes;
  }
  // One file per replaced value: the clock's ticks, with a count when two fall on the same tick.
  const std::string stem = why + "-" + key + "-" + std::to_string(engine::Clock::Current().Now().ticks);
  std::error_code ec;
  std::filesystem::path path = folder / (stem + ".txt");
  for (int n = 2; std::filesystem::exists(path, ec); ++n) path = folder / (stem + "-" + std::to_string(n) + ".txt");
  std::ofstream out(path, std::ios::binary);
  out << value;
  out.close();
  if (!out) {
    engine::Log::Error("Could not keep the old value of \"" + key + "\" in " + path.string());
    return {};
  }
  return path.string();
}

void StorageUtility::Delete(const std::string& key) {
  engine::PrefStore& store = engine::PrefStore::Current();
  if (store.HasKey(key)) store.DeleteKey(key);
}

engine::Task<void> StorageUtility::CloudSaveText(std::string text, std::string key) {
  co_await engine::CloudSave::Current().Upload(key, text);
  engine::Log::Info(key + " saved");
}
