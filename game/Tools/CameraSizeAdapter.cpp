#include "Tools/CameraSizeAdapter.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

float CameraSizeAdapter::OrthographicSizeFor(float orthSize, float width, float height) {
  // A screen with no size yet (a window still opening) keeps the designed view.
  if (!(width > 0) || !(height > 0)) return orthSize;
  return orthSize * 0.0625f * 9.0f / width * height;
}

void CameraSizeAdapter::AdjustCameraSize() {
  auto* camera = gameObject()->GetComponent<engine::Camera>();
  if (!camera) return;
  camera->orthographicSize = OrthographicSizeFor(orthSizeFor16_9, static_cast<float>(engine::Screen::width()),
                                                 static_cast<float>(engine::Screen::height()));
}
