#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Collectable/Gem/GemInfo.h"
#include "engine/core/Color.h"
#include "engine/json/Json.h"

/// The gem table: the denominations gems drop in, by ascending value. One table is made current
/// at scene start (Choose); the shipped one lives in assets/gems.json.
class GemSettings {
 public:
  static constexpr const char* kAssetFile = "gems.json";

  /// The default table: 1, 2, 5, 10, 50, 100, 250 and 1000, each with its colour.
  GemSettings();

  /// The table made current by Choose; nullptr before.
  static GemSettings* current() { return s_current.get(); }
  static void Choose(std::shared_ptr<GemSettings> gemSettings);

  /// Reads the table under the asset folder. A missing file gives the defaults with a warning;
  /// see FromJsonText for everything else.
  static std::shared_ptr<GemSettings> LoadAsset();
  static std::shared_ptr<GemSettings> LoadFromFile(const std::string& path);
  /// The table described by a designer text: {"gems": [{"value": 1, "color": "#FF3434"}, ...]}.
  /// An entry with a bad value (not a whole number of 1 or more) or a bad colour is left out; a
  /// malformed text or a table left empty gives the defaults; the entries are put in ascending
  /// order. Each problem is logged naming `source`. Never throws.
  static GemSettings FromJsonText(std::string_view text, std::string_view source);
  static GemSettings FromJson(const engine::Json& json, std::string_view source);

  const std::vector<GemInfo>& GetGemInfos() const { return gems; }
  /// The colour of the first entry of exactly `value`; white when there is none.
  engine::Color GetColorForValue(int value) const;

  /// Gives every entry without one a material of its own, coloured with its colour ("_Color").
  void MakeMaterials();

  std::vector<GemInfo> gems;

 private:
  static inline std::shared_ptr<GemSettings> s_current;
};
