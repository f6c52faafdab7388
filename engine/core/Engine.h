#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/System.h"

namespace engine {

/// The world: owns every game object, runs the frame loop, the lifecycle, the routines, the
/// end-of-frame destroy pass and scene loading. One engine is current at a time.
class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static Engine* CurrentOrNull();

  // --- objects ---
  GameObject* CreateObject(std::string name = "GameObject");
  /// Objects not in any scene: never active in the hierarchy, kept across scene loads, used as
  /// stored templates for copies.
  GameObject* CreateAsset(std::string name);
  /// Destroys at the end of this frame (or after `delay` seconds of scaled time).
  void Destroy(GameObject* object, float delay = 0.0f);
  void Destroy(Component* component);
  void DontDestroyOnLoad(GameObject* object);
  /// First object active in the hierarchy with this name, or a '/'-separated path from a root.
  GameObject* Find(std::string_view name) const;
  std::vector<GameObject*> RootObjects() const;
  size_t objectCount() const { return objects_.size(); }

  // --- frame loop ---
  /// One frame of `dt` unscaled seconds.
  void Tick(float dt);
  void RunFrames(int frames, float dt);

  // --- time ---
  float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  double time() const { return inFixedStep_ ? fixedTime_ : time_; }
  double unscaledTime() const { return unscaledTime_; }
  float timeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  float fixedDeltaTime() const { return fixedDeltaTime_; }
  void SetFixedDeltaTime(float dt) { fixedDeltaTime_ = dt > 0 ? dt : 0.02f; }
  int64_t frameCount() const { return frameCount_; }
  bool inFixedStep() const { return inFixedStep_; }

  // --- scenes ---
  using SceneBuilder = std::function<void(Engine&)>;
  void RegisterScene(int buildIndex, std::string name, SceneBuilder builder);
  /// Loads at the end of the frame: every object not kept across loads is destroyed first.
  void LoadScene(int buildIndex);
  /// Loads now (used at start-up before the first frame).
  void LoadSceneImmediate(int buildIndex);
  int activeSceneIndex() const { return activeScene_; }
  std::string activeSceneName() const;

  // --- systems ---
  template <typename T, typename... Args>
  T* AddSystem(Args&&... args) {
    auto s = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = s.get();
    systems_.push_back(std::move(s));
    return raw;
  }
  template <typename T>
  T* GetSystem() const {
    for (auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }

  // --- routines ---
  RoutineHandle StartRoutine(Component* owner, Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopRoutinesOf(const Component* owner);
  size_t routineCount() const;

  /// Tells every active component the application was paused or resumed.
  void SetApplicationPaused(bool paused);
  /// Set by a backend when the user closes the window.
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // Lifecycle plumbing used by GameObject and Component.
  void RegisterActive(Component* c);
  void UnregisterActive(Component* c);
  void QueueStart(Component* c);

 private:
  struct RoutineSlot {
    uint64_t id = 0;
    Component* owner = nullptr;
    Routine::Handle top = nullptr;
    bool running = false;
    bool stopRequested = false;
  };
  struct DelayedDestroy {
    Ref<GameObject> object;
    double at;
  };

  void RunStarts();
  void RunRoutines();
  /// Calls one per-frame hook on every started component whose type has it.
  void RunHook(size_t hook, void (Component::*call)());
  void ResumeSlot(RoutineSlot& slot);
  bool Ready(const Routine::promise_type& p) const;
  void EndOfFrame();
  void FlushDestroys();
  void DestroyNow(GameObject* object);
  void DestroyComponentNow(Component* component);
  void ForgetQueuedStart(Component* component);
  void FreeObject(GameObject* object);
  void CompactActive();
  void Unlist(Component* c, size_t hook);
  static uint8_t HookBit(size_t hook);
  void DoLoadScene(int buildIndex);

  static Engine* current_;
  Engine* previous_ = nullptr;

  std::vector<std::unique_ptr<GameObject>> objects_;
  // The enabled components each hook runs on, in the order they were enabled: a pass walks only
  // those whose type has that hook (a hook found empty leaves its list on its first call).
  struct HookList {
    std::vector<Component*> items;
    size_t holes = 0;
  };
  enum Hook : size_t { kUpdateHook, kLateUpdateHook, kFixedUpdateHook, kHooks };
  HookList hooks_[kHooks];
  std::vector<Component*> startQueue_;
  std::vector<Ref<GameObject>> destroyQueue_;
  std::vector<Ref<Component>> componentDestroyQueue_;
  std::vector<DelayedDestroy> delayed_;
  std::vector<RoutineSlot> routines_;
  uint64_t nextRoutineId_ = 1;
  std::vector<std::unique_ptr<System>> systems_;

  struct SceneEntry {
    std::string name;
    SceneBuilder builder;
  };
  std::map<int, SceneEntry> scenes_;
  int activeScene_ = -1;
  int pendingScene_ = -1;

  float deltaTime_ = 0.0f;
  float unscaledDeltaTime_ = 0.0f;
  double time_ = 0.0;
  double unscaledTime_ = 0.0;
  double fixedTime_ = 0.0;
  double fixedAccumulator_ = 0.0;
  float timeScale_ = 1.0f;
  float fixedDeltaTime_ = 0.02f;
  int64_t frameCount_ = 0;
  bool inFixedStep_ = false;
  bool quitRequested_ = false;
  bool tearingDown_ = false;
};

/// Scaled and unscaled time of the current engine.
struct Time {
  static float deltaTime() { return Engine::Current().deltaTime(); }
  static float unscaledDeltaTime() { return Engine::Current().unscaledDeltaTime(); }
  static float time() { return static_cast<float>(Engine::Current().time()); }
  static double timeAsDouble() { return Engine::Current().time(); }
  static float unscaledTime() { return static_cast<float>(Engine::Current().unscaledTime()); }
  static float timeScale() { return Engine::Current().timeScale(); }
  static void SetTimeScale(float s) { Engine::Current().SetTimeScale(s); }
  static float fixedDeltaTime() { return Engine::Current().fixedDeltaTime(); }
  static int64_t frameCount() { return Engine::Current().frameCount(); }
};

/// Destroys at the end of the frame.
inline void Destroy(GameObject* object, float delay = 0.0f) { Engine::Current().Destroy(object, delay); }
inline void Destroy(Component* component) { Engine::Current().Destroy(component); }

}  // namespace engine
