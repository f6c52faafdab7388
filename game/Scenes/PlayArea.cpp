#include "Scenes/PlayArea.h"

#include "Shared/Layers.h"
#include "Shared/TemplateParts.h"
#include "Tools/GroundAdapter.h"
#include "Tools/SafeZoneAdapter.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/ShapeRenderer.h"

namespace PlayArea {
namespace {

using engine::GameObject;

GameObject* Solid(engine::Engine& engine, const char* name, int layer, glm::vec2 centre, glm::vec2 size,
                  bool trigger = false) {
  GameObject* go = engine.CreateObject(name);
  go->SetLayer(layer);
  go->transform().SetPosition({centre, 0.0f});
  auto* box = go->AddComponent<engine::BoxCollider2D>(size);
  box->SetIsTrigger(trigger);
  return go;
}

/// The ground is a floor seen from the front: its own z is its depth, turned to run up the screen
/// from its foot to its far edge, and its face is turned back towards the camera. The adapter
/// puts the foot on the screen's bottom edge and stretches the depth so the far edge stays put.
void BuildGround(engine::Engine& engine) {
  GameObject* ground = engine.CreateObject("Ground");
  ground->transform().SetPosition({0.0f, kGroundEdgeY - kGroundLength, kGroundDepth});
  ground->transform().SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
  ground->AddComponent<GroundAdapter>();
  GameObject* face = TemplateParts::Child(*ground, "Face");
  face->transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
  // It carries on below the foot, out of sight, for when the upgrades lower the camera.
  constexpr float kBelowFoot = 6.0f;
  face->AddComponent<engine::ShapeRenderer>(
      engine::Shape2D::RoundedRect({2.0f * kHalfWidth + 1.0f, kGroundLength + kBelowFoot}, 0.0f,
                                   {0.0f, 0.5f * (kGroundLength - kBelowFoot)}),
      engine::Color(0, 0, 0, 0.28f));
  // The far edge's highlight keeps its width on every screen: it is not stretched with the ground.
  GameObject* edge = engine.CreateObject("GroundEdge");
  edge->transform().SetPosition({0.0f, kGroundEdgeY, kGroundDepth});
  edge->AddComponent<engine::ShapeRenderer>(
      engine::Shape2D::Line({-kHalfWidth - 1.0f, 0.0f}, {kHalfWidth + 1.0f, 0.0f}, 0.05f),
      engine::Color(1, 1, 1, 0.35f));
}

}  // namespace

void Build(engine::Engine& engine) {
  const int wall = Layers::Wall();
  Solid(engine, "Bottom", wall, {0.0f, kFloorY - 0.5f}, {4.0f * kHalfWidth, 1.0f});
  Solid(engine, "WallLeft", wall, {-kHalfWidth - 0.5f, 10.0f}, {1.0f, 40.0f});
  Solid(engine, "WallRight", wall, {kHalfWidth + 0.5f, 10.0f}, {1.0f, 40.0f});
  Solid(engine, "Ceiling", wall, {0.0f, kCeilingY + 0.5f}, {4.0f * kHalfWidth, 1.0f});
  // Bullets that miss leave the screen into this zone and go back to their pool.
  Solid(engine, "Recycle", Layers::Recycle(), {0.0f, kRecycleY}, {8.0f * kHalfWidth, 2.0f}, true);
  BuildGround(engine);
}

void FitToScreen(engine::Engine& engine, GameObject& camera) {
  auto* adapter = engine.CreateObject("ScreenFit")->AddComponent<SafeZoneAdapter>();
  adapter->_cameraCenter = &camera;
  // The safe zone's top is an inactive marker, reached through its parent.
  GameObject* safeZone = engine.Find("SafeZone");
  engine::Transform* safeZoneTop = safeZone ? safeZone->transform().Find("Top") : nullptr;
  GameObject* targets[] = {engine.Find("Ceiling"), engine.Find("Recycle"),
                           safeZoneTop ? safeZoneTop->gameObject() : nullptr, engine.Find("Top")};
  for (GameObject* target : targets) {
    if (target) {
      adapter->_YAdaptTargets.emplace_back(target);
    } else {
      engine::Log::Warning("ScreenFit: an object it moves with the screen's height is missing; it stays put");
    }
  }
}

}  // namespace PlayArea
