/*
 * Cancels any turn inherited from the parent by setting the identity rotation late in each frame.
 */
#include "Shared/FaceCamera.h"

#include "engine/core/GameObject.h"

void FaceCamera::LateUpdate() { transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f)); }
