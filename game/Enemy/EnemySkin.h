#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/render/Renderer.h"

/// Makes an enemy's skin from one of the theme's skin templates and colours it by the enemy's
/// value along the theme's colour ramp, on the enemy's own material copies.
class EnemySkin : public engine::Component {
 public:
  ENGINE_CLONEABLE(EnemySkin)

  /// The skin template the enemy was made with (split children get the same).
  engine::Template skinTemplate;

  EnemySkin() = default;
  EnemySkin(const EnemySkin& other) : engine::Component(other), skinTemplate(other.skinTemplate) {}

  void Init(const engine::Template& prefab, bool worldPositionStays);

  void Start() override;
  void OnDestroy() override;

  static engine::Color GetColor(float value);
  const std::vector<engine::Ref<engine::Renderer>>& skinRenderers() const { return _skinRenderers; }

 private:
  void OnValueChanged(int64_t value);
  void SetSkinColor(const engine::Color& color);

  std::vector<engine::Ref<engine::Renderer>> _skinRenderers;
  engine::Ref<engine::Component> _subscribedValue;
  engine::ListenerId _listener;
};
