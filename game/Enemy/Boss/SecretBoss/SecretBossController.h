#pragma once
#include "Enemy/Boss/BossController.h"
#include "engine/core/Object.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

/// The secret boss, met by the shadow character: a boss whose face turns furious with it.
class SecretBossController : public BossController {
 public:
  ENGINE_CLONEABLE(SecretBossController)

  /// The furious face.
  engine::SpriteRef _furyTexs;
  /// Which of the boss renderer's materials carries the face, counted from 0.
  int _expressionMaterialIndex = 2;
  engine::Ref<engine::Renderer> _bossRenderer;

  SecretBossController() = default;

  void StartFury() override;
  void RemapRefs(const engine::CloneMap& map) override;
};
