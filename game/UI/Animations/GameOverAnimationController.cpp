/*
 * Brings in the results panel as a chain of tweens in which the completion of one step starts the
 * next. OnInStart puts the parts back to their starting state, then builds the chain from its last
 * step to its first, because each lambda holds a copy of its successor. A missing score label or
 * fading element passes control straight on, so the steps after it still run.
 */
#include "UI/Animations/GameOverAnimationController.h"

#include "UI/Gems/LevelGemBar.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"

void GameOverAnimationController::Awake() {
  CanvasGroupAnimationController::Awake();
  if (engine::RectTransform* r = _scorePanel.Get()) _scorePanelOriginalPoistion = r->anchoredPosition();
  if (engine::Text* t = _levelScoreText.Get()) _levelScoreOriginalLocalScale = t->transform().localScale();
}

void GameOverAnimationController::FadeInThen(engine::GameObject* element, std::function<void()> next) {
  engine::CanvasGroup* group = element ? element->GetComponent<engine::CanvasGroup>() : nullptr;
  if (!group) {
    next();
    return;
  }
  // The fade starts from the alpha the group holds at that moment: 0 after a completed FadeOut,
  // otherwise its stored value, so a group stored at 1 appears without a visible fade.
  engine::Tweens::Alpha(*group, 1.0f, _duration).SetEase(_easeType).OnComplete(Guarded(std::move(next)));
}

void GameOverAnimationController::FadeOut(engine::GameObject* element) {
  engine::CanvasGroup* group = element ? element->GetComponent<engine::CanvasGroup>() : nullptr;
  if (group) engine::Tweens::Alpha(*group, 0.0f, _duration).SetEase(_easeType);
}

static void Show(engine::GameObject* go, bool shown) {
  if (go) go->SetActive(shown);
}

void GameOverAnimationController::OnInStart() {
  // The panel's own fade runs beside the chain and reports In as finished without waiting for it.
  CanvasGroupAnimationController::OnInStart();

  engine::GameObject* label = ObjectOf(_levelScoreText.Get());
  Show(label, false);
  Show(_highScorePanel.Get(), false);
  Show(ObjectOf(_normalCollectBtn.Get()), false);
  Show(_doubleCollectAndPrizeStartPanel.Get(), false);
  Show(_prizeProgressPanel.Get(), false);
  if (engine::RectTransform* r = _scorePanel.Get()) r->SetAnchoredPosition(_scorePanelOriginalPoistion);
  if (label) label->transform().SetLocalScale(_levelScoreOriginalLocalScale);

  // The chain, last step first.
  auto prize = [this] {
    Show(_prizeProgressPanel.Get(), true);
    FadeInThen(_prizeProgressPanel.Get(), [] {});
  };
  auto doubleCollect = [this, prize] {
    LevelGemBar* bar = LevelGemBar::instance();
    // With no bar or a gem count of 0 the chain ends here, so the prize panel, which only this
    // step leads to, stays hidden too.
    if (!bar || bar->GetGemNumber() <= 0) return;
    Show(_doubleCollectAndPrizeStartPanel.Get(), true);
    FadeInThen(_doubleCollectAndPrizeStartPanel.Get(), prize);
  };
  auto collect = [this, doubleCollect] {
    engine::GameObject* button = ObjectOf(_normalCollectBtn.Get());
    Show(button, true);
    FadeInThen(button, doubleCollect);
  };
  auto highScore = [this, collect] {
    Show(_highScorePanel.Get(), true);
    FadeInThen(_highScorePanel.Get(), collect);
  };
  auto levelScore = [this, highScore] {
    engine::GameObject* label = ObjectOf(_levelScoreText.Get());
    if (!label) {
      highScore();
      return;
    }
    engine::Tweens::Scale(label->transform(), _levelScoreEndLocalscale, _duration)
        .SetEase(_easeType)
        .OnComplete(Guarded(highScore));
  };
  SlideTo(_scorePanel, _scorePanelEndPosition, 0.0f, [this, levelScore] {
    _scorePanelInFinishEvent.Raise();
    Show(ObjectOf(_levelScoreText.Get()), true);
    levelScore();
  });
}

// The inherited fade-out is not called: the four parts fade by themselves, and the finish hangs on
// the score panel's slide back.
void GameOverAnimationController::OnOutStart(engine::GameObject* nextPanel) {
  FadeOut(_highScorePanel.Get());
  FadeOut(ObjectOf(_normalCollectBtn.Get()));
  FadeOut(_doubleCollectAndPrizeStartPanel.Get());
  FadeOut(_prizeProgressPanel.Get());
  SlideTo(_scorePanel, _scorePanelOriginalPoistion, 0.0f, FinishOut(nextPanel));
}
