#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/Ray.h"

namespace engine {

/// A portrait orthographic camera over the 1080x1920 logical screen. It looks along its
/// transform's forward (+z when unrotated), so larger z is farther away.
/// Screen points are in pixels from the bottom left, y up; a screen point's z is the distance
/// in front of the camera.
class Camera : public Component {
 public:
  ENGINE_CLONEABLE(Camera)
  Camera() = default;
  Camera(const Camera& other);
  ~Camera() override;

  /// The enabled camera tagged "MainCamera", else the first enabled camera; nullptr when none.
  static Camera* main();

  /// Half the visible height in world units.
  float orthographicSize = 5.0f;
  Color backgroundColor = Color(0.19f, 0.30f, 0.47f, 1.0f);
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;

  /// Width over height of the logical screen.
  static float aspect();
  static int pixelWidth();
  static int pixelHeight();
  /// Logical pixels per world unit.
  float pixelsPerUnit() const;

  /// Offset added to the transform's position while shaking; the base position stays where it is.
  glm::vec3 shakeOffset() const { return shakeOffset_; }
  void SetShakeOffset(const glm::vec3& offset) { shakeOffset_ = offset; }
  /// Where the camera sees from: the transform's world position plus the shake offset.
  glm::vec3 viewPosition() const;
  glm::vec3 forward() const;

  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
  /// The ray through a screen point, starting on the near clip plane.
  Ray ScreenPointToRay(const glm::vec2& screen) const;
  Ray ScreenPointToRay(const glm::vec3& screen) const { return ScreenPointToRay(glm::vec2(screen)); }

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Axes(glm::vec3& right, glm::vec3& up, glm::vec3& fwd) const;
  glm::vec3 shakeOffset_{0.0f};
  // The axes are asked for per drawn point; kept until the camera's pose may have changed.
  struct AxesCache {
    const Transform* transform = nullptr;
    const Transform* parent = nullptr;
    unsigned version = 0;
    glm::vec3 right{1, 0, 0}, up{0, 1, 0}, fwd{0, 0, 1};
  };
  mutable AxesCache axes_;
};

}  // namespace engine
