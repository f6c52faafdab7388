#pragma once
#include <string_view>

#include "Theme/ThemeLook.h"

/// Makes the themes' templates known to the resource loader under the template names of the theme
/// table, from the looks in assets/theme_looks.json. A theme the file lacks, a damaged member or a
/// missing file is logged and gets the default look, so every theme of the table can be loaded.
class ThemeLibrary {
 public:
  /// Registers every look of the file, then a default look for each theme of the theme table
  /// (when one exists) that has no template yet. Returns the number of templates registered.
  static int RegisterAll(std::string_view relativePath = ThemeLook::kAssetFile);
};
