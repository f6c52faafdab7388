#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"

class CheckAndroidPermission;

/// The splash scene: asks the permission check and then, whatever the answer, loads the entry
/// scene.
class SplashController : public engine::Component {
 public:
  ENGINE_CLONEABLE(SplashController)
  static constexpr int kEntrySceneIndex = 2;

  engine::Ref<CheckAndroidPermission> _checkAndroidPermission;

  void Start() override;
  void onAndroidPermissionCheckCallback(bool result);
  void RemapRefs(const engine::CloneMap& map) override { map.Remap(_checkAndroidPermission); }
};
