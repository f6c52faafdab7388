#include "engine/json/DataReader.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/json/BoundedParse.h"
#include "engine/json/JsonFields.h"

namespace engine::json {

// Only a reference to the object is kept, so the JSON must outlive this reader and those made from
// it.
DataReader::DataReader(const Json& object, std::string source, std::string path)
    : json_(object), source_(std::move(source)), path_(std::move(path)) {}

const Json* DataReader::Find(const char* name) {
  known_.insert(name);
  if (!json_.is_object()) {
    // Asked for members, so an object was due: say so once, and every member keeps its default.
    if (!reportedNotObject_) {
      reportedNotObject_ = true;
      Log::Error(source_ + ": " + (path_.empty() ? std::string("the file") : path_) +
                 " is not an object; its defaults are used");
    }
    return nullptr;
  }
  auto it = json_.find(name);
  return it == json_.end() || it->is_null() ? nullptr : &*it;
}

std::string DataReader::NumberText(double value) {
  char buffer[32];
  // Without a precision, to_chars writes the shortest text that reads back as the same double: 0.5
  // gives "0.5", where to_string would give "0.500000". That takes at most 24 characters, so the
  // buffer is large enough.
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::to_string(value);
}

std::string DataReader::Where(const std::string& member) const { return path_.empty() ? member : path_ + "." + member; }

// The result is always false, so a read can log and give up in one return statement.
bool DataReader::Fail(const std::string& member, const std::string& why) const {
  Log::Error(source_ + ": " + Where(member) + " " + why + "; the default is used");
  return false;
}

namespace {

// " from A to B", " at least A", " at most B" or nothing, for the messages.
std::string RangeText(double min, double max) {
  if (min == DataReader::kNoMin && max == DataReader::kNoMax) return {};
  if (min == DataReader::kNoMin) return " at most " + DataReader::NumberText(max);
  if (max == DataReader::kNoMax) return " at least " + DataReader::NumberText(min);
  return " from " + DataReader::NumberText(min) + " to " + DataReader::NumberText(max);
}

// Held as a double so that the check runs before narrowing; converting a double beyond float's
// range is undefined behaviour.
constexpr double kFloatMax = std::numeric_limits<float>::max();

}  // namespace

bool DataReader::NumberIn(const char* name, const Json& v, double min, double max, double& out) {
  // NaN must be stopped here: both range comparisons below are false for it, so it would pass as
  // in range.
  if (!v.is_number() || !std::isfinite(v.get<double>())) return Fail(name, "is not a number");
  double d = v.get<double>();
  if (d < min || d > max) return Fail(name, "is not a number" + RangeText(min, max));
  out = d;
  return true;
}

bool DataReader::Number(const char* name, double& out, double min, double max) {
  const Json* v = Find(name);
  return v && NumberIn(name, *v, min, max, out);
}

bool DataReader::Number(const char* name, float& out, double min, double max) {
  double d = 0;
  if (!Number(name, d, min, max)) return false;
  // Reached only when the double overload succeeded, so a bad member is logged once. With no
  // bounds given, 1e300 passes there and is refused here.
  if (std::fabs(d) > kFloatMax) return Fail(name, "is not a number in the range of a float");
  out = static_cast<float>(d);
  return true;
}

bool DataReader::Integer(const char* name, int32_t& out, int64_t min, int64_t max) {
  const Json* v = Find(name);
  if (!v) return false;
  std::optional<int64_t> i = ExactInt64(*v);
  if (!i || *i < min || *i > max) {
    return Fail(name, "is not a whole number" + RangeText(static_cast<double>(min), static_cast<double>(max)));
  }
  // The cast does not check anything itself; bounds passed by the caller must lie within int32_t.
  out = static_cast<int32_t>(*i);
  return true;
}

bool DataReader::Flag(const char* name, bool& out) {
  const Json* v = Find(name);
  if (!v) return false;
  if (!v->is_boolean()) return Fail(name, "is not true or false");
  out = v->get<bool>();
  return true;
}

bool DataReader::Text(const char* name, std::string& out) {
  const Json* v = Find(name);
  if (!v) return false;
  if (!v->is_string()) return Fail(name, "is not a text");
  out = v->get<std::string>();
  return true;
}

bool DataReader::Pair(const char* name, float& a, float& b) {
  const Json* v = Find(name);
  if (!v) return false;
  auto ok = [&](const Json& e) {
    return e.is_number() && std::isfinite(e.get<double>()) && std::fabs(e.get<double>()) <= kFloatMax;
  };
  // The size is tested before the entries are indexed, and both entries before either output is
  // written, so [1, "x"] changes neither a nor b.
  if (!v->is_array() || v->size() != 2 || !ok((*v)[0]) || !ok((*v)[1])) return Fail(name, "is not a pair of numbers");
  a = (*v)[0].get<float>();
  b = (*v)[1].get<float>();
  return true;
}

bool DataReader::Choice(const char* name, int& out, std::initializer_list<const char*> names) {
  const Json* v = Find(name);
  if (!v) return false;
  const int count = static_cast<int>(names.size());
  // With the names "Low" and "High", both 1 and "High" give 1. The index 2 and the text "high"
  // match nothing and are logged, since the comparison is exact.
  if (std::optional<int64_t> i = ExactInt64(*v); i && *i >= 0 && *i < count) {
    out = static_cast<int>(*i);
    return true;
  }
  if (v->is_string()) {
    int index = 0;
    for (const char* n : names) {
      if (v->get<std::string>() == n) {
        out = index;
        return true;
      }
      ++index;
    }
  }
  std::string list;
  for (const char* n : names) list += (list.empty() ? "" : ", ") + std::string(n);
  return Fail(name, "is not one of " + list);
}

bool DataReader::Numbers(const char* name, std::vector<float>& out, size_t minSize, double min, double max) {
  const Json* v = Find(name);
  if (!v) return false;
  if (!v->is_array()) return Fail(name, "is not a list of numbers");
  if (v->size() < minSize) return Fail(name, "has fewer than " + std::to_string(minSize) + " entries");
  // Filled on the side and moved into out at the end, so a bad entry halfway leaves the caller's
  // list whole. An empty list passes when minSize is 0 and then empties out.
  std::vector<float> result;
  for (const Json& e : *v) {
    // A null entry fails here as not a number, unlike a null member, which counts as absent.
    if (!e.is_number() || !std::isfinite(e.get<double>()) || e.get<double>() < min || e.get<double>() > max ||
        std::fabs(e.get<double>()) > kFloatMax) {
      return Fail(name, "does not hold numbers" + RangeText(min, max));
    }
    result.push_back(e.get<float>());
  }
  out = std::move(result);
  return true;
}

bool DataReader::Integers(const char* name, std::vector<int32_t>& out, size_t minSize, int64_t min, int64_t max) {
  const Json* v = Find(name);
  if (!v) return false;
  if (!v->is_array()) return Fail(name, "is not a list of whole numbers");
  if (v->size() < minSize) return Fail(name, "has fewer than " + std::to_string(minSize) + " entries");
  std::vector<int32_t> result;
  for (const Json& e : *v) {
    std::optional<int64_t> i = ExactInt64(e);
    if (!i || *i < min || *i > max) {
      return Fail(name, "does not hold whole numbers" + RangeText(static_cast<double>(min), static_cast<double>(max)));
    }
    // As in Integer, the caller's bounds must keep the value within int32_t.
    result.push_back(static_cast<int32_t>(*i));
  }
  out = std::move(result);
  return true;
}

std::optional<DataReader> DataReader::Object(const char* name) {
  const Json* v = Find(name);
  if (!v) return std::nullopt;
  if (!v->is_object()) {
    Fail(name, "is not an object");
    return std::nullopt;
  }
  return Member(*v, name);
}

// The value's kind is not checked: a reader over something other than an object finds no members,
// so its reads keep their defaults without logging.
DataReader DataReader::Member(const Json& value, const std::string& name) const {
  return DataReader(value, source_, Where(name));
}

DataReader DataReader::Entry(const Json& value, const std::string& name, size_t index) const {
  // Entry 2 of the list "waves" inside "level" is named "level.waves[2]" in log lines.
  return DataReader(value, source_, Where(name) + "[" + std::to_string(index) + "]");
}

void DataReader::WarnUnknownMembers(const char* kind) const {
  if (!json_.is_object()) return;
  // Looks at this object's own members only; a nested object needs the same call on its own
  // reader.
  for (auto it = json_.begin(); it != json_.end(); ++it) {
    if (!known_.count(it.key())) {
      Log::Warning(source_ + ": unknown " + kind + " \"" + Where(it.key()) + "\" is ignored");
    }
  }
}

std::optional<std::string> ReadDataFile(const std::string& path, std::string_view what, std::string_view fallback) {
  std::error_code ec;
  // The error_code overload does not throw on a file system error. A directory also counts as not
  // found.
  if (!std::filesystem::is_regular_file(path, ec)) {
    Log::Warning(std::string(what) + " " + path + " not found; " + std::string(fallback));
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // A failed open sets failbit, which is neither good nor eof. An empty file passes and gives
  // empty text, which ParseDataText then refuses as invalid JSON.
  if (!in.good() && !in.eof()) {
    Log::Error(std::string(what) + " " + path + " cannot be read; " + std::string(fallback));
    return std::nullopt;
  }
  return text.str();
}

std::optional<Json> ParseDataText(std::string_view text, std::string_view source, std::string_view fallback) {
  std::string why;
  Json json = ParseBoundedOrDiscarded(text, &why);
  if (json.is_discarded()) {
    Log::Error(std::string(source) + ": " + why + "; " + std::string(fallback));
    return std::nullopt;
  }
  return json;
}

}  // namespace engine::json
