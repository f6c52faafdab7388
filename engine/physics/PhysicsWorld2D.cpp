/*
 * Runs the fixed physics step and tells components about touching colliders. Code-moved transforms
 * go into the Box2D bodies, the world steps, poses come back, and only then do handlers run.
 * Box2D's contact callbacks merely update one record per collider pair and queue it; Dispatch
 * later compares each record with what handlers were last told and sends the enters and exits. The
 * settings and the layer matrix live in the shared Impl, and matrix changes reach existing
 * contacts at the next step through refilterAll.
 */
#include "engine/physics/PhysicsWorld2D.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace physics_detail {

// A turn by angle t about z takes the up direction to (-sin t, cos t), so atan2(-up.x, up.y)
// returns t. For a quarter turn up is (-1, 0) and the result is atan2(1, 0), about 1.571.
float AngleOf(const glm::quat& q) {
  glm::vec3 up = q * glm::vec3(0.0f, 1.0f, 0.0f);
  if (up.x * up.x + up.y * up.y > 1e-6f) return std::atan2(-up.x, up.y);
  // Tipped over about x: the up direction points along z, so take the right direction instead.
  glm::vec3 right = q * glm::vec3(1.0f, 0.0f, 0.0f);
  return std::atan2(right.y, right.x);
}

Pose2D PoseOf(const Transform& t) {
  Pose2D pose;
  glm::vec3 p = t.position();
  pose.origin = glm::vec2(p.x, p.y);
  pose.angle = AngleOf(t.rotation());
  return pose;
}

Frame2D FrameOf(const Transform& t) {
  Frame2D f;
  glm::vec3 p = t.position();
  f.origin = glm::vec2(p.x, p.y);
  glm::quat q = t.rotation();
  f.angle = AngleOf(q);
  float c = std::cos(f.angle), s = std::sin(f.angle);
  // The axes are rebuilt from the flat angle instead of being taken from the 3D rotation, so a
  // partial turn about y does not shorten them. After a half turn about y the angle is 0 and right
  // is (-1, 0, 0), the dot product is -1 and axisX comes out as (-scale.x, 0).
  glm::vec2 dirX(c, s), dirY(-s, c);
  glm::vec3 right = q * glm::vec3(1.0f, 0.0f, 0.0f);
  // Turned more than a quarter about y (the sprite mirror): the x axis points the other way.
  float mirror = (right.x * dirX.x + right.y * dirX.y) < 0.0f ? -1.0f : 1.0f;
  glm::vec3 scale = t.lossyScale();
  f.axisX = dirX * (scale.x * mirror);
  f.axisY = dirY * scale.y;
  f.radiusScale = std::max(std::abs(scale.x), std::abs(scale.y));
  return f;
}

// The flag is shared by all component types: after the first warning, another kind of component
// stays silent too.
void WarnNoPhysicsWorld(const char* component) {
  static bool warned = false;
  if (warned) return;
  warned = true;
  Log::Warning(std::string(component) +
               " enabled in an engine without a PhysicsWorld2D system; it takes no part in physics");
}

}  // namespace physics_detail

using physics_detail::PairRecord;
using physics_detail::ToB2;
using physics_detail::ToGlm;

// --- Impl ---

PhysicsWorld2D::Impl::Impl() {
  // All bits set means that every layer meets every other until the matrix is changed.
  collisionMask.fill(0xFFFFFFFFu);
  world = std::make_unique<b2World>(ToB2(settings.gravity));
  // Box2D keeps these as raw pointers to this object, so the Impl must stay at one address for as
  // long as the world exists.
  world->SetContactListener(this);
  world->SetContactFilter(this);
  world->SetContinuousPhysics(settings.continuousCollision);
}

PhysicsWorld2D::Impl::~Impl() = default;

// slot_ is the index in `bodies`, or negative when unregistered. That makes a repeated
// registration harmless and lets removal skip the search.
void PhysicsWorld2D::Impl::RegisterBody(Rigidbody2D* rb) {
  if (rb->slot_ >= 0) return;
  rb->slot_ = static_cast<int>(bodies.size());
  bodies.push_back(rb);
}

