#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

/// The table lookup shared by the three definition tables: the first record whose id matches
/// exactly, else the first record. An empty table has no record to fall back to: that is logged
/// as an error and a default record is returned instead of reading out of range.
template <typename Definition>
Definition FindDefinitionById(const std::vector<Definition>& table, std::string_view id, std::string_view tableName) {
  for (const Definition& d : table)
    if (d.id == id) return d;
  if (table.empty()) {
    engine::Log::Error(std::string(tableName) + " is empty; no record for id \"" + std::string(id) + "\"");
    return Definition{};
  }
  return table.front();
}
