#pragma once
#include <glm/glm.hpp>

#include "Collectable/Gem/GemInfo.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Rect.h"

class SimpleObjectPool;

/// The flying copy of a picked-up gem: spins in a straight line from the gem to the level gem
/// counter's icon in `_duration` seconds, where its value joins the counter.
class GemDummy : public engine::Component {
 public:
  ENGINE_CLONEABLE(GemDummy)

  /// Replaces the shared pool (the old one's copies are destroyed) by an empty one of `prefab`.
  static void Init(const engine::Template& prefab);
  /// An inactive copy for the caller to Restart and activate; nullptr before Init.
  static engine::GameObject* GetGemDummy();
  static void ReturnGemDummy(engine::GameObject* gemDummy);
  static SimpleObjectPool* pool();
  static void SetTargetEndPosition(const glm::vec3& position) { s_targetPosition = position; }
  /// The world point the copies fly to; fixed by the first copy of the process that starts.
  static glm::vec3 targetPosition() { return s_targetPosition; }
  static bool targetInited() { return s_targetInited; }
  /// Lets the next copy that starts take the target again (a new game world in tests).
  static void ForgetTarget() {
    s_targetInited = false;
    s_targetPosition = glm::vec3(0.0f);
  }
  /// A UI element's rectangle on the screen (y up): its lower-left corner and its size.
  static engine::Rect RectTransformToScreenSpace(const engine::GameObject& element);

  /// Takes the look, value and pose of the gem at `gem`, and starts the flight.
  void Restart(const GemInfo& gemInfo, const engine::Transform& gem);
  /// At the counter: the value is counted and the copy goes back to its pool.
  void Finish();

  void Start() override;
  void Update() override;
  void RemapRefs(const engine::CloneMap& map) override { map.Remap(_renderer); }

  int value() const { return _value; }

  /// Seconds of the flight.
  float _duration = 0.4f;
  /// Degrees per second about x, y and z.
  glm::vec3 _rotateSpeed{0.0f, 90.0f, 90.0f};
  engine::Ref<engine::Renderer> _renderer;

 private:
  static void InitTarget();

  int _value = 0;
  float _timeElapsed = 0.0f;
  glm::vec3 _startPosition{0.0f};
  glm::vec3 _angles{0.0f};

  static inline bool s_targetInited = false;
  static inline glm::vec3 s_targetPosition{0.0f};
};
