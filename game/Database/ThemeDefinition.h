#pragma once
#include <string>

/// Designer record of one theme. The theme's looks live on its template (the Theme component);
/// new per-theme data goes here as further fields.
struct ThemeDefinition {
  std::string id;
  std::string name;
  /// The theme's scene object ("template" in the data file).
  std::string template_;
  std::string lockIcon;
  std::string unlockIcon;
  /// Name of the unlock statistic (also the localisation key of its condition text).
  std::string unlockStats;
  int unlockValue = 0;
};
