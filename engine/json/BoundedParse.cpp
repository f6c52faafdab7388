#include "engine/json/BoundedParse.h"

namespace engine::json {

size_t NestingDepth(std::string_view text, size_t limit) {
  size_t depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > deepest) deepest = depth;
      if (deepest > limit) return deepest;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return deepest;
}

namespace {

std::string TooDeepText() { return "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels"; }

}  // namespace

Json ParseBounded(std::string_view text) {
  if (NestingDepth(text) > kMaxJsonDepth) throw JsonTooDeep(TooDeepText());
  return Json::parse(text.begin(), text.end());
}

Json ParseBoundedOrDiscarded(std::string_view text, std::string* why) {
  if (NestingDepth(text) > kMaxJsonDepth) {
    if (why) *why = TooDeepText();
    return Json(Json::value_t::discarded);
  }
  Json json = Json::parse(text.begin(), text.end(), nullptr, false);
  if (json.is_discarded() && why) *why = "not valid JSON";
  return json;
}

}  // namespace engine::json
