#include "Scenes/StandInGameFlow.h"

#include <string>

#include "Game/GameManager.h"
#include "Stats/Gameplay.h"
#include "Tools/ResourceLoader.h"
#include "engine/core/Log.h"
#include "engine/json/Json.h"

void StandInGameFlow::Attach(GameManager& gameManager) {
  _gameManager = &gameManager;
  engine::Ref<StandInGameFlow> self = this;
  gameManager.onWaitForNewGame.Add(
      [self] {
        if (StandInGameFlow* flow = self.Get()) flow->StartCoroutine(flow->StartGameLater());
      },
      this);
  gameManager.onLevelPassed.Add(
      [self] {
        if (StandInGameFlow* flow = self.Get())
          flow->StartCoroutine(flow->ReloadStageLater(flow->afterLevelPassedDelay));
      },
      this);
  gameManager.onGameOver.Add(
      [self] {
        if (StandInGameFlow* flow = self.Get()) flow->StartCoroutine(flow->ReloadStageLater(flow->afterGameOverDelay));
      },
      this);
}

engine::Routine StandInGameFlow::StartGameLater() {
  co_await engine::WaitForSeconds(startDelay);
  if (GameManager* gm = _gameManager.Get()) gm->StartNewGame();
}

engine::Routine StandInGameFlow::ReloadStageLater(float seconds) {
  co_await engine::WaitForSeconds(seconds);
  // Reset announces the stage reload and the wait for a new game, which starts the next one.
  if (GameManager* gm = _gameManager.Get()) gm->Reset();
}

std::shared_ptr<Gameplay> StandInGameFlow::TuningForThisBuild() {
  engine::Json json = engine::Json::object();
  if (auto text = ResourceLoader::LoadText(Gameplay::kAssetFile)) {
    try {
      json = engine::Json::parse(*text);
    } catch (const engine::JsonException& e) {
      engine::Log::Error(std::string(Gameplay::kAssetFile) + " is not valid JSON (" + e.what() +
                         "); the default tuning is used");
      json = engine::Json::object();
    }
  }
  if (json.is_object()) {
    json["bossesEnabled"] = false;
    engine::Log::Info("Bosses are not in this build yet: every level is a normal level");
  }
  return std::make_shared<Gameplay>(Gameplay::FromJson(json, Gameplay::kAssetFile));
}
