#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/json/Json.h"

/// One best score with the character and theme it was made with.
class HighScoreEntry {
 public:
  HighScoreEntry() = default;
  HighScoreEntry(int64_t score, std::string characterId, std::string themeId)
      : score(score), charId(std::move(characterId)), themeId(std::move(themeId)) {}

  int64_t score = 0;
  std::string charId;
  std::string themeId;

  /// Entries compare by score alone.
  friend bool operator>(const HighScoreEntry& a, const HighScoreEntry& b) { return a.score > b.score; }
  friend bool operator<(const HighScoreEntry& a, const HighScoreEntry& b) { return a.score < b.score; }

  engine::Json ToJson() const;
  void FromJson(const engine::Json& json);

  /// An absent entry is stored as null; null or a missing member reads back as absent.
  static engine::Json ToJson(const std::optional<HighScoreEntry>& entry);
  static std::optional<HighScoreEntry> Read(const engine::Json& record, const char* name);
};
