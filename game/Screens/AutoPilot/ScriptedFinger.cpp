#include "Screens/AutoPilot/ScriptedFinger.h"

#include "Enemy/Boss/BossLaser.h"
#include "Enemy/EnemyController.h"
#include "Enemy/EnemyManager.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

void ScriptedFinger::OnSceneLoaded(int /*buildIndex*/) {
  // A new scene starts without the old finger: the touch goes down again from its first frame.
  _down = false;
}

void ScriptedFinger::EndFrame() {
  if (!_enabled) return;
  engine::Engine* engine = engine::Engine::CurrentOrNull();
  engine::GameObject* spawner = engine ? engine->Find("EnemyManager") : nullptr;
  const engine::Camera* camera = engine::Camera::main();
  if (!spawner || !camera) return;
  float x = 0.0f, lowest = 0.0f;
  bool any = false;
  if (const EnemyManager* enemies = spawner->GetComponent<EnemyManager>(); enemies && enemies->aliveEnemies) {
    for (const auto& e : enemies->aliveEnemies->Items) {
      const EnemyController* enemy = e.Get();
      if (!enemy) continue;
      glm::vec3 p = enemy->transform().position();
      if (!any || p.y < lowest) {
        lowest = p.y;
        x = p.x;
        any = true;
      }
    }
    // A boss that stops to fire gives a turn upright of warning: step aside, between the beams.
    if (const EnemyController* boss = enemies->boss()) {
      const BossLaser* laser = boss->GetComponent<BossLaser>();
      if (laser && laser->state() != BossLaser::FireState::Finish) {
        float bx = boss->transform().position().x;
        x = bx + (bx > 0.0f ? -kBeamGap : kBeamGap);
      }
    }
  }
  const glm::vec2 screen(camera->WorldToScreenPoint({x, fingerY, 0.0f}));
  if (_down) {
    engine::Input::InjectTouchMove(0, screen);
  } else {
    engine::Input::InjectTouchBegin(0, screen);
    _down = true;
  }
}

void ScriptedFinger::Lift() {
  if (_down) engine::Input::InjectTouchEnd(0);
  _down = false;
  _enabled = false;
}
