#pragma once
#include <string>

#include "engine/core/Color.h"

/// The pictures of the store, the upgrade screen and the unlock pop-ups, drawn from the game's
/// own data so they always match what is played: each character and pet is its template's
/// shapes flattened into one picture (grey when locked), each theme its background with its
/// enemy colours. Also the state images of the buttons whose look the screens swap by name.
class ProductArt {
 public:
  /// State images of the sign-in buttons and cells, and of the pet choice buttons.
  static constexpr const char* kCollectOn = "art/collect_on";
  static constexpr const char* kResignOn = "art/resign_on";
  static constexpr const char* kButtonOff = "art/button_off";
  static constexpr const char* kDoubleOn = "art/double_on";
  static constexpr const char* kDoubleOff = "art/double_off";
  static constexpr const char* kDayToCome = "art/day_to_come";
  static constexpr const char* kToday = "art/today";
  static constexpr const char* kPetUnlocked = "art/pet_unlocked";
  static constexpr const char* kPetLocked = "art/pet_locked";
  static constexpr const char* kPetSelected = "art/pet_selected";
  /// The store's tab bar with its left (characters) or right (themes) half lit.
  static constexpr const char* kTabCharacters = "art/tab_characters";
  static constexpr const char* kTabThemes = "art/tab_themes";
  /// Pixel size of the tab bar pictures.
  static constexpr int kTabWidth = 760;
  static constexpr int kTabHeight = 120;

  /// Registers every picture the three tables name (after the templates are registered), the
  /// ability label pictures the language data names when nothing else drew them, and the state
  /// images above. Pictures already in the sprite library are left as they are.
  static void RegisterAll();

  /// A copy of the sliced sprite `base` with its colour baked in, registered as `name`.
  static void Tinted(const std::string& base, const std::string& name, const engine::Color& color);
};
