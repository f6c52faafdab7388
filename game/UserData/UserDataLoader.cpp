#include "UserData/UserDataLoader.h"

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
  // The game-state asset (SessionStats::Init) and the gem table (GemSettings::Choose) are made
  // current here as well, at every scene start.
}
