/*
 * Picks a sprite for each material slot and sends it to the render context. Slot 0 goes through
 * CurrentSprite, which tries the pose, then the material's main texture, then `sprite`, and is
 * asked again on each draw, so a pose change shows without further calls.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteLibrary.h"

namespace engine {

void SpriteRenderer::SetSprite(std::string_view name) { sprite = SpriteLibrary::Get(name); }

SpriteRef SpriteRenderer::CurrentSprite() {
  if (!poses_.empty()) {
    if (Animator* animator = gameObject()->GetComponentInParent<Animator>()) {
      auto it = poses_.find(animator->currentPose());
      if (it != poses_.end() && it->second) return it->second;
    }
  }
  const auto& slots = sharedMaterials();
  if (!slots.empty() && slots[0])
    if (SpriteRef t = slots[0]->mainTexture()) return t;
  return sprite;
}

void SpriteRenderer::Draw(const RenderContext& context) {
  Frame2D frame = context.FrameOf(transform());
  const auto& slots = sharedMaterials();
  // At least one layer, so an object without materials still draws its `sprite`.
  const size_t layers = std::max<size_t>(slots.size(), 1);
  for (size_t i = 0; i < layers; ++i) {
    SpriteRef s = i == 0 ? CurrentSprite() : (slots[i] ? slots[i]->mainTexture() : nullptr);
    if (!s) continue;
    glm::vec2 drawSize = (size.x != 0 || size.y != 0) ? size : s->size;
    context.DrawSprite(frame, *s, drawSize, color * MaterialColor(static_cast<int>(i)), flipX, flipY);
  }
}

}  // namespace engine
