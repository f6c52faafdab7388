/*
 * Moves the object to the world height of the screen's bottom-left corner and scales its local z
 * to match; a corner at about y = -1.948 leaves the scale unchanged.
 */
#include "Tools/GroundAdapter.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

void GroundAdapter::Start() {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  float bottomY = camera->ScreenToWorldPoint({0.0f, 0.0f, 1.0f}).y;
  glm::vec3 scale = transform().localScale();
  scale.z = scale.z * (0.3499997f - bottomY) / 2.297908f;
  transform().SetLocalScale(scale);
  glm::vec3 p = transform().position();
  transform().SetPosition({p.x, bottomY, p.z});
}
