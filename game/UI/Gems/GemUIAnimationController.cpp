/*
 * Gives the gem pop-ups one container, shared through a static reference, and places each over its
 * gem. Start or SetParentUI must supply that container before CreateUIObject runs, or the copy
 * goes to the root with a warning.
 */
#include "UI/Gems/GemUIAnimationController.h"

#include "Collectable/Gem/Gem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"

void GemUIAnimationController::Start() {
  if (s_parentUI) return;
  if (engine::GameObject* panel = engine::Engine::Current().Find("GemUIAnimationPanel")) {
    s_parentUI.Reset(panel);
  }
}

engine::GameObject* GemUIAnimationController::CreateUIObject(const engine::Template& prefab) {
  if (!prefab) return nullptr;
  if (engine::Transform* parent = parentUI()) return prefab.Instantiate(parent, false);
  engine::Log::Warning("GemUIAnimationController: no \"GemUIAnimationPanel\"; the pop-up stands at the root");
  return prefab.Instantiate();
}

void GemUIAnimationController::AlignObjectWithGem(engine::Transform& target) {
  Gem* gem = _gem.Get();
  engine::Camera* camera = engine::Camera::main();
  if (!gem || !camera) return;
  glm::vec3 screen = camera->WorldToScreenPoint(gem->transform().position());
  // Only x and y follow the gem; the target keeps its own z.
  target.SetPosition({screen.x, screen.y, target.position().z});
}
