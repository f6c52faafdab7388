#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

/// Finds out whether the app holds a list of runtime permissions and reports it once. It never
/// prompts the player: a missing permission is only logged and reported on the next frame.
class CheckAndroidPermission : public engine::Component {
 public:
  CheckAndroidPermission() = default;
  explicit CheckAndroidPermission(std::vector<std::string> permissions) : _permissions(std::move(permissions)) {}
  ENGINE_CLONEABLE(CheckAndroidPermission)

  /// Starts the check; `onComplete` gets true when every permission is held. It is called
  /// exactly once, after which this component's object is destroyed.
  void Init(std::function<void(bool)> onComplete);

  void Update() override;

  const std::vector<std::string>& permissions() const { return _permissions; }
  void SetPermissions(std::vector<std::string> permissions) { _permissions = std::move(permissions); }

 private:
  bool AllGranted() const;
  void Complete(bool granted);

  std::vector<std::string> _permissions{"android.permission.READ_PHONE_STATE",
                                        "android.permission.WRITE_EXTERNAL_STORAGE"};
  std::function<void(bool)> _onComplete;
  bool _isInit = false;
  int64_t _initFrame = 0;
};
