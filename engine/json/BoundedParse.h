#pragma once
// Every text the game parses (save records, designer data) goes through here: a value nested
// deeper than kMaxJsonDepth is refused before the JSON library sees it. No file the game writes
// or ships comes near the bound, and a document thousands of levels deep would otherwise run the
// library's and the readers' recursion off the end of the stack.
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/json/Json.h"

namespace engine::json {

inline constexpr size_t kMaxJsonDepth = 100;

/// Raised for a text nested deeper than kMaxJsonDepth; a JsonException like any parse error.
class JsonTooDeep : public JsonException {
 public:
  explicit JsonTooDeep(const std::string& what) : JsonException(0, what.c_str()) {}
};

/// How deeply arrays and objects nest in `text` (0 for a bare scalar), counting only brackets
/// outside strings; stops counting once `limit` is passed.
size_t NestingDepth(std::string_view text, size_t limit = kMaxJsonDepth);

/// Parses `text`; throws JsonException on malformed text, JsonTooDeep when it nests too deeply.
Json ParseBounded(std::string_view text);

/// Parses `text`; a discarded value (is_discarded()) when it is malformed or nests too deeply,
/// with the reason in `why` when given.
Json ParseBoundedOrDiscarded(std::string_view text, std::string* why = nullptr);

}  // namespace engine::json
