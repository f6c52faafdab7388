#pragma once
#include <string>

/// Designer record of one character. Templates and pictures are resource names, resolved
/// through ResourceLoader when used.
struct CharacterDefinition {
  std::string id;
  /// Designer name; the store picks a special cell layout for names with "_dog" or "prince".
  std::string name;
  /// The character itself ("template" in the data file).
  std::string template_;
  /// The second shooter of the Brother power-up.
  std::string brotherTemplate;
  /// Bullet used while the current theme has the dark style.
  std::string lightBulletTemplate;
  /// Bullet used while the current theme has the light style.
  std::string darkBulletTemplate;
  /// Distance between parallel bullet lanes.
  float bulletPadding = 0.0f;
  std::string lockIcon;
  std::string unlockIcon;
  /// Name of the unlock statistic (also the localisation key of its condition text).
  std::string unlockStats;
  int unlockValue = 0;
};
