/*
 * Owns the game objects and drives the frame. Tick advances the clocks, runs queued starts, fixed
 * steps, update hooks, routines and systems, then lets EndOfFrame carry out due destroys and a
 * pending scene load. Destroy only marks and queues; FlushDestroys runs the callbacks and frees
 * the memory. Because callbacks can change the lists being walked, hook entries, queued starts and
 * routine slots are emptied in place and removed later, and loops over them go by index.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"

namespace engine {

Engine* Engine::current_ = nullptr;

namespace routine_detail {
double ScaledNow() { return Engine::Current().time(); }
double RealNow() { return Engine::Current().unscaledTime(); }
int64_t FrameNow() { return Engine::Current().frameCount(); }
}  // namespace routine_detail

void Routine::promise_type::unhandled_exception() {
  try {
    // Rethrows the exception being handled so it can be sorted by type. It ends here after
    // logging, so a failing routine does not break the frame.
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("Routine failed: ") + e.what());
  } catch (...) {
    Log::Error("Routine failed with an unknown exception");
  }
}

Engine::Engine() {
  // Engines can nest: the one that was current is remembered, and the destructor brings it back.
  previous_ = current_;
  current_ = this;
}

Engine::~Engine() {
  // Shut down as a quitting game does: every component gets OnDisable and OnDestroy, so
  // listeners on process-wide events are removed, while the systems still exist.
  Engine* outer = current_;
  // The callbacks below must find this engine through Current, even if another one has become
  // current since.
  current_ = this;
  for (auto& o : objects_)
    if (o && !o->transform().parent()) Destroy(o.get());
  FlushDestroys();
  tearingDown_ = true;
  // Routine frames go before the objects and systems, which their locals may still refer to.
  for (auto& slot : routines_)
    if (slot.top) slot.top.destroy();
  routines_.clear();
  for (auto& o : objects_) {
    if (!o) continue;
    // Every life flag is cleared before anything is freed, so no destructor sees a flag still set
    // for an object that is already gone.
    o->life_->alive = false;
    for (auto& c : o->components_) c->life_->alive = false;
  }
  systems_.clear();
  objects_.clear();
  // If another engine was current when this one ended, it stays current.
  current_ = outer == this ? previous_ : outer;
}

Engine& Engine::Current() {
  if (!current_) throw std::logic_error("no engine is running");
  return *current_;
}

Engine* Engine::CurrentOrNull() { return current_; }

GameObject* Engine::CreateObject(std::string name) {
  auto obj = std::make_unique<GameObject>(this, std::move(name));
  GameObject* raw = obj.get();
  raw->sceneIndex_ = activeScene_;
  // index_ must equal the object's position in objects_: FreeObject relies on it, and
  // FlushDestroys renews it when closing gaps.
  raw->index_ = objects_.size();
  objects_.push_back(std::move(obj));
  return raw;
}

GameObject* Engine::CreateAsset(std::string name) {
  GameObject* g = CreateObject(std::move(name));
  g->sceneIndex_ = GameObject::kAssetScene;
  return g;
}

void Engine::Destroy(GameObject* object, float delay) {
  if (!object || object->IsGone()) return;
  if (delay > 0.0f) {
    // The object is not marked yet, so it stays active and can be found until it is due. The time
    // is scaled: at time 10 a delay of 2 is due at 12, and a time scale of 0 holds it back.
    delayed_.push_back({Ref<GameObject>(object), time_ + delay});
    return;
  }
  if (object->destroyRequested_) return;
  object->destroyRequested_ = true;
  destroyQueue_.emplace_back(object);
}

void Engine::Destroy(Component* component) {
  if (!component || component->IsGone() || component->destroyRequested_) return;
  component->destroyRequested_ = true;
  if (component->gameObject_) component->gameObject_->ComponentsChanged();
  componentDestroyQueue_.emplace_back(component);
}

void Engine::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  // The flag goes on the root because DoLoadScene looks at roots only.
  Transform* root = object->transform().root();
  root->gameObject()->dontDestroyOnLoad_ = true;
}

GameObject* Engine::Find(std::string_view name) const {
  if (name.find('/') != std::string_view::npos) {
    size_t slash = name.find('/');
    // For "A/B/C" the head is "A", and "B/C" is then looked up under each active root of that
    // name.
    std::string_view head = name.substr(0, slash);
    for (auto& o : objects_) {
      if (!o || o->transform().parent() || o->destroyRequested_ || !o->activeInHierarchy() || o->name() != head)
        continue;
      if (Transform* t = o->transform().Find(name.substr(slash + 1)))
        if (t->gameObject()->activeInHierarchy()) return t->gameObject();
    }
    return nullptr;
  }
  for (auto& o : objects_)
    if (o && !o->destroyRequested_ && o->name() == name && o->activeInHierarchy()) return o.get();
  return nullptr;
}

std::vector<GameObject*> Engine::RootObjects() const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (o && !o->transform().parent() && !o->isAsset()) out.push_back(o.get());
  return out;
}

uint8_t Engine::HookBit(size_t hook) {
  constexpr uint8_t bits[kHooks] = {Component::kNoUpdate, Component::kNoLateUpdate, Component::kNoFixedUpdate};
  return bits[hook];
}

void Engine::RegisterActive(Component* c) {
  // A component whose type has none of the per-frame hooks is never walked again.
  for (size_t h = 0; h < kHooks; ++h) {
    // Skips lists the component is already in and hooks its type was found not to have.
    if (c->hookSlot_[h] >= 0 || (c->emptyHooks_ & HookBit(h))) continue;
    c->hookSlot_[h] = static_cast<int>(hooks_[h].items.size());
    hooks_[h].items.push_back(c);
  }
}

void Engine::Unlist(Component* c, size_t hook) {
  int& slot = c->hookSlot_[hook];
  if (slot < 0) return;
  // Leaves a hole instead of erasing, since RunHook may be walking the list and the other
  // components' slots would shift. CompactActive closes the holes.
  hooks_[hook].items[static_cast<size_t>(slot)] = nullptr;
  slot = -1;
  ++hooks_[hook].holes;
}

void Engine::UnregisterActive(Component* c) {
  for (size_t h = 0; h < kHooks; ++h) Unlist(c, h);
}

void Engine::RunHook(size_t hook, void (Component::*call)()) {
  // Components added meanwhile wait for the next pass.
  std::vector<Component*>& items = hooks_[hook].items;
  const size_t n = items.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = items[i];
    // Skips holes, and components whose Start has not run yet.
    if (!c || !c->started_) continue;
    (c->*call)();
    // The base hook sets its bit when reached, so a type without an override is called once and
    // then unlisted.
    if (c->emptyHooks_ & HookBit(hook)) Unlist(c, hook);
  }
}

void Engine::CompactActive() {
  for (size_t h = 0; h < kHooks; ++h) {
    HookList& list = hooks_[h];
    if (list.holes == 0) continue;
    // Moves entries down in order and renews their slots: [A, null, C] becomes [A, C], and C's
    // slot goes from 2 to 1.
    size_t w = 0;
    for (size_t r = 0; r < list.items.size(); ++r) {
      if (Component* c = list.items[r]) {
        c->hookSlot_[h] = static_cast<int>(w);
        list.items[w++] = c;
      }
    }
    list.items.resize(w);
    list.holes = 0;
  }
}

void Engine::QueueStart(Component* c) {
  if (c->startQueued_ || c->started_) return;
  c->startQueued_ = true;
  startQueue_.push_back(c);
}

void Engine::RunStarts() {
  // Components queued while this runs (created inside a Start) start in the same pass.
  for (size_t i = 0; i < startQueue_.size(); ++i) {
    Component* c = startQueue_[i];
    // ForgetQueuedStart nulls the entries of components destroyed while they were queued.
    if (!c) continue;
    // Cleared before the checks below, so a component skipped as inactive can be queued again.
    c->startQueued_ = false;
    if (c->started_ || c->destroyed_) continue;
    if (!c->isActiveAndEnabled()) continue;  // queued again when it is next enabled
    // Set before the call, so that a disable and enable inside Start does not queue it a second
    // time.
    c->started_ = true;
    c->Start();
  }
  startQueue_.clear();
}

void Engine::Tick(float dt) {
  if (dt < 0) dt = 0;
  ++frameCount_;
  unscaledDeltaTime_ = dt;
  // With a time scale of 0 the scaled clock stands still while the unscaled one and the frame
  // count go on.
  deltaTime_ = dt * timeScale_;
  unscaledTime_ += dt;
  time_ += deltaTime_;

  MainThread::RunPending();
  // Index loops over the systems: a hook may add a system (a tween started from a UI handler
  // adds the tween system on first use), which would invalidate iterators.
  for (size_t si = 0; si < systems_.size(); ++si) systems_[si]->BeginFrame();
  // Must come before the hooks, which pass over components that have not started.
  RunStarts();

  // Fixed physics steps on scaled time; a cap keeps a long stall from spiralling.
  fixedAccumulator_ += deltaTime_;
  int steps = 0;
  // With steps of 0.02 and 0.05 accumulated, two steps run and 0.01 carries over. The small
  // tolerance keeps rounding error from delaying a step that is due.
  while (fixedAccumulator_ + 1e-9 >= fixedDeltaTime_ && steps < 8) {
    fixedAccumulator_ -= fixedDeltaTime_;
    ++steps;
    inFixedStep_ = true;
    fixedTime_ += fixedDeltaTime_;
    RunHook(kFixedUpdateHook, &Component::FixedUpdate);
    for (size_t si = 0; si < systems_.size(); ++si) systems_[si]->FixedStep(fixedDeltaTime_);
    inFixedStep_ = false;
  }
  // At the cap the remaining time is dropped, so game physics falls behind instead of catching up
  // over later frames.
  if (steps == 8) fixedAccumulator_ = 0.0;

  RunHook(kUpdateHook, &Component::Update);
  RunRoutines();
  for (size_t si = 0; si < systems_.size(); ++si) systems_[si]->Update(deltaTime_);
  RunHook(kLateUpdateHook, &Component::LateUpdate);
  for (size_t si = 0; si < systems_.size(); ++si) systems_[si]->LateUpdate();
  for (size_t si = 0; si < systems_.size(); ++si) systems_[si]->Render();
  EndOfFrame();
  for (size_t si = 0; si < systems_.size(); ++si) systems_[si]->EndFrame();
  MainThread::RunPending();
}

void Engine::RunFrames(int frames, float dt) {
  // A quit request lets the current frame finish and prevents the next.
  for (int i = 0; i < frames && !quitRequested_; ++i) Tick(dt);
}

// --- routines ---

RoutineHandle Engine::StartRoutine(Component* owner, Routine routine) {
  if (!routine.valid()) return {};
  RoutineSlot slot;
  slot.id = nextRoutineId_++;
  slot.owner = owner;
  // The slot now owns the coroutine frame. It is freed with destroy(), and a null `top` marks the
  // slot as empty.
  slot.top = routine.Release();
  routines_.push_back(slot);
  RoutineHandle h{slot.id};
  // Run at once up to the first wait, as the caller expects.
  ResumeSlot(routines_.back());
  return h;
}

bool Engine::Ready(const Routine::promise_type& p) const {
  switch (p.waitKind) {
    case Routine::WaitKind::None:
      return true;
    case Routine::WaitKind::Frame:
      return frameCount_ > p.waitFrame;
    case Routine::WaitKind::ScaledSeconds:
      // The frame test makes even a wait of zero seconds last until a later frame.
      return frameCount_ > p.waitFrame && time_ + 1e-9 >= p.waitUntil;
    case Routine::WaitKind::RealSeconds:
      return frameCount_ > p.waitFrame && unscaledTime_ + 1e-9 >= p.waitUntil;
    case Routine::WaitKind::Until:
      // A missing predicate counts as fulfilled.
      return frameCount_ > p.waitFrame && (!p.predicate || p.predicate());
  }
  return true;
}

void Engine::ResumeSlot(RoutineSlot& slotRef) {
  // Copied out because the resumed code may start routines, and the growing vector would leave
  // slotRef dangling.
  uint64_t id = slotRef.id;
  Routine::Handle top = slotRef.top;
  // The innermost unfinished child is the one actually suspended, so it is resumed rather than the
  // outer routine.
  Routine::Handle leaf = top;
  while (leaf.promise().child && !leaf.promise().child.promise().done) leaf = leaf.promise().child;
  if (leaf.promise().done) return;
  // While this is set, a stop is only noted, because destroying a coroutine that is executing is
  // undefined behaviour.
  slotRef.running = true;
  leaf.promise().waitKind = Routine::WaitKind::None;
  leaf.resume();
  // The vector may have grown during the resume; find the slot again by id.
  for (auto& s : routines_) {
    if (s.id == id) {
      s.running = false;
      // Carries out a stop requested during the resume, or frees the routine once its outermost
      // level is done.
      if (s.stopRequested || s.top.promise().done) {
        s.top.destroy();
        s.top = nullptr;
      }
      break;
    }
  }
}

void Engine::RunRoutines() {
  // The size is read again on each turn because a resumed routine may add others; `s` is not
  // touched after ResumeSlot for the same reason.
  for (size_t i = 0; i < routines_.size(); ++i) {
    RoutineSlot& s = routines_[i];
    if (!s.top || s.running) continue;
    Routine::Handle leaf = s.top;
    while (leaf.promise().child && !leaf.promise().child.promise().done) leaf = leaf.promise().child;
    if (!Ready(leaf.promise())) continue;
    ResumeSlot(s);
  }
  // Emptied slots are removed only after the pass, so its indexes stay valid.
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const RoutineSlot& s) { return !s.top; }),
                  routines_.end());
}

void Engine::StopRoutine(RoutineHandle handle) {
  for (auto& s : routines_) {
    if (s.id != handle.id || !s.top) continue;
    // True when a routine stops itself, directly or through something it calls; ResumeSlot then
    // destroys it on return.
    if (s.running) {
      s.stopRequested = true;
    } else {
      s.top.destroy();
      s.top = nullptr;
    }
  }
}

void Engine::StopRoutinesOf(const Component* owner) {
  for (auto& s : routines_) {
    if (s.owner != owner || !s.top) continue;
    if (s.running) {
      s.stopRequested = true;
    } else {
      s.top.destroy();
      s.top = nullptr;
    }
  }
}

size_t Engine::routineCount() const {
  size_t n = 0;
  for (auto& s : routines_)
    if (s.top && !s.stopRequested) ++n;
  return n;
}

// --- destruction ---

void Engine::EndOfFrame() {
  // Delayed destroys that are due join the queue first, so the flush below handles them in this
  // same frame.
  for (auto& d : delayed_) {
    if (d.object && time_ + 1e-9 >= d.at) {
      Destroy(d.object.Get());
      d.object.Reset();
    }
  }
  delayed_.erase(std::remove_if(delayed_.begin(), delayed_.end(), [](const DelayedDestroy& d) { return !d.object; }),
                 delayed_.end());

  FlushDestroys();

  if (pendingScene_ >= 0) {
    int index = pendingScene_;
    // Cleared before loading, so a LoadScene call made by the scene builder stays pending for the
    // next frame.
    pendingScene_ = -1;
    DoLoadScene(index);
  }
}

void Engine::FlushDestroys() {
  // Handlers of OnDestroy may destroy more; loop until nothing is queued.
  bool freed = false;
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    std::vector<Ref<Component>> comps;
    // Swapped out because OnDestroy may queue more; the outer loop picks those up.
    comps.swap(componentDestroyQueue_);
    for (auto& c : comps)
      if (Component* raw = c.Get()) DestroyComponentNow(raw);
    std::vector<Ref<GameObject>> objs;
    objs.swap(destroyQueue_);
    for (auto& o : objs)
      if (GameObject* raw = o.Get()) {
        DestroyNow(raw);
        freed = true;
      }
  }
  if (freed) {
    // Keep creation order (Find and scene roots rely on it).
    size_t w = 0;
    for (size_t r = 0; r < objects_.size(); ++r) {
      if (objects_[r]) {
        // Closes the gaps left by FreeObject and keeps each index_ equal to its object's new
        // position.
        objects_[r]->index_ = w;
        if (w != r) objects_[w] = std::move(objects_[r]);
        ++w;
      }
    }
    objects_.resize(w);
  }
  CompactActive();
}

void Engine::ForgetQueuedStart(Component* c) {
  // A component made after this frame's starts and destroyed in the same frame is still queued.
  if (!c->startQueued_) return;
  // Nulled, not erased, because RunStarts may be walking this queue.
  for (Component*& queued : startQueue_)
    if (queued == c) queued = nullptr;
  c->startQueued_ = false;
}

void Engine::DestroyComponentNow(Component* c) {
  GameObject* g = c->gameObject_;
  ForgetQueuedStart(c);
  c->CallDisable();
  StopRoutinesOf(c);
  if (c->awoken_) c->OnDestroy();
  c->destroyed_ = true;
  auto& list = g->components_;
  // Searched only now, since the callbacks above may have changed the list.
  auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
  if (it != list.end()) {
    // Taken out of the list before it is freed, so the object no longer lists a component under
    // destruction.
    std::unique_ptr<Component> owned = std::move(*it);
    list.erase(it);
    g->ComponentsChanged();
    owned->life_->alive = false;
  }
}

void Engine::DestroyNow(GameObject* object) {
  // Collect the subtree, parents first.
  std::vector<GameObject*> tree;
  tree.push_back(object);
  // The vector grows as it is walked, which puts every parent ahead of its children.
  for (size_t i = 0; i < tree.size(); ++i)
    for (Transform* child : tree[i]->transform().children()) tree.push_back(child->gameObject());
  // The whole tree is marked before the first callback, because CallEnable refuses components of
  // marked objects.
  for (GameObject* g : tree) g->destroyRequested_ = true;
  // Every OnDisable in the tree runs before the first OnDestroy.
  for (GameObject* g : tree) {
    for (auto& c : g->components_) {
      ForgetQueuedStart(c.get());
      c->CallDisable();
      StopRoutinesOf(c.get());
    }
  }
  for (GameObject* g : tree) {
    // Goes by index because OnDestroy may add components to the object.
    for (size_t i = 0; i < g->components_.size(); ++i) {
      Component* c = g->components_[i].get();
      if (c->awoken_ && !c->destroyed_) c->OnDestroy();
      c->destroyed_ = true;
    }
  }
  // Systems are told while the objects and their components still exist.
  for (size_t si = 0; si < systems_.size(); ++si)
    for (GameObject* g : tree) systems_[si]->OnObjectDestroyed(*g);
  // A surviving parent must not keep a pointer to the freed child.
  object->transform().DetachFromParent();
  // Reverse order frees children before their parents.
  for (auto it = tree.rbegin(); it != tree.rend(); ++it) FreeObject(*it);
}

void Engine::FreeObject(GameObject* g) {
  g->life_->alive = false;
  for (auto& c : g->components_) c->life_->alive = false;
  size_t idx = g->index_;
  if (idx >= objects_.size() || objects_[idx].get() != g) return;
  // Leaves a null entry in objects_, which is why loops over it test for null until FlushDestroys
  // closes the gap.
  std::unique_ptr<GameObject> owned = std::move(objects_[idx]);
  // The children are already freed, so the links to them are cut before this object's destructor
  // runs.
  owned->transform_.children_.clear();
  owned->transform_.parent_ = nullptr;
}

// --- scenes ---

void Engine::RegisterScene(int buildIndex, std::string name, SceneBuilder builder) {
  scenes_[buildIndex] = {std::move(name), std::move(builder)};
}

void Engine::LoadScene(int buildIndex) {
  if (!scenes_.count(buildIndex)) {
    Log::Error("Scene " + std::to_string(buildIndex) + " is not registered");
    return;
  }
  // Only noted here and carried out in EndOfFrame; a second call before then replaces the first.
  pendingScene_ = buildIndex;
}

void Engine::LoadSceneImmediate(int buildIndex) {
  if (!scenes_.count(buildIndex)) {
    Log::Error("Scene " + std::to_string(buildIndex) + " is not registered");
    return;
  }
  // The old scene is freed within this call, so pointers to its objects are invalid on return
  // unless their root was kept.
  DoLoadScene(buildIndex);
}

void Engine::DoLoadScene(int buildIndex) {
  for (GameObject* root : RootObjects())
    if (!root->dontDestroyOnLoad_) Destroy(root);
  // Runs before activeScene_ changes: OnDestroy still sees the old scene, and the builder's
  // objects get the new index.
  FlushDestroys();
  activeScene_ = buildIndex;
  auto it = scenes_.find(buildIndex);
  // Both callers of this method checked the registration, either just now or when the load was
  // requested.
  it->second.builder(*this);
  for (size_t si = 0; si < systems_.size(); ++si) systems_[si]->OnSceneLoaded(buildIndex);
}

std::string Engine::activeSceneName() const {
  auto it = scenes_.find(activeScene_);
  return it == scenes_.end() ? std::string() : it->second.name;
}

void Engine::SetApplicationPaused(bool paused) {
  std::vector<Ref<Component>> targets;
  for (auto& o : objects_) {
    if (!o || !o->activeInHierarchy()) continue;
    for (auto& c : o->components_)
      if (c->awoken_ && !c->destroyed_) targets.emplace_back(c.get());
  }
  // The targets were collected as Refs because a handler may destroy others; those already gone
  // are skipped.
  for (auto& t : targets)
    if (Component* c = t.Get()) c->OnApplicationPause(paused);
}

}  // namespace engine