void PhysicsWorld2D::Impl::UnregisterBody(Rigidbody2D* rb) {
  if (rb->slot_ < 0) return;
  size_t i = static_cast<size_t>(rb->slot_);
  if (i < bodies.size() && bodies[i] == rb) {
    // The last body fills the gap, so removal takes constant time but does not keep the order.
    // Taking slot 0 out of three moves the body from slot 2 to slot 0, and its slot_ must follow.
    bodies[i] = bodies.back();
    bodies[i]->slot_ = static_cast<int>(i);
    bodies.pop_back();
  }
  // This comes after the swap because, when rb is itself the last body, the swap has just written
  // its old index back into slot_.
  rb->slot_ = -1;
}

void PhysicsWorld2D::Impl::RegisterCollider(Collider2D* c) {
  if (c->slot_ >= 0) return;
  c->slot_ = static_cast<int>(colliders.size());
  colliders.push_back(c);
}

// Same swap with the last element as in UnregisterBody; a collider's position in the list is
// therefore not stable.
void PhysicsWorld2D::Impl::UnregisterCollider(Collider2D* c) {
  if (c->slot_ < 0) return;
  size_t i = static_cast<size_t>(c->slot_);
  if (i < colliders.size() && colliders[i] == c) {
    colliders[i] = colliders.back();
    colliders[i]->slot_ = static_cast<int>(i);
    colliders.pop_back();
  }
  c->slot_ = -1;
}

namespace {

Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

// Puts the lower id in the upper 32 bits, so a pair has one key whichever fixture Box2D names
// first. Ids 3 and 7 give 3 * 2^32 + 7 = 12884901895.
uint64_t PairKey(uint32_t lowId, uint32_t highId) { return (static_cast<uint64_t>(lowId) << 32) | highId; }

// Walks from the object up to the root, so a destroy request on any ancestor counts.
bool AnyDestroyRequested(const Transform& t) {
  for (const Transform* p = &t; p; p = p->parent())
    if (p->gameObject()->destroyRequested()) return true;
  return false;
}

}  // namespace

bool PhysicsWorld2D::Impl::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
  // The layer rides in the fixture's filter data (Box2D's own filtering is replaced here), so
  // the many pairs the broad phase proposes are judged without touching the components.
  int la = fixtureA->GetFilterData().groupIndex, lb = fixtureB->GetFilterData().groupIndex;
  // Layers outside 0..31 have no row in the matrix: they meet everything.
  if (la < 0 || la >= 32 || lb < 0 || lb >= 32) return true;
  // Only the row of fixture A's layer is read, and Box2D decides which fixture is A. The matrix
  // therefore has to stay symmetric, which IgnoreLayerCollision sees to.
  return ((collisionMask[static_cast<size_t>(la)] >> lb) & 1u) != 0;
}

// The queued flag keeps a record to one queue entry at a time, however many fixture contacts
// change in a step. Dispatch relies on this when it erases a record, since no second entry can
// still point at it.
void PhysicsWorld2D::Impl::Queue(uint64_t key, PairRecord& record) {
  if (record.queued) return;
  record.queued = true;
  queue.push_back(Queued{key, &record});
}

