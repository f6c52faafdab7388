/*
 * Hands the shape, its tinted colour and the kept geometry to the context's DrawShape.
 */
#include "engine/render/ShapeRenderer.h"

#include "engine/core/Transform.h"

namespace engine {

void ShapeRenderer::Draw(const RenderContext& context) {
  context.DrawShape(context.FrameOf(transform()), shape, color * MaterialColor(0), &geometry_);
}

}  // namespace engine
