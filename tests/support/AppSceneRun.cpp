#include "support/AppSceneRun.h"

#include "Scenes/GameScene.h"
#include "Screens/Staging/ScreenStaging.h"
#include "Tools/AudioClips.h"
#include "Tools/ResourceLoader.h"
#include "engine/audio/AudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThread.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/render/Screen.h"
#include "engine/sdk/DesktopSdk.h"
#include "engine/storage/DataFolder.h"
#include "engine/text/Font.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UISystem.h"

namespace player_test {

AppSceneRun::AppSceneRun(uint64_t seed, const std::string& shot, const std::string& adPolicy, glm::ivec2 screenSize)
    : world(seed) {
  engine::DataFolder::SetOverride(folder.path());
  engine::Input::Reset();
  engine::PublishingSdk::SetCurrent(std::make_shared<engine::DesktopSdk>(*engine::ParseRewardPolicy(adPolicy)));
  ResourceLoader::SetAssetRoot(SPLITFIRE_ASSET_DIR);
  engine::Font::SetAssetFontDirectory(ResourceLoader::AssetRoot() + "/fonts");
  ScreenStaging::requested = shot;
  platform = engine::Platform::Create(true);
  platform->Install(engine);
  if (screenSize != glm::ivec2(0, 0)) {
    engine::Screen::SetSize(screenSize);
    _sizedScreen = true;
  }
  AudioClips::Prepare(engine::AudioBackend::Current().audible());
  engine.AddSystem<engine::PhysicsWorld2D>();
  engine::TweenSystem::Of(engine);
  engine.AddSystem<engine::UISystem>();
  RegisterScenes(engine);
  engine.LoadSceneImmediate(kGameSceneIndex);
}

AppSceneRun::~AppSceneRun() {
  engine::Input::Reset();
  for (engine::GameObject* root : engine.RootObjects()) engine.Destroy(root);
  engine.Tick(0.0f);
  engine::MainThread::RunPending();
  engine::PublishingSdk::SetCurrent(nullptr);
  engine::DataFolder::ClearOverride();
  engine::Font::SetAssetFontDirectory("");
  if (_sizedScreen) engine::Screen::SetSize({0, 0});
  ScreenStaging::requested.clear();
}

void AppSceneRun::Frame() {
  platform->RunFrame(engine);
  engine::MainThread::RunPending();
}

}  // namespace player_test