// Called by Box2D while the world is locked inside its step, so it records and queues but runs no
// handlers.
void PhysicsWorld2D::Impl::BeginContact(b2Contact* contact) {
  b2Fixture* fA = contact->GetFixtureA();
  b2Fixture* fB = contact->GetFixtureB();
  Collider2D* ca = ColliderOf(fA);
  Collider2D* cb = ColliderOf(fB);
  if (!ca || !cb || ca == cb) return;
  // Orders the two sides by id to match PairKey. Everything stored below is seen from the lower
  // id, so velocities are exchanged and the normal is negated when fixture A belongs to the higher
  // one.
  bool swapped = ca->id_ > cb->id_;
  Collider2D* a = swapped ? cb : ca;
  Collider2D* b = swapped ? ca : cb;
  uint64_t key = PairKey(a->id_, b->id_);
  auto [it, inserted] = pairs.try_emplace(key);
  PairRecord& r = it->second;
  if (inserted) {
    r.a.Reset(a);
    r.b.Reset(b);
  }
  // Only the first fixture contact fills in the details. An edge chain can touch through several
  // fixtures at once, and the later ones just raise the count.
  if (r.touching++ == 0) {
    r.trigger = fA->IsSensor() || fB->IsSensor();
    glm::vec2 vA = ToGlm(fA->GetBody()->GetLinearVelocity());
    glm::vec2 vB = ToGlm(fB->GetBody()->GetLinearVelocity());
    r.velocityA = swapped ? vB : vA;
    r.velocityB = swapped ? vA : vB;
    r.pointCount = 0;
    // Sensors produce no manifold, so a trigger pair keeps a point count of 0.
    if (!r.trigger) {
      b2WorldManifold wm;
      contact->GetWorldManifold(&wm);
      int n = std::min(contact->GetManifold()->pointCount, 2);
      r.pointCount = n;
      glm::vec2 normal = ToGlm(wm.normal);  // from fixture A to fixture B
      r.normal = swapped ? -normal : normal;
      for (int i = 0; i < n; ++i) {
        r.points[static_cast<size_t>(i)] = ToGlm(wm.points[i]);
        r.separations[static_cast<size_t>(i)] = wm.separations[i];
      }
    }
  }
  Queue(key, r);
}

// Also called outside the step, when a fixture is destroyed while touching, which can happen from
// within a handler. The pair is then queued like any other and handled in the Dispatch pass under
// way or after the next step.
void PhysicsWorld2D::Impl::EndContact(b2Contact* contact) {
  Collider2D* ca = ColliderOf(contact->GetFixtureA());
  Collider2D* cb = ColliderOf(contact->GetFixtureB());
  if (!ca || !cb || ca == cb) return;
  Collider2D* a = ca->id_ > cb->id_ ? cb : ca;
  Collider2D* b = ca->id_ > cb->id_ ? ca : cb;
  uint64_t key = PairKey(a->id_, b->id_);
  auto it = pairs.find(key);
  // The record may already have been dropped by Dispatch, and then there is nobody left to tell.
  if (it == pairs.end()) return;
  if (it->second.touching > 0) --it->second.touching;
  Queue(key, it->second);
}

