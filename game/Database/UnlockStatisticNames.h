#pragma once
#include <array>
#include <string_view>

/// The statistics an unlock rule of the definition tables can name, spelled as the tables spell
/// them. The tables check their rules against this list when they load; UnlockStats computes
/// each of them from the profiles.
struct UnlockStatisticNames {
  static constexpr std::array<std::string_view, 11> all = {
      "gamePlayed",       "highScore",       "fireRate",    "firePower",       "gemLevel",
      "enemyKilledTotal", "consecutiveDays", "passedLevel", "bossKilledTotal", "powerupsCollectedTotal",
      "videoAdsTotal",
  };

  /// Exact, case-sensitive match.
  static constexpr bool Contains(std::string_view name) {
    for (std::string_view known : all)
      if (known == name) return true;
    return false;
  }
};
