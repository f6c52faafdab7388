#include "Enemy/EnemyController.h"

#include "Database/Gameplay.h"
#include "Enemy/EnemyMovement.h"
#include "Enemy/EnemySkin.h"
#include "Enemy/EnemyUtil.h"
#include "Enemy/EnemyValue.h"
#include "Theme/Theme.h"
#include "UI/Animations/Base/PingPongRotateAnimation.h"
#include "engine/core/Template.h"

void EnemyController::ApplySize(int newSize) {
  size = newSize;
  EnemyUtil::ApplySize(transform(), newSize);
  if (_canvasTransform) FixCanvasTransform();
}

void EnemyController::FixCanvasTransform() {
  FixLocalPosition();
  FixCanvasLocalScale();
  FixCanvasLocalEulerAngles();
}

void EnemyController::FixLocalPosition() {
  const Gameplay* gp = Gameplay::current();
  if (!gp) return;
  const auto& heights = gp->enemyCanvasPositionY();
  // Heights are listed from size 1, so size 3 reads entry 2; a size without an entry keeps its
  // height.
  if (size < 1 || size > static_cast<int>(heights.size())) return;
  engine::Transform& canvas = _canvasTransform->transform();
  glm::vec3 p = canvas.localPosition();
  p.y = heights[static_cast<size_t>(size - 1)];
  canvas.SetLocalPosition(p);
}

void EnemyController::FixCanvasLocalScale() {
  float rootScale = transform().localScale().x;
  if (rootScale == 0.0f) return;
  engine::Transform& canvas = _canvasTransform->transform();
  // Divides the scale the canvas has now, so it may run just once per body: at root scale 2 a
  // canvas of 1 becomes 0.5, and a second run would make it 0.25.
  canvas.SetLocalScale(canvas.localScale() / rootScale);
}

void EnemyController::FixCanvasLocalEulerAngles() {
  engine::Transform& canvas = _canvasTransform->transform();
  glm::vec3 e = canvas.localEulerAngles();
  e.y = -transform().localEulerAngles().y;
  canvas.SetLocalEulerAngles(e);
}

void EnemyController::ShakeCanvas() {
  if (PingPongRotateAnimation* wobble = rotateCanvasAnim.Get()) {
    // Off and on again, so that a wobble already running starts anew.
    wobble->SetEnabled(false);
    wobble->SetEnabled(true);
  }
}

void EnemyController::Start() {
  Theme* theme = Theme::current();
  if (!theme) return;
  engine::GameObject* light = _whileValueBg.Get();
  engine::GameObject* dark = _blackValueBg.Get();
  if (light) light->SetActive(false);
  if (dark) dark->SetActive(false);
  // A dark plate behind the number on light themes, a light one on dark themes.
  engine::GameObject* shown = theme->IsThemeStyleLight() ? dark : light;
  if (shown) shown->SetActive(true);
}

void EnemyController::RemapRefs(const engine::CloneMap& map) {
  map.Remap(value, skin, movement, _canvasTransform, _whileValueBg, _blackValueBg, rotateCanvasAnim);
}
