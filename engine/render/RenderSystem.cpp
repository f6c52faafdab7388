#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"

namespace engine {

void RenderSystem::Collect(std::vector<Item>& items) const {
  items.clear();
  Camera* camera = Camera::main();
  Engine* engine = Engine::CurrentOrNull();
  if (!camera || !engine) return;
  const glm::vec3 eye = camera->viewPosition();
  const glm::vec3 fwd = camera->forward();
  items.reserve(Renderer::EnabledRenderers().size());
  for (Renderer* r : Renderer::EnabledRenderers()) {
    GameObject* go = r->gameObject();
    if (!go || go->engine() != engine || !r->isActiveAndEnabled() || go->destroyRequested()) continue;
    glm::vec3 p = r->transform().position();
    float depth = glm::dot(p - eye, fwd);
    if (depth < camera->nearClipPlane || depth > camera->farClipPlane) continue;
    items.push_back({p.z, r->sortingOrder, r->creationOrder(), r});
  }
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.z != b.z) return a.z > b.z;
    if (a.order != b.order) return a.order < b.order;
    return a.serial < b.serial;
  });
}

std::vector<Renderer*> RenderSystem::CollectInDrawOrder() const {
  std::vector<Item> items;
  Collect(items);
  std::vector<Renderer*> out;
  out.reserve(items.size());
  for (const Item& i : items) out.push_back(i.renderer);
  return out;
}

void RenderSystem::Render() {
  drawn_ = 0;
  Graphics* graphics = Graphics::Current();
  Camera* camera = Camera::main();
  if (!graphics || !camera) return;
  RenderContext context(*graphics, *camera);
  Collect(items_);
  for (const Item& i : items_) {
    i.renderer->Draw(context);
    ++drawn_;
  }
}

}  // namespace engine
