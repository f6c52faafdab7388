/*
 * Awake registers the component as the shared instance and initializes haptics, which OnDestroy
 * releases.
 */
#include "Tools/VibrationController.h"

#include "UserData/GameSettings.h"
#include "engine/haptics/Haptics.h"

void VibrationController::Awake() {
  s_instance.Reset(this);
  engine::Haptics::Current().Initialize();
}

void VibrationController::OnDestroy() {
  engine::Haptics::Current().Release();
  // A later Awake may have registered another component, which must stay registered.
  if (s_instance.Get() == this) s_instance.Reset();
}

void VibrationController::Impact() {
  GameSettings* settings = GameSettings::instance();
  if (!settings || !settings->vibrationOn) return;
  engine::Haptics& haptics = engine::Haptics::Current();
  if (haptics.IsSupported()) haptics.LightImpact();
}
