/*
 * Swaps the face texture on one of the boss renderer's materials and then hands on to
 * BossController::StartFury, which runs even when the renderer or the material is missing, so a
 * bad setup costs the face and not the fury.
 */
#include "Enemy/Boss/SecretBoss/SecretBossController.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Template.h"

void SecretBossController::StartFury() {
  engine::Renderer* renderer = _bossRenderer.Get();
  if (!renderer) {
    engine::Log::Warning("The secret boss has no renderer for its fury face");
  } else if (_expressionMaterialIndex < 0 || _expressionMaterialIndex >= renderer->materialCount()) {
    engine::Log::Warning("The secret boss has no face material " + std::to_string(_expressionMaterialIndex));
  } else {
    // The renderer's own copy: other secret bosses made from the template keep their calm face.
    renderer->materials()[static_cast<size_t>(_expressionMaterialIndex)]->SetMainTexture(_furyTexs);
  }
  BossController::StartFury();
}

void SecretBossController::RemapRefs(const engine::CloneMap& map) {
  BossController::RemapRefs(map);
  map.Remap(_bossRenderer);
}
