#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;
class CloneMap;

/// A behaviour attached to a game object. The engine calls the lifecycle hooks:
///  Awake     once, when the object is first active in the hierarchy (at once for an active object);
///  OnEnable  each time the component becomes enabled on an active object (inside SetActive/SetEnabled);
///  Start     once, before the first Update, never inside the call that created the component;
///  Update / LateUpdate every frame, FixedUpdate every physics step;
///  OnDisable when it stops being enabled-and-active (only if OnEnable ran);
///  OnDestroy at the end of the frame in which it (or its object) was destroyed, if Awake ran.
class Component : public Object {
 public:
  Component() = default;
  Component(const Component& other) : Object(other), enabled_(other.enabled_) {}
  Component& operator=(const Component&) = delete;
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform& transform() const { return *transform_; }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  /// Runs the routine at once up to its first wait; it is owned by this component and stops when
  /// the component's object is deactivated or destroyed.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(RoutineHandle handle);
  void StopAllCoroutines();

  template <typename T>
  T* GetComponent() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The base hooks do nothing and note that they were reached: the frame loop then stops
  // calling them on this component (its type has no such hook).
  virtual void Update() { emptyHooks_ |= kNoUpdate; }
  virtual void LateUpdate() { emptyHooks_ |= kNoLateUpdate; }
  virtual void FixedUpdate() { emptyHooks_ |= kNoFixedUpdate; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
  virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
  virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}

  /// Copy for instantiate; components that cannot be copied return nullptr (use ENGINE_CLONEABLE).
  virtual std::unique_ptr<Component> Clone() const { return nullptr; }
  /// After a tree is copied: point references into the template's tree at the copy's objects.
  virtual void RemapRefs(const CloneMap& /*map*/) {}

  bool awoken() const { return awoken_; }
  bool started() const { return started_; }
  bool destroyRequested() const { return destroyRequested_; }

 private:
  friend class GameObject;
  friend class Engine;
  void CallAwake();
  void CallEnable();
  void CallDisable();

  static constexpr uint8_t kNoUpdate = 1, kNoLateUpdate = 2, kNoFixedUpdate = 4;

  GameObject* gameObject_ = nullptr;
  Transform* transform_ = nullptr;  // the object's, kept here: asked for everywhere, every frame
  uint8_t emptyHooks_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableCalled_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyRequested_ = false;
  bool destroyed_ = false;
  // Its place in each hook's list (Update, LateUpdate, FixedUpdate), -1 when not in it.
  int hookSlot_[3] = {-1, -1, -1};  // indexed as Engine's hooks
};

#define ENGINE_CLONEABLE(Type) \
  std::unique_ptr<::engine::Component> Clone() const override { return std::make_unique<Type>(*this); }

}  // namespace engine