namespace {

// A contact is skipped once either side has left play: destroyed (itself or a parent), its
// object deactivated or the collider disabled.
bool InPlay(const Collider2D* c) {
  if (!c->isActiveAndEnabled() || c->destroyRequested()) return false;
  if (AnyDestroyRequested(c->transform())) return false;
  return true;
}

template <typename Fn>
void SendToObject(GameObject* g, Fn&& fn) {
  const auto& comps = g->components();
  // The count is taken before any handler runs, so components added by a handler miss this event.
  // The index and the second size test keep the loop valid if the list grows or shrinks meanwhile.
  size_t n = comps.size();
  for (size_t k = 0; k < n && k < comps.size(); ++k) {
    Component* c = comps[k].get();
    // Checked just before each call, because an earlier handler may have disabled or destroyed
    // this component.
    if (!c->isActiveAndEnabled() || c->destroyRequested()) continue;
    fn(*c);
  }
}

// The collider's object, then its rigidbody's object when that is another one.
template <typename Fn>
void SendToSide(Collider2D* self, Rigidbody2D* body, Fn&& fn) {
  GameObject* own = self->gameObject();
  SendToObject(own, fn);
  if (body && body->gameObject() != own) SendToObject(body->gameObject(), fn);
}

// Turns the record into one side's view. If a moves at (3, 0) towards a resting b, a's handlers
// get a relative velocity of (-3, 0) and b's get (3, 0). The stored normal points from a to b, so
// it is negated for a and used as it is for b.
Collision2D MakeCollision(const PairRecord& r, Collider2D* self, Rigidbody2D* selfBody, Collider2D* other,
                          Rigidbody2D* otherBody, bool selfIsA, bool withContacts) {
  Collision2D c;
  c.collider = other;
  c.rigidbody = otherBody;
  c.otherCollider = self;
  c.otherRigidbody = selfBody;
  if (withContacts) {
    glm::vec2 vSelf = selfIsA ? r.velocityA : r.velocityB;
    glm::vec2 vOther = selfIsA ? r.velocityB : r.velocityA;
    c.relativeVelocity = vOther - vSelf;
    c.contactCount = r.pointCount;
    glm::vec2 towardsSelf = selfIsA ? -r.normal : r.normal;
    for (int i = 0; i < r.pointCount; ++i) {
      auto& cp = c.contacts[static_cast<size_t>(i)];
      cp.point = r.points[static_cast<size_t>(i)];
      cp.normal = towardsSelf;
      cp.separation = r.separations[static_cast<size_t>(i)];
    }
  } else {
    // An exit has no contact points, and the velocities are the current ones, not those captured
    // at the first touch. A side without a rigidbody counts as being at rest.
    glm::vec2 vSelf = selfBody ? selfBody->velocity() : glm::vec2(0.0f);
    glm::vec2 vOther = otherBody ? otherBody->velocity() : glm::vec2(0.0f);
    c.relativeVelocity = vOther - vSelf;
  }
  return c;
}

// `trigger` is passed in and not read from the record, because an exit must be of the kind that
// was entered even if the record has since changed to the other kind. Both sides are told, the
// lower id first.
void Deliver(const PairRecord& r, Collider2D* a, Collider2D* b, bool trigger, bool enter) {
  Rigidbody2D* ra = a->attachedRigidbody();
  Rigidbody2D* rb = b->attachedRigidbody();
  if (trigger) {
    if (enter) {
      SendToSide(a, ra, [b](Component& c) { c.OnTriggerEnter2D(*b); });
      SendToSide(b, rb, [a](Component& c) { c.OnTriggerEnter2D(*a); });
    } else {
      SendToSide(a, ra, [b](Component& c) { c.OnTriggerExit2D(*b); });
      SendToSide(b, rb, [a](Component& c) { c.OnTriggerExit2D(*a); });
    }
    return;
  }
  Collision2D forA = MakeCollision(r, a, ra, b, rb, true, enter);
  Collision2D forB = MakeCollision(r, b, rb, a, ra, false, enter);
  if (enter) {
    SendToSide(a, ra, [&forA](Component& c) { c.OnCollisionEnter2D(forA); });
    SendToSide(b, rb, [&forB](Component& c) { c.OnCollisionEnter2D(forB); });
  } else {
    SendToSide(a, ra, [&forA](Component& c) { c.OnCollisionExit2D(forA); });
    SendToSide(b, rb, [&forB](Component& c) { c.OnCollisionExit2D(forB); });
  }
}

}  // namespace

void PhysicsWorld2D::Impl::Dispatch() {
  dispatching = true;
  // Handlers may add to the queue (a disabled collider ends its contacts at once): walk by index
  // so those are handled in this same pass.
  for (size_t i = 0; i < queue.size(); ++i) {
    // The key and the record pointer are copied out first because handlers can grow the queue and
    // move its entries. The reference to the record itself stays good, as adding to an
    // unordered_map does not move its elements.
    const uint64_t key = queue[i].key;
    PairRecord& r = *queue[i].record;
    // Cleared before the handlers run, so a change they cause can queue this record again.
    r.queued = false;
    Collider2D* a = r.a.Get();
    Collider2D* b = r.b.Get();
    // One of the colliders is gone, so the pair is dropped without an exit for the survivor.
    if (!a || !b) {
      pairs.erase(key);
      continue;
    }
    // An exit is due once nothing touches any more, or when the pair parted and met again as the
    // other kind (trigger or solid). In that second case the enter below follows in the same pass.
    // A pair that parts and meets again within one step as the same kind produces neither call.
    if (r.reported && (r.touching == 0 || r.trigger != r.reportedTrigger)) {
      r.reported = false;
      ++stats.exits;
      Deliver(r, a, b, r.reportedTrigger, false);
    }
    // The count is read again because an exit handler may have changed it. A pair that began and
    // ended within the same step arrives here with 0 and is never reported.
    if (r.touching > 0 && !r.reported && InPlay(a) && InPlay(b)) {
      r.reported = true;
      r.reportedTrigger = r.trigger;
      ++stats.enters;
      Deliver(r, a, b, r.trigger, true);
    }
    // A record that a handler has queued again must survive, since its new entry points at it;
    // that later entry will erase it.
    if (!r.reported && r.touching == 0 && !r.queued) pairs.erase(key);
  }
  queue.clear();
  dispatching = false;
}

