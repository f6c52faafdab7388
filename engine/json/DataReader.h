#pragma once
// The one tolerant reader of designer data. A member that is absent (or null) keeps its default
// without a word; a member of the wrong kind or out of its range is logged as one error line,
// "<source>: <path>.<member> <why>; the default is used", and keeps its default. A reader over a
// value that is no object says "<source>: <path> is not an object; its defaults are used" at its
// first read. It never throws.
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Json.h"

namespace engine::json {

class DataReader {
 public:
  static constexpr double kNoMin = -std::numeric_limits<double>::infinity();
  static constexpr double kNoMax = std::numeric_limits<double>::infinity();

  /// Reads the members of `object`; `source` names the file in log lines, `path` the object
  /// inside it (empty for the file's top level).
  DataReader(const Json& object, std::string source, std::string path = {});

  bool IsObject() const { return json_.is_object(); }
  const Json& json() const { return json_; }
  const std::string& source() const { return source_; }
  const std::string& path() const { return path_; }

  /// The member when present and not null, else nullptr; counts the name as known.
  const Json* Find(const char* name);

  /// Any number; kept when within [min, max] and, for a float, within float range.
  bool Number(const char* name, float& out, double min = kNoMin, double max = kNoMax);
  bool Number(const char* name, double& out, double min = kNoMin, double max = kNoMax);
  /// A whole number (written without a fraction) within [min, max].
  bool Integer(const char* name, int32_t& out, int64_t min = std::numeric_limits<int32_t>::min(),
               int64_t max = std::numeric_limits<int32_t>::max());
  bool Flag(const char* name, bool& out);
  bool Text(const char* name, std::string& out);
  /// Two numbers, [a, b].
  bool Pair(const char* name, float& a, float& b);
  /// One of `names` as text, or its index as a whole number; `out` becomes the index.
  bool Choice(const char* name, int& out, std::initializer_list<const char*> names);
  /// A list of at least `minSize` numbers, each within [min, max]; replaced whole or not at all.
  bool Numbers(const char* name, std::vector<float>& out, size_t minSize = 0, double min = kNoMin, double max = kNoMax);
  bool Integers(const char* name, std::vector<int32_t>& out, size_t minSize = 0,
                int64_t min = std::numeric_limits<int32_t>::min(), int64_t max = std::numeric_limits<int32_t>::max());

  /// A member read by the caller's own rule: `parse` gives the value, or nullopt when the member
  /// is not what `expected` says.
  template <typename T, typename Parse>
  bool Parsed(const char* name, T& out, Parse parse, const char* expected) {
    const Json* v = Find(name);
    if (!v) return false;
    std::optional<T> value = parse(*v);
    if (!value) return Fail(name, std::string("is not ") + expected);
    out = std::move(*value);
    return true;
  }

  /// A reader of the member `name` when it is an object; nullopt when it is absent, and when it is
  /// no object (logged).
  std::optional<DataReader> Object(const char* name);
  /// A reader of the member object `name`, or of entry `index` of the list `name`, with its path.
  DataReader Member(const Json& value, const std::string& name) const;
  DataReader Entry(const Json& value, const std::string& name, size_t index) const;

  /// Logs the bad-field line for `member` and returns false.
  bool Fail(const std::string& member, const std::string& why) const;
  /// The path of `member` as log lines name it.
  std::string Where(const std::string& member) const;
  /// Warns once for each member of the object that no read asked for.
  void WarnUnknownMembers(const char* kind) const;

  /// Shortest text of a number as a designer wrote it (1, 0.5, 1e+300).
  static std::string NumberText(double value);

 private:
  bool NumberIn(const char* name, const Json& v, double min, double max, double& out);

  const Json& json_;
  std::string source_;
  std::string path_;
  std::set<std::string, std::less<>> known_;
  bool reportedNotObject_ = false;
};

/// The whole text of the designer file at `path`, or nullopt with one line: a warning when it is
/// missing ("<what> <path> not found; <fallback>"), an error when it cannot be read.
std::optional<std::string> ReadDataFile(const std::string& path, std::string_view what, std::string_view fallback);

/// The text of a whole designer file parsed, or nullopt with one error line naming `source`
/// and `fallback` (what the game uses instead).
std::optional<Json> ParseDataText(std::string_view text, std::string_view source, std::string_view fallback);

}  // namespace engine::json
