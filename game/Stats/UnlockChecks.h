#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class CharacterProfile;
class ThemeProfile;
class PetProfile;

/// The unlock rules of the three collection profiles: which items of the definition tables have
/// reached the value of their unlock statistic. The profiles' Check... operations run these.
class UnlockChecks {
 public:
  using SendEvent = std::function<void(const std::string& eventName)>;

  /// Where PetProfile::CheckForPetsToUnlock sends its unlock events: the game's ads and
  /// analytics access point installs its SendEvent here. Unset, the events are dropped.
  static inline SendEvent eventSender;

  /// Ids of the character table, in table order, that `profile` does not own and whose unlock
  /// statistic has reached its value. Unlocks nothing.
  static std::vector<std::string> CharactersToUnlock(const CharacterProfile& profile);
  /// The same over the theme table.
  static std::vector<std::string> ThemesToUnlock(const ThemeProfile& profile);
  /// Unlocks, in id order, every pet of the pet table that has reached its value, and returns
  /// their ids; pets "2" to "5" each announce their unlock through `sendEvent`. Does not save.
  static std::vector<std::string> UnlockPets(PetProfile& profile, const SendEvent& sendEvent);

  /// The analytics event of a pet's unlock ("2" to "5"), or empty for any other id.
  static std::string_view PetUnlockEvent(std::string_view id);

  /// Whether a record with this rule is unlockable now (the statistic is computed afresh).
  static bool Reached(std::string_view unlockStats, int unlockValue);
};
