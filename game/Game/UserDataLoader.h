#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"

class Gameplay;
class GemSettings;

/// The scene component that loads the profiles when the game scene starts (once per process) and
/// makes the scene's designer assets current for level play. Add it before any component that
/// reads a profile or one of the assets.
class UserDataLoader : public engine::Component {
 public:
  /// What the scene sets on the component.
  struct Config {
    /// The build's data version, compared with the stored one.
    int32_t dataVersion = 1;
    /// The tuning asset; the defaults (with a warning) when none is given.
    std::shared_ptr<Gameplay> gameplay;
    /// The gem table; the defaults (with a warning) when none is given.
    std::shared_ptr<GemSettings> gemSettings;
  };

  UserDataLoader() = default;
  explicit UserDataLoader(Config config) : _config(std::move(config)) {}
  ENGINE_CLONEABLE(UserDataLoader)

  void Awake() override;

 private:
  Config _config;
};
