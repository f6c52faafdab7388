#include "engine/json/JsonFields.h"

#include <cmath>
#include <limits>

#include "engine/json/BoundedParse.h"

namespace engine::json {
namespace {

// Being noreturn, it lets callers go on without an else: after the check in the int64 reader, `*i`
// is known to hold a value.
[[noreturn]] void Fail(const char* name, const char* expected) {
  throw JsonFieldError(std::string("member \"") + name + "\" is not " + expected);
}

int32_t ToInt32(const Json& v, const char* name) {
  auto i = ExactInt64(v);
  // The comparison is made in 64 bits, before the cast could wrap: 2147483648 is refused instead
  // of turning into -2147483648.
  if (!i || *i < std::numeric_limits<int32_t>::min() || *i > std::numeric_limits<int32_t>::max()) {
    Fail(name, "a 32-bit integer");
  }
  return static_cast<int32_t>(*i);
}

}  // namespace

std::optional<int64_t> ExactInt64(const Json& value) {
  // Unsigned values also count as integers for is_number_integer(), so they are tested first;
  // otherwise 2^63 would be read as a negative number. A float such as 3.0 matches neither test
  // and gives nullopt.
  if (value.is_number_unsigned()) {
    auto u = value.get<uint64_t>();
    if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
    return static_cast<int64_t>(u);
  }
  if (value.is_number_integer()) return value.get<int64_t>();
  return std::nullopt;
}

const Json* FindMember(const Json& obj, const char* name) {
  if (!obj.is_object()) throw JsonFieldError("the record is not a JSON object");
  auto it = obj.find(name);
  // An explicit null counts as absent. The pointer returned below refers into `obj`, so it must
  // not outlive it.
  if (it == obj.end() || it->is_null()) return nullptr;
  return &*it;
}

bool ReadField(const Json& obj, const char* name, int32_t& out) {
  const Json* v = FindMember(obj, name);
  if (!v) return false;
  out = ToInt32(*v, name);
  return true;
}

bool ReadField(const Json& obj, const char* name, int64_t& out) {
  const Json* v = FindMember(obj, name);
  if (!v) return false;
  auto i = ExactInt64(*v);
  if (!i) Fail(name, "a 64-bit integer");
  out = *i;
  return true;
}

bool ReadField(const Json& obj, const char* name, double& out) {
  const Json* v = FindMember(obj, name);
  if (!v) return false;
  if (!v->is_number()) Fail(name, "a number");
  // Integers are accepted too, but beyond 2^53 they are rounded to the nearest double.
  double d = v->get<double>();
  if (!std::isfinite(d)) Fail(name, "a finite number");
  out = d;
  return true;
}

bool ReadField(const Json& obj, const char* name, float& out) {
  double d = out;
  if (!ReadField(obj, name, d)) return false;
  // 1e39 is finite as a double yet above the largest float (about 3.4e38), so the range is tested
  // before narrowing.
  if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) Fail(name, "a float in range");
  out = static_cast<float>(d);
  return true;
}

bool ReadField(const Json& obj, const char* name, bool& out) {
  const Json* v = FindMember(obj, name);
  if (!v) return false;
  if (!v->is_boolean()) Fail(name, "true or false");
  out = v->get<bool>();
  return true;
}

bool ReadField(const Json& obj, const char* name, std::string& out) {
  const Json* v = FindMember(obj, name);
  if (!v) return false;
  if (!v->is_string()) Fail(name, "a string");
  out = v->get<std::string>();
  return true;
}

bool ReadField(const Json& obj, const char* name, std::vector<int32_t>& out) {
  const Json* v = FindMember(obj, name);
  if (!v) return false;
  if (!v->is_array()) Fail(name, "an array");
  // Filled apart from `out`, so a bad third element does not leave two new ones behind. An empty
  // array empties `out`, unlike an absent member; a null element throws.
  std::vector<int32_t> result;
  result.reserve(v->size());
  for (const Json& e : *v) result.push_back(ToInt32(e, name));
  out = std::move(result);
  return true;
}

bool ReadField(const Json& obj, const char* name, std::vector<float>& out) {
  const Json* v = FindMember(obj, name);
  if (!v) return false;
  if (!v->is_array()) Fail(name, "an array");
  std::vector<float> result;
  result.reserve(v->size());
  for (const Json& e : *v) {
    if (!e.is_number()) Fail(name, "an array of numbers");
    double d = e.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
      Fail(name, "an array of floats in range");
    }
    result.push_back(static_cast<float>(d));
  }
  out = std::move(result);
  return true;
}

bool ReadField(const Json& obj, const char* name, std::vector<std::string>& out) {
  const Json* v = FindMember(obj, name);
  if (!v) return false;
  if (!v->is_array()) Fail(name, "an array");
  std::vector<std::string> result;
  result.reserve(v->size());
  for (const Json& e : *v) {
    if (!e.is_string()) Fail(name, "an array of strings");
    result.push_back(e.get<std::string>());
  }
  out = std::move(result);
  return true;
}

Json Parse(const std::string& text) { return ParseBounded(text); }

}  // namespace engine::json
