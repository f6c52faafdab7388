#pragma once
#include <functional>
#include <glm/glm.hpp>

#include "UI/Animations/CanvasGroupAnimationController.h"
#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

/// The results panel: fades in, then a chain brings its parts in one after another: the score
/// panel moves to its end position, the level score grows, then the high score, the collect
/// button and, with gems collected in the level, the double-collect panel and the prize progress
/// fade in. The chain runs to its end even if the panel goes out meanwhile.
class GameOverAnimationController : public CanvasGroupAnimationController {
 public:
  ENGINE_CLONEABLE(GameOverAnimationController)

  engine::Ref<engine::RectTransform> _scorePanel;
  /// Where the score panel moves to when the panel comes in.
  glm::vec2 _scorePanelEndPosition{0.0f};
  engine::Ref<engine::Text> _levelScoreText;
  glm::vec3 _levelScoreEndLocalscale{1.0f, 1.0f, 1.0f};
  /// Each of these four carries an opacity group.
  engine::Ref<engine::GameObject> _highScorePanel;
  engine::Ref<engine::Button> _normalCollectBtn;
  engine::Ref<engine::GameObject> _doubleCollectAndPrizeStartPanel;
  engine::Ref<engine::GameObject> _prizeProgressPanel;
  /// Raised when the score panel has arrived.
  engine::Event<> _scorePanelInFinishEvent;

  void Awake() override;

  void RemapRefs(const engine::CloneMap& map) override {
    CanvasGroupAnimationController::RemapRefs(map);
    map.Remap(_scorePanel);
    map.Remap(_levelScoreText);
    map.Remap(_highScorePanel);
    map.Remap(_normalCollectBtn);
    map.Remap(_doubleCollectAndPrizeStartPanel);
    map.Remap(_prizeProgressPanel);
  }

 protected:
  void OnInStart() override;
  void OnOutStart(engine::GameObject* nextPanel) override;

 private:
  static engine::GameObject* ObjectOf(const engine::Component* c) { return c ? c->gameObject() : nullptr; }
  /// Shows `element` and fades its opacity group to 1, then runs `next`.
  void FadeInThen(engine::GameObject* element, std::function<void()> next);
  void FadeOut(engine::GameObject* element);

  glm::vec2 _scorePanelOriginalPoistion{0.0f};
  glm::vec3 _levelScoreOriginalLocalScale{1.0f};
};
