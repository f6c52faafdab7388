#include "UserData/UserDataLoader.h"

#include "Collectable/Gem/GemSettings.h"
#include "Stats/Gameplay.h"
#include "UserData/UserDataBundle.h"
#include "engine/core/Log.h"

void UserDataLoader::Awake() {
  UserDataBundle& bundle = UserDataBundle::instance();
  if (!bundle.loaded()) bundle.LoadAll(_config.dataVersion);

  if (!_config.gameplay) {
    engine::Log::Warning("UserDataLoader: no tuning asset set; using the default tuning values");
    _config.gameplay = std::make_shared<Gameplay>();
  }
  Gameplay::Choose(_config.gameplay);
  // The game-state asset is made current by the scene itself (SessionStats::Init).
  if (!_config.gemSettings) {
    engine::Log::Warning("UserDataLoader: no gem table set; using the default gem table");
    _config.gemSettings = std::make_shared<GemSettings>();
  }
  GemSettings::Choose(_config.gemSettings);
}
