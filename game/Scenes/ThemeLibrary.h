#pragma once
#include <string_view>
#include <vector>

#include "Theme/ThemeLook.h"

/// Makes the themes' templates known to the resource loader under the template names of the theme
/// table, from the looks in assets/theme_looks.json. A theme the file lacks, a damaged member or a
/// missing file is logged and gets the default look, so every theme of the table can be loaded.
class ThemeLibrary {
 public:
  static constexpr const char* kAssetFile = "theme_looks.json";

  /// Registers every look of the file, then a default look for each theme of the theme table
  /// (when one exists) that has no template yet. Returns the number of templates registered.
  static int RegisterAll(std::string_view relativePath = kAssetFile);
  /// The looks described by a designer text (never throws; errors are logged naming `source`).
  static std::vector<ThemeLook> ParseLooks(std::string_view text, std::string_view source);
};
