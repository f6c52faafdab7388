/*
 * Announces a boss level with a banner whose stages follow each other by tween completion. Reset
 * chooses the path; on a boss level PlayAppearAnimation starts two slides and the background's
 * growth, the end of the growth starts the shake, and the fade after that leads to Disappear.
 * Without a boss or a running level, Reset hides the banner and raises `onBossUIDisappear`
 * directly, so both paths lead to that event.
 */
#include "UI/BossAppearAnimationController.h"

#include "Stats/LevelStats.h"
#include "Stats/SessionStats.h"
#include "Tools/AudioController.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

// Wraps a callback so that it runs only while this component exists: a tween may outlast it, and
// the wrapped lambdas capture a bare `this`.
std::function<void()> BossAppearAnimationController::Guarded(std::function<void()> fn) {
  engine::Ref<BossAppearAnimationController> self(this);
  return [self, fn = std::move(fn)] {
    if (self) fn();
  };
}

void BossAppearAnimationController::Reset() {
  SessionStats* session = SessionStats::instance();
  _currentLevel = session ? session->currentLevel() : nullptr;
  if (!_currentLevel) {
    // Without a running game there is no boss to announce; the fire-enable still has to come.
    engine::Log::Warning("Boss banner: no running level, banner skipped");
  }
  if (_currentLevel && _currentLevel->IsBossLevel()) {
    if (engine::GameObject* panel = bossPanel.Get()) panel->SetActive(true);
    PlayAppearAnimation();
    if (AudioController* audio = AudioController::instance()) {
      audio->PlayAudio(_appearAudioClip, 1.0f);
      audio->PlayAudio(_appearAudioClip2, 1.0f);
    }
    onBossUIAppear.Raise();
  } else {
    if (engine::GameObject* panel = bossPanel.Get()) panel->SetActive(false);
    onBossUIDisappear.Raise();
  }
}

void BossAppearAnimationController::PlayAppearAnimation() {
  engine::GameObject* panel = bossPanel.Get();
  _cg.Reset(panel ? panel->GetComponent<engine::CanvasGroup>() : nullptr);
  // The fade of an earlier run leaves the group at 0, which would keep the banner invisible.
  if (engine::CanvasGroup* cg = _cg.Get()) cg->SetAlpha(1.0f);
  PlayMoveXAnimaition(iconPanel.Get(), moveDuration, iconStartX);
  PlayMoveXAnimaition(textPanel.Get(), moveDuration, textPanelStartX);
  PlayScaleYAnimaition(background.Get(), scaleDuration, 0.0f);
}

void BossAppearAnimationController::PlayMoveXAnimaition(engine::GameObject* go, float duration, float startX) {
  engine::RectTransform* rect = engine::RectTransform::Of(go);
  if (!rect) return;
  // The current position becomes the target, so the element must be at rest when this is called.
  // With the defaults the icon jumps to x -651.9, waits 0.6 s and is back in place at 1.1 s; y
  // stays as it was.
  glm::vec2 end = rect->anchoredPosition();
  rect->SetAnchoredPosition({startX, end.y});
  engine::Tweens::AnchoredPosition(*rect, end, duration).SetDelay(_delayTime);
}

void BossAppearAnimationController::PlayScaleYAnimaition(engine::GameObject* go, float duration, float startScaleY) {
  if (!go) {
    // The growth carries the rest of the banner; without it the banner still has to end.
    StartShakeAndFadeOut();
    return;
  }
  engine::Transform& t = go->transform();
  // As with the slides, the present scale is the target, so a call during the growth would take a
  // partial height as the full one.
  glm::vec3 end = t.localScale();
  t.SetLocalScale({end.x, startScaleY, end.z});
  engine::Tweens::Scale(t, end, duration).SetDelay(_delayTime).OnComplete(Guarded([this] { OnScaleCompleted(); }));
}

void BossAppearAnimationController::StartShakeAndFadeOut() {
  // With the default times the growth ends 1.1 s after the start, the shake at 2.1 s, the fade
  // begins at 3.1 s and the banner is gone at 5.6 s.
  auto fade = Guarded([this] {
    engine::CanvasGroup* cg = _cg.Get();
    // With no opacity group there is nothing to fade, so the banner goes right after the shake,
    // without `fadeoutDelay`.
    if (!cg) {
      Disappear();
      return;
    }
    engine::Tweens::Alpha(*cg, 0.0f, fadeoutDuration).SetDelay(fadeoutDelay).OnComplete(Guarded([this] {
      Disappear();
    }));
  });
  engine::GameObject* panel = bossPanel.Get();
  if (!panel) {
    fade();
    return;
  }
  engine::Tweens::ShakePosition(panel->transform(), shakeDuration, shakeMagnitude).OnComplete(fade);
}

void BossAppearAnimationController::Disappear() {
  if (engine::GameObject* panel = bossPanel.Get()) panel->SetActive(false);
  onBossUIDisappear.Raise();
}
