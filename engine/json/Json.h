#pragma once
// The one way game code reaches the JSON library. `ordered_json` keeps members in insertion order:
// the stored save formats depend on member order, and the sorting `json` type would reorder them.
#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::ordered_json;
/// Base of every error the JSON library raises (parse errors, wrong types, missing members).
using JsonException = nlohmann::ordered_json::exception;

}  // namespace engine