// --- PhysicsWorld2D ---

PhysicsWorld2D::PhysicsWorld2D() : impl_(std::make_shared<Impl>()) {}

// The delegated constructor creates impl_ first, which SetSettings needs. Bad values in `settings`
// are logged and leave the defaults in force.
PhysicsWorld2D::PhysicsWorld2D(const Physics2DSettings& settings) : PhysicsWorld2D() { SetSettings(settings); }

PhysicsWorld2D::~PhysicsWorld2D() {
  // Components may outlive the system (engine teardown): they see `alive` false and let go of
  // their Box2D pointers without touching them.
  impl_->alive = false;
  impl_->pairs.clear();
  impl_->queue.clear();
  impl_->bodies.clear();
  impl_->colliders.clear();
  impl_->world.reset();
}

PhysicsWorld2D* PhysicsWorld2D::Of(const Engine* engine) {
  return engine ? engine->GetSystem<PhysicsWorld2D>() : nullptr;
}

PhysicsWorld2D* PhysicsWorld2D::Current() { return Of(Engine::CurrentOrNull()); }

const Physics2DSettings& PhysicsWorld2D::settings() const { return impl_->settings; }

// Each value is checked on its own, so one bad value does not stop the others from being applied.
void PhysicsWorld2D::SetSettings(const Physics2DSettings& s) {
  Impl& w = *impl_;
  SetGravity(s.gravity);
  if (s.velocityIterations >= 1) {
    w.settings.velocityIterations = s.velocityIterations;
  } else {
    Log::Warning("Physics settings: velocityIterations must be >= 1; keeping " +
                 std::to_string(w.settings.velocityIterations));
  }
  if (s.positionIterations >= 1) {
    w.settings.positionIterations = s.positionIterations;
  } else {
    Log::Warning("Physics settings: positionIterations must be >= 1; keeping " +
                 std::to_string(w.settings.positionIterations));
  }
  if (std::isfinite(s.bounceThreshold) && s.bounceThreshold >= 0.0f) {
    if (s.bounceThreshold != w.settings.bounceThreshold) {
      w.settings.bounceThreshold = s.bounceThreshold;
      // Box2D stores the threshold in each fixture, so existing fixtures have to be updated one by
      // one.
      for (Collider2D* c : w.colliders)
        for (b2Fixture* f : c->fixtures_) f->SetRestitutionThreshold(s.bounceThreshold);
    }
  } else {
    Log::Warning("Physics settings: bounceThreshold must be a number >= 0; keeping " +
                 std::to_string(w.settings.bounceThreshold));
  }
  w.settings.continuousCollision = s.continuousCollision;
  if (w.world) w.world->SetContinuousPhysics(s.continuousCollision);
}

glm::vec2 PhysicsWorld2D::gravity() const { return impl_->settings.gravity; }

// The stored setting and the live world are changed together, so gravity() reports what the next
// step will use.
void PhysicsWorld2D::SetGravity(const glm::vec2& g) {
  if (!physics_detail::Finite(g)) {
    Log::Warning("Physics settings: gravity must be finite; ignored");
    return;
  }
  impl_->settings.gravity = g;
  if (impl_->world) impl_->world->SetGravity(ToB2(g));
}

namespace {
bool ValidLayer(int layer, const char* what) {
  if (layer >= 0 && layer < 32) return true;
  Log::Warning(std::string("Physics2D: ") + what + ": layer " + std::to_string(layer) + " is out of range 0..31");
  return false;
}
}  // namespace

