#pragma once
#include <glm/glm.hpp>

#include "UI/Animations/BaseAnimationController.h"
#include "engine/core/Color.h"
#include "engine/ui/Image.h"

/// The store screen: back button and title slide in from off-screen, the content's upper-right
/// corner moves back into place, and the background fades from clear to white (linearly, while
/// the rest moves with the panel's ease); the wallet counter slides in with them.
class StoreAnimationController : public BaseAnimationController {
 public:
  ENGINE_CLONEABLE(StoreAnimationController)

  engine::Ref<engine::RectTransform> _backBtn;
  glm::vec2 _backBtnEndPosition{0.0f};
  engine::Ref<engine::RectTransform> _storeTitle;
  glm::vec2 _storeTitleEndPosition{0.0f};
  /// Its upper-right corner's offset from its anchors animates.
  engine::Ref<engine::RectTransform> _content;
  glm::vec2 _contentEndOffsetMax{0.0f};
  engine::Ref<engine::Image> _background;

  void Awake() override;

  void RemapRefs(const engine::CloneMap& map) override {
    BaseAnimationController::RemapRefs(map);
    map.Remap(_backBtn);
    map.Remap(_storeTitle);
    map.Remap(_content);
    map.Remap(_background);
  }

 protected:
  void OnInStart() override;
  void OnOutStart(engine::GameObject* nextPanel) override;

 private:
  glm::vec2 _backBtnOriginalPosition{0.0f};
  glm::vec2 _storeTitleOriginalPosition{0.0f};
  glm::vec2 _contentOriginalOffsetMax{0.0f};
  engine::Color _beginColor{1.0f, 1.0f, 1.0f, 0.0f};
};
