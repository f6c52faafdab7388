/*
 * Draws the world once per frame by filtering the renderers' shared draw list and calling Draw on
 * what remains. Collect keeps the list's order, so no sorting happens here. Render and
 * CollectInDrawOrder share it and so apply the same filter.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"

namespace engine {

void RenderSystem::Collect(std::vector<Renderer*>& items) const {
  items.clear();
  Camera* camera = Camera::main();
  Engine* engine = Engine::CurrentOrNull();
  if (!camera || !engine) return;
  const glm::vec3 eye = camera->viewPosition();
  const glm::vec3 fwd = camera->forward();
  for (const Renderer::DrawEntry& e : Renderer::InDrawOrder()) {
    Renderer* r = e.renderer;
    GameObject* go = r->gameObject();
    // The draw list is shared by the whole process, so renderers of another engine are dropped
    // here.
    if (!go || go->engine() != engine || !r->isActiveAndEnabled() || go->destroyRequested()) continue;
    // Depth is measured along the view direction, not as straight distance, and judged at the
    // object's origin only.
    float depth = glm::dot(r->transform().position() - eye, fwd);
    if (depth < camera->nearClipPlane || depth > camera->farClipPlane) continue;
    items.push_back(r);
  }
}

std::vector<Renderer*> RenderSystem::CollectInDrawOrder() const {
  std::vector<Renderer*> items;
  Collect(items);
  return items;
}

void RenderSystem::Render() {
  // Reset before the early return, so a skipped frame reports 0.
  drawn_ = 0;
  Graphics* graphics = Graphics::Current();
  Camera* camera = Camera::main();
  if (!graphics || !camera || !graphics->drawsFrames()) return;
  RenderContext context(*graphics, *camera);
  Collect(items_);
  for (Renderer* r : items_) {
    r->Draw(context);
    ++drawn_;
  }
}

}  // namespace engine