void PhysicsWorld2D::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (!ValidLayer(a, "IgnoreLayerCollision") || !ValidLayer(b, "IgnoreLayerCollision")) return;
  // Both rows are written to keep the matrix symmetric. Ignoring layers 4 and 8 clears bit 8
  // (0x100) in row 4 and bit 4 (0x10) in row 8.
  auto& m = impl_->collisionMask;
  uint32_t bitA = 1u << static_cast<unsigned>(a), bitB = 1u << static_cast<unsigned>(b);
  if (ignore) {
    m[static_cast<size_t>(a)] &= ~bitB;
    m[static_cast<size_t>(b)] &= ~bitA;
  } else {
    m[static_cast<size_t>(a)] |= bitB;
    m[static_cast<size_t>(b)] |= bitA;
  }
  // Contacts that exist already were filtered under the old matrix, so the next FixedStep passes
  // this on to every collider's Sync.
  impl_->refilterAll = true;
}

bool PhysicsWorld2D::GetIgnoreLayerCollision(int a, int b) const {
  // Layers outside the matrix are reported as not ignored, in line with ShouldCollide, which lets
  // them meet everything.
  if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
  return ((impl_->collisionMask[static_cast<size_t>(a)] >> b) & 1u) == 0;
}

uint32_t PhysicsWorld2D::GetLayerCollisionMask(int layer) const {
  if (layer < 0 || layer >= 32) return LayerMask::kEverything;
  return impl_->collisionMask[static_cast<size_t>(layer)];
}

void PhysicsWorld2D::SetLayerCollisionMask(int layer, uint32_t mask) {
  if (!ValidLayer(layer, "SetLayerCollisionMask")) return;
  // Going through IgnoreLayerCollision also changes this layer's bit in the other 31 rows, so a
  // later call for another layer can overwrite part of this mask.
  for (int j = 0; j < 32; ++j) IgnoreLayerCollision(layer, j, ((mask >> j) & 1u) == 0);
}

// Applies whatever is valid and returns false if anything was refused, so false does not mean that
// nothing changed.
bool PhysicsWorld2D::ApplySettings(const nlohmann::ordered_json& json) {
  if (!json.is_object()) {
    Log::Warning("Physics settings: not an object; nothing applied");
    return false;
  }
  bool ok = true;
  // Starting from the current settings makes a missing or bad member keep its present value, not
  // the built-in default.
  Physics2DSettings s = impl_->settings;
  if (auto it = json.find("gravity"); it != json.end()) {
    if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number() &&
        std::isfinite((*it)[0].get<double>()) && std::isfinite((*it)[1].get<double>())) {
      s.gravity = glm::vec2((*it)[0].get<float>(), (*it)[1].get<float>());
    } else {
      Log::Warning("Physics settings: \"gravity\" must be [x, y]; keeping the current gravity");
      ok = false;
    }
  }
  auto readInt = [&](const char* key, int& out) {
    auto it = json.find(key);
    if (it == json.end()) return;
    // The upper limit of 100 holds for settings files only; SetSettings itself asks just for 1 or
    // more.
    if (it->is_number_integer() && it->get<int64_t>() >= 1 && it->get<int64_t>() <= 100) {
      out = it->get<int>();
    } else {
      Log::Warning(std::string("Physics settings: \"") + key + "\" must be an integer from 1 to 100; keeping " +
                   std::to_string(out));
      ok = false;
    }
  };
  readInt("velocityIterations", s.velocityIterations);
  readInt("positionIterations", s.positionIterations);
  if (auto it = json.find("bounceThreshold"); it != json.end()) {
    if (it->is_number() && std::isfinite(it->get<double>()) && it->get<double>() >= 0.0) {
      s.bounceThreshold = it->get<float>();
    } else {
      Log::Warning("Physics settings: \"bounceThreshold\" must be a number >= 0; keeping " +
                   std::to_string(s.bounceThreshold));
      ok = false;
    }
  }
  if (auto it = json.find("continuousCollision"); it != json.end()) {
    if (it->is_boolean()) {
      s.continuousCollision = it->get<bool>();
    } else {
      Log::Warning("Physics settings: \"continuousCollision\" must be true or false; keeping " +
                   std::string(s.continuousCollision ? "true" : "false"));
      ok = false;
    }
  }
  SetSettings(s);

  // Layers are named before "ignoreCollisions" is read, so that its pairs can use names defined in
  // the same file.
  if (auto it = json.find("layers"); it != json.end()) {
    if (!it->is_object()) {
      Log::Warning("Physics settings: \"layers\" must map names to layer numbers; ignored");
      ok = false;
    } else {
      for (auto& [name, value] : it->items()) {
        if (!value.is_number_integer()) {
          Log::Warning("Physics settings: layer \"" + name + "\" needs a layer number; ignored");
          ok = false;
          continue;
        }
        int64_t n = value.get<int64_t>();
        // The range is tested on the 64-bit number before the cast to int, so a huge value cannot
        // wrap round into a valid layer.
        if (n < 0 || n >= 32 || !LayerMask::SetLayerName(static_cast<int>(n), name)) ok = false;
        if (n < 0 || n >= 32)
          Log::Warning("Physics settings: layer \"" + name + "\" = " + std::to_string(n) + " is out of range 0..31");
      }
    }
  }
  if (auto it = json.find("ignoreCollisions"); it != json.end()) {
    if (!it->is_array()) {
      Log::Warning("Physics settings: \"ignoreCollisions\" must be a list of [layer, layer] pairs; ignored");
      ok = false;
    } else {
      for (const auto& pair : *it) {
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
          Log::Warning("Physics settings: an \"ignoreCollisions\" entry is not a pair of layer names; skipped");
          ok = false;
          continue;
        }
        std::string na = pair[0].get<std::string>(), nb = pair[1].get<std::string>();
        int la = LayerMask::NameToLayer(na), lb = LayerMask::NameToLayer(nb);
        if (la < 0 || lb < 0) {
          Log::Warning("Physics settings: unknown layer in ignoreCollisions [\"" + na + "\", \"" + nb + "\"]; skipped");
          ok = false;
          continue;
        }
        // Pairs only add to what is ignored: one that is absent from the list keeps its current
        // state.
        IgnoreLayerCollision(la, lb, true);
      }
    }
  }
  return ok;
}

