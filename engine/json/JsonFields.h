#pragma once
// Strict readers for members of plain records. A member that is absent leaves the field as it is
// (a record written before the field existed); a member of the wrong kind throws JsonFieldError.
// Integers are read from the integer representation only, never through a double, so 64-bit tick
// counts keep every digit.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/json/Json.h"

namespace engine::json {

class JsonFieldError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The value as an exact int64, or nullopt when it is not an integer that fits.
std::optional<int64_t> ExactInt64(const Json& value);

/// Reads `obj[name]` into `out` when present. Throws JsonFieldError when `obj` is no object or
/// the member has the wrong type or does not fit the field.
bool ReadField(const Json& obj, const char* name, int32_t& out);
bool ReadField(const Json& obj, const char* name, int64_t& out);
bool ReadField(const Json& obj, const char* name, double& out);
bool ReadField(const Json& obj, const char* name, float& out);
bool ReadField(const Json& obj, const char* name, bool& out);
bool ReadField(const Json& obj, const char* name, std::string& out);
bool ReadField(const Json& obj, const char* name, std::vector<int32_t>& out);
bool ReadField(const Json& obj, const char* name, std::vector<float>& out);
bool ReadField(const Json& obj, const char* name, std::vector<std::string>& out);

/// The member `name` when present (and not null), else nullptr. Throws when `obj` is no object.
const Json* FindMember(const Json& obj, const char* name);

/// Parses a whole text; throws JsonException on malformed text.
Json Parse(const std::string& text);

}  // namespace engine::json
