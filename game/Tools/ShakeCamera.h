#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "Tools/Singleton/SceneSingleton.h"
#include "engine/core/Random.h"
#include "engine/tween/Tween.h"

/// Shakes the camera when an enemy dies and when an enemy lands on the ground. Every shake is an
/// offset around the camera's fixed base position, so overlapping shakes add up and the camera
/// never drifts.
class ShakeCamera : public SceneSingleton<ShakeCamera> {
 public:
  ENGINE_CLONEABLE(ShakeCamera)

  struct ShakeConfiguration {
    /// The largest offset per axis.
    glm::vec3 shakeMagnitude{0.0f};
    float shakeDuration = 0.0f;
  };

  ShakeConfiguration explosionShake;
  /// One per enemy size, index size - 1.
  std::vector<ShakeConfiguration> groundHitShakes;

  ShakeCamera() = default;
  ShakeCamera(const ShakeCamera& other);

  void Start() override;
  void LateUpdate() override;
  void OnDisable() override;

  void PlayExplosionShake();
  /// `hitSize` is the enemy size - 1. While a shake is stored, a ground hit of a smaller enemy
  /// than the one that started the latest ground-hit shake is ignored.
  void PlayGroundHitShake(int hitSize);
  void Play(glm::vec3 shakeMagnitude, float duration);

  bool IsPlaying() const { return _shakeTween.has_value(); }
  /// Completes the stored shake and clears it.
  void Stop();
  /// Forgets the stored shake (it runs on).
  void ResetShake() { _shakeTween.reset(); }

  int shakingSize() const { return _shakingSize; }
  /// Offset applied to the camera in the last frame.
  glm::vec3 currentOffset() const { return _offset; }
  size_t runningShakes() const { return _shakes.size(); }

 private:
  struct Running {
    glm::vec3 magnitude;
    float strength = 1.0f;  // shrinks from 1 to 0 over the shake
    bool done = false;
  };
  void ApplyOffset(glm::vec3 offset);

  engine::GameObject* _camera = nullptr;
  std::optional<engine::Tween> _shakeTween;
  int _shakingSize = 0;
  std::vector<std::shared_ptr<Running>> _shakes;
  glm::vec3 _offset{0.0f};
  // Its own source: shaking the view must not change the game's random sequence.
  engine::Random _random{0x5AC3u};
};