void PhysicsWorld2D::FixedStep(float dt) {
  Impl& w = *impl_;
  // Written as !(dt > 0) so that NaN is turned away along with zero and negative steps.
  if (!w.alive || !(dt > 0.0f)) return;
  w.stats = StepStats{};
  // The flags are copied and cleared before the sync, so a request raised while it runs is kept
  // for the next step and not lost.
  bool resolve = w.resolveAll;
  bool refilter = w.refilterAll;
  w.resolveAll = false;
  w.refilterAll = false;

  // 1. Code-moved transforms into bodies, then shapes and attachments of the colliders.
  for (size_t i = 0; i < w.bodies.size(); ++i) w.bodies[i]->SyncFromTransform(dt);
  w.refiltered = false;
  for (size_t i = 0; i < w.colliders.size(); ++i) w.colliders[i]->Sync(resolve, refilter);
  // Box2D looks for the pairs a refilter allows only after its next solve; look now, so a
  // changed layer or matrix takes effect in this very step.
  if (w.refiltered) const_cast<b2ContactManager&>(w.world->GetContactManager()).FindNewContacts();

  // 2. The step (contacts are only recorded meanwhile).
  w.world->Step(dt, w.settings.velocityIterations, w.settings.positionIterations);

  // 3. Poses back to transforms.
  for (size_t i = 0; i < w.bodies.size(); ++i) w.bodies[i]->WriteBack();

  // Taken before the handlers run, so these counts describe the world that was stepped. Dispatch
  // then adds the enters and exits to the same stats.
  w.stats.bodies = static_cast<int>(w.bodies.size());
  w.stats.colliders = static_cast<int>(w.colliders.size());
  w.stats.contacts = w.world->GetContactCount();
  w.stats.step = ++w.steps;
  w.stats.box2dMs = w.world->GetProfile().step;

  // 4. Notifications, now that the world may change again.
  w.Dispatch();
}

const PhysicsWorld2D::StepStats& PhysicsWorld2D::lastStepStats() const { return impl_->stats; }

}  // namespace engine
