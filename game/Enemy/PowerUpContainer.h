#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

class EnemyValue;

/// Sits on the carrier skin and turns a size-1 enemy into the carrier of a power-up: no number,
/// a picture that steps on as it takes damage, and a body that swells as its value falls.
class PowerUpContainer : public engine::Component {
 public:
  ENGINE_CLONEABLE(PowerUpContainer)

  static constexpr float kMaxScale = 3.0f;

  /// Scale of the carrier at full value.
  float initScale = 1.0f;
  engine::Ref<engine::Renderer> backgroundRenderer;
  /// Which of that renderer's materials shows the picture.
  int backgroundMaterialIndex = 2;
  /// From undamaged to most damaged.
  std::vector<engine::SpriteRef> backgroundTextures;
  std::vector<glm::vec3> originalEulerAngles{{0, 0, 0}, {0, 180, 0}};

  PowerUpContainer() = default;
  PowerUpContainer(const PowerUpContainer& other);

  /// Sets the parent's scale to the current swell again (after an animation changed it).
  void RefreshBumpScale();

  void Start() override;
  void OnDestroy() override;
  void RemapRefs(const engine::CloneMap& map) override;

  int backgroundIndex() const { return _backgroundIndex; }
  int64_t nextChangeBackgroundValue() const { return _nextChangeBackgroundValue; }
  glm::vec3 bumpScale() const { return _bumpScale; }

 private:
  void PrepareNextChange();
  void OnValueChanged(int64_t value);
  void ShowPicture();

  std::shared_ptr<engine::Material> _backgroundMaterial;
  int _backgroundIndex = 0;
  engine::Ref<EnemyValue> _enemyValue;
  engine::ListenerId _listener;
  int64_t _originalValue = 0;
  int64_t _nextChangeBackgroundValue = 0;
  glm::vec3 _bumpScale{1.0f};
};
