#pragma once

namespace engine {
class Engine;
}

class AdsManager;
class LocalizationManager;
class MessageBar;

/// The game scene's front-end services: the ads access point (made once per process, it
/// survives scene loads), the localisation with the language file, and the message bar.
class FrontEndServices {
 public:
  /// The language file under the asset folder.
  static constexpr const char* kLanguageFile = "languages.json";

  struct Objects {
    AdsManager* ads = nullptr;
    LocalizationManager* localization = nullptr;
    MessageBar* messageBar = nullptr;
  };
  /// Builds the three in the current scene; the ads access point only when none exists yet.
  static Objects Build(engine::Engine& engine);
};
