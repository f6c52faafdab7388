#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

/// The unlock rules of the three collection profiles: which items of the definition tables have
/// reached the value of their unlock statistic. The profiles' Check... operations run these,
/// saying through `Owns` what the player has; the rules know no profile, so the profiles can
/// use them without a loop back.
class UnlockChecks {
 public:
  using SendEvent = std::function<void(const std::string& eventName)>;
  /// Whether the player already has the item with this id.
  using Owns = std::function<bool(const std::string& id)>;

  /// Where PetProfile::CheckForPetsToUnlock sends its unlock events: the game's ads and
  /// analytics access point installs its SendEvent here. Unset, the events are dropped.
  static inline SendEvent eventSender;

  /// Ids of the character table, in table order, not owned and whose unlock statistic has
  /// reached its value. Unlocks nothing.
  static std::vector<std::string> CharactersToUnlock(const Owns& owns);
  /// The same over the theme table.
  static std::vector<std::string> ThemesToUnlock(const Owns& owns);
  /// The same over the pet table (the pet profile unlocks them and sends their events).
  static std::vector<std::string> PetsToUnlock(const Owns& owns);

  /// The analytics event of a pet's unlock ("2" to "5"), or empty for any other id.
  static std::string_view PetUnlockEvent(std::string_view id);

  /// Whether a record with this rule is unlockable now (the statistic is computed afresh).
  static bool Reached(std::string_view unlockStats, int unlockValue);
};
