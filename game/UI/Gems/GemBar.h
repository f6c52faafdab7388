#pragma once
#include <cstdint>
#include <glm/glm.hpp>

#include "Tools/AdjustPositionByTextLength.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/ui/RectTransform.h"

/// The wallet counter, one instance: shows the gem balance, slides in and out with the menus,
/// bumps when gems arrive and counts down by itself when gems are spent.
class GemBar : public engine::Component {
 public:
  ENGINE_CLONEABLE(GemBar)

  /// The live counter, or nullptr.
  static GemBar* instance() { return s_instance.Get(); }

  /// Slide to the shown position after `delay` seconds.
  void In(float delay);
  /// Slide to the waiting position off screen after `delay` seconds.
  void Out(float delay);
  /// Gems arrived: they join the shown number with a bump.
  void CollectGem(int64_t gemValue);
  /// The wallet icon, where the collected gem copies fly to, or nullptr.
  engine::RectTransform* GetGemIcon() const { return _gemIcon.Get(); }
  int64_t displayNumber() const { return _displayNumber; }
  bool bumping() const { return _bumping; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void RemapRefs(const engine::CloneMap& map) override {
    map.Remap(_positionAdjuster);
    map.Remap(_gemIcon);
    map.Remap(_rectTransform);
  }

  float bumpDuration = 0.4f;
  glm::vec2 _endedPosition{0.0f};
  float _animationDuration = 0.2f;
  engine::Ref<AdjustPositionByTextLength> _positionAdjuster;
  engine::Ref<engine::RectTransform> _gemIcon;

 private:
  void WriteNumber();

  int64_t _displayNumber = 0;
  engine::Ref<engine::RectTransform> _rectTransform;
  glm::vec2 _gemBarPosition{0.0f};
  bool _bumping = false;
  float _bumpStartTime = 0.0f;
  static inline engine::Ref<GemBar> s_instance;
};
