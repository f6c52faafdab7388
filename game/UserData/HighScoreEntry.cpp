/*
 * Converts a best score to and from JSON, with a static pair on top that handles a score that may
 * be absent.
 */
#include "UserData/HighScoreEntry.h"

#include "engine/json/JsonFields.h"

engine::Json HighScoreEntry::ToJson() const {
  engine::Json json = engine::Json::object();
  json["score"] = score;
  json["charId"] = charId;
  json["themeId"] = themeId;
  return json;
}

void HighScoreEntry::FromJson(const engine::Json& json) {
  engine::json::ReadField(json, "score", score);
  engine::json::ReadField(json, "charId", charId);
  engine::json::ReadField(json, "themeId", themeId);
}

engine::Json HighScoreEntry::ToJson(const std::optional<HighScoreEntry>& entry) {
  return entry ? entry->ToJson() : engine::Json(nullptr);
}

std::optional<HighScoreEntry> HighScoreEntry::Read(const engine::Json& record, const char* name) {
  const engine::Json* member = engine::json::FindMember(record, name);
  if (!member) return std::nullopt;
  // Absence and damage are kept apart: a null member gives nullopt above, while a number or string
  // in its place throws.
  if (!member->is_object()) throw engine::json::JsonFieldError(std::string("member \"") + name + "\" is not a record");
  HighScoreEntry entry;
  entry.FromJson(*member);
  return entry;
}
