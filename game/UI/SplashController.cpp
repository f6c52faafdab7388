/*
 * Start gives the permission check a callback that loads the entry scene.
 */
#include "UI/SplashController.h"

#include "Tools/CheckAndroidPermission.h"
#include "engine/core/Engine.h"

void SplashController::Start() {
  engine::Ref<SplashController> self = this;
  auto callback = [self](bool result) {
    if (SplashController* splash = self.Get()) splash->onAndroidPermissionCheckCallback(result);
  };
  if (CheckAndroidPermission* check = _checkAndroidPermission.Get()) {
    check->Init(callback);
  } else {
    // With no check assigned the callback runs at once, so the scene change still happens.
    callback(false);
  }
}

void SplashController::onAndroidPermissionCheckCallback(bool /*result*/) {
  engine::Engine::Current().LoadScene(kEntrySceneIndex);
}
