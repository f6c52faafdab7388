#pragma once
#include "Database/ThemeDefinition.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

/// Loads the active (or a random owned) theme when the stage is reloaded; the theme object is a
/// child of the controller's object.
class ThemeController : public engine::Component {
 public:
  ENGINE_CLONEABLE(ThemeController)

  /// Loads the theme the profile asks for, unless it is loaded already.
  void Reload();
  /// Destroys the loaded theme object; it stops being the current theme at once.
  void CleanUp();
  void LoadTheme(const ThemeDefinition& themeData);

  engine::GameObject* themeLoaded() const { return _themeLoaded.Get(); }

 private:
  engine::Ref<engine::GameObject> _themeLoaded;
};
