#pragma once
#include "PowerUp/PowerUp.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

/// One timer of the in-level display: the power-up's picture, its localised name and a gauge that
/// empties as the power-up runs out.
class PowerUpIcon : public engine::Component {
 public:
  ENGINE_CLONEABLE(PowerUpIcon)

  engine::Ref<PowerUp> linkedPowerUp;
  engine::Ref<engine::Image> icon;
  /// The remaining-time gauge.
  engine::Ref<engine::Image> slider;
  /// The localised name as a picture (a sprite term).
  engine::Ref<engine::Image> spriteName;
  /// The localised name as text, for a text term: our names are set in type, not drawn.
  engine::Ref<engine::Text> nameText;

  bool isFinished() const { return _isFinished; }

  void Start() override;
  void Update() override;
  void RemapRefs(const engine::CloneMap& map) override;

 private:
  bool _isFinished = false;
};
