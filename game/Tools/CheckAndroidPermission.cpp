#include "Tools/CheckAndroidPermission.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/permissions/Permissions.h"

void CheckAndroidPermission::Init(std::function<void(bool)> onComplete) {
  _onComplete = std::move(onComplete);
  if (AllGranted()) {
    Complete(true);
    return;
  }
  for (const std::string& permission : _permissions) engine::Log::Info("request permission: " + permission);
  engine::Log::Info("RequestAllPermissions....");
  _isInit = true;
  _initFrame = engine::Time::frameCount();
}

void CheckAndroidPermission::Update() {
  // The answer comes on the frame after Init, also when Init ran earlier in this same frame.
  if (!_isInit || engine::Time::frameCount() <= _initFrame) return;
  _isInit = false;
  Complete(AllGranted());
}

bool CheckAndroidPermission::AllGranted() const {
  for (const std::string& permission : _permissions)
    if (!engine::Permissions::HasUserAuthorizedPermission(permission)) return false;
  return true;
}

void CheckAndroidPermission::Complete(bool granted) {
  // Taken out first: the callback runs once, whatever it does.
  auto callback = std::move(_onComplete);
  _onComplete = nullptr;
  if (callback) callback(granted);
  engine::Destroy(gameObject());
}
