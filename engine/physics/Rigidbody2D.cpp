/*
 * Keeps one Box2D body and its object's transform in step, in both directions. SyncFromTransform
 * pushes transform changes and a pending move target into the body; WriteBack ends the move and
 * copies the resulting pose out. Both compare against the synced version, position and angle, so a
 * pose written here is not mistaken for a teleport. Settings are stored in the component and
 * passed on only while Live() holds, so they survive without a body. Angles are radians inside and
 * degrees in the public calls.
 */
#include "engine/physics/Rigidbody2D.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsInternal.h"

namespace engine {

using physics_detail::Finite;
using physics_detail::PoseOf;
using physics_detail::ToB2;
using physics_detail::ToGlm;

namespace {

b2BodyType ToB2(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Dynamic:
      return b2_dynamicBody;
    case RigidbodyType2D::Kinematic:
      return b2_kinematicBody;
    case RigidbodyType2D::Static:
      return b2_staticBody;
  }
  return b2_dynamicBody;
}

constexpr float kPi = 3.14159265358979f;
constexpr float kDegToRad = kPi / 180.0f;

// Shortest equivalent turn, within -pi to pi: 350 degrees comes out as -10.
float WrapAngle(float radians) { return std::remainder(radians, 2.0f * kPi); }

// Returns true when the caller must stop.
bool Rejected(bool ok, const GameObject* g, const char* what) {
  if (ok) return false;
  Log::Warning(std::string("Rigidbody2D on \"") + (g ? g->name() : std::string("?")) + "\": " + what +
               " must be finite; ignored");
  return true;
}

}  // namespace

// Velocities are read through the getters, so a live source gives its body's present motion; the
// angular one comes back in degrees and is converted again. The body, world, slot and collider
// list start empty, so the copy makes its own.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& o)
    : Component(o),
      type_(o.type_),
      sleepRequested_(o.sleepRequested_),
      velocity_(o.velocity()),
      angularVelocity_(o.angularVelocity() * kDegToRad),
      gravityScale_(o.gravityScale_),
      drag_(o.drag_),
      angularDrag_(o.angularDrag_),
      freezeRotation_(o.freezeRotation_),
      simulated_(o.simulated_),
      useAutoMass_(o.useAutoMass_),
      mass_(o.mass_) {}

Rigidbody2D::~Rigidbody2D() { DestroyBody(); }

// The shared pointer can keep the Impl reachable after its world has ended, so a non-null body_
// alone does not make the body usable.
bool Rigidbody2D::Live() const { return body_ && world_ && world_->alive; }

void Rigidbody2D::OnEnable() {
  if (!world_) {
    PhysicsWorld2D* w = PhysicsWorld2D::Of(gameObject()->engine());
    if (!w) {
      physics_detail::WarnNoPhysicsWorld("Rigidbody2D");
      return;
    }
    world_ = w->impl_;
  }
  if (!world_->alive) return;
  // Must come before EnsureBody, which creates the body disabled while slot_ is negative.
  world_->RegisterBody(this);
  if (!body_) {
    EnsureBody();
    return;
  }
  // Back from an inactive spell (a pooled object): start where the transform is now.
  physics_detail::Pose2D f = PoseOf(transform());
  if (Finite(f.origin) && Finite(f.angle)) body_->SetTransform(ToB2(f.origin), f.angle);
  syncedVersion_ = transform().version();
  // Read from the body, not from f: a non-finite pose was not applied above.
  syncedPosition_ = ToGlm(body_->GetPosition());
  syncedAngle_ = body_->GetAngle();
  UpdateEnabled();
}

void Rigidbody2D::OnDisable() {
  if (world_ && world_->alive) world_->UnregisterBody(this);
  if (Live() && body_->IsEnabled()) body_->SetEnabled(false);  // ends its contacts now
}

void Rigidbody2D::OnDestroy() { DestroyBody(); }

b2Body* Rigidbody2D::EnsureBody() {
  if (body_) return Live() ? body_ : nullptr;
  if (!world_ || !world_->alive) return nullptr;
  physics_detail::Pose2D f = PoseOf(transform());
  if (!Finite(f.origin) || !Finite(f.angle)) {
    Log::Warning("Rigidbody2D on \"" + gameObject()->name() + "\": transform is not finite; body placed at the origin");
    f.origin = glm::vec2(0.0f);
    f.angle = 0.0f;
  }
  b2BodyDef d;
  d.type = ToB2(type_);
  d.position = ToB2(f.origin);
  d.angle = f.angle;
  if (type_ != RigidbodyType2D::Static) {
    d.linearVelocity = ToB2(velocity_);
    d.angularVelocity = angularVelocity_;
  }
  d.linearDamping = drag_;
  d.angularDamping = angularDrag_;
  d.gravityScale = gravityScale_;
  d.fixedRotation = freezeRotation_;
  d.awake = !sleepRequested_;
  d.allowSleep = true;
  d.bullet = false;  // one bullet-flagged body makes Box2D 2.4's time-of-impact pass serial
  d.enabled = simulated_ && isActiveAndEnabled() && slot_ >= 0;
  // Leads from the Box2D body back to this component, so the body must not outlive it; the
  // destructor sees to that.
  d.userData.pointer = reinterpret_cast<uintptr_t>(this);
  body_ = world_->world->CreateBody(&d);
  // Colliders below that were static until now belong to this body from the next step.
  world_->resolveAll = true;
  syncedVersion_ = transform().version();
  syncedPosition_ = f.origin;
  syncedAngle_ = f.angle;
  return body_;
}

// Runs from OnDestroy and again from the destructor; by then body_ is null and colliders_ is
// empty. When the world is already dead, the body pointer is dropped without a call into Box2D.
void Rigidbody2D::DestroyBody() {
  if (world_ && world_->alive) {
    world_->UnregisterBody(this);
    if (body_) {
      // Keep the settings readable after the body is gone.
      velocity_ = ToGlm(body_->GetLinearVelocity());
      angularVelocity_ = body_->GetAngularVelocity();
      world_->world->DestroyBody(body_);  // ends its contacts while the colliders still exist
      world_->resolveAll = true;
    }
  }
  body_ = nullptr;
  // The colliders may live on, so each forgets its fixtures and this body and is marked to find
  // its owner again.
  for (Collider2D* c : colliders_) {
    c->ForgetFixtures();
    c->attached_ = nullptr;
    c->needsResolve_ = true;
  }
  colliders_.clear();
}

void Rigidbody2D::UpdateEnabled() {
  if (!Live()) return;
  bool want = simulated_ && isActiveAndEnabled();
  if (body_->IsEnabled() != want) body_->SetEnabled(want);
}

// Box2D recomputes mass from the fixtures when the type or fixed rotation changes, so callers run
// this after such a change to put the fixed mass back.
void Rigidbody2D::ApplyMass() {
  if (!Live() || useAutoMass_ || type_ != RigidbodyType2D::Dynamic) return;
  b2MassData md;
  body_->GetMassData(&md);
  // Keep the shape's distribution, scaled to the fixed mass.
  md.I = md.mass > 0.0f ? md.I * (mass_ / md.mass) : 0.0f;
  md.mass = mass_;
  body_->SetMassData(&md);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  if (type == type_) return;
  type_ = type;
  if (type == RigidbodyType2D::Static) {
    // Clears the stored copy too, so old motion does not return if the type changes back before a
    // body exists.
    velocity_ = glm::vec2(0.0f);
    angularVelocity_ = 0.0f;
  }
  if (!Live()) return;
  body_->SetType(ToB2(type));  // keeps the velocity (zero for static) and wakes the body
  ApplyMass();
}

glm::vec2 Rigidbody2D::velocity() const { return Live() ? ToGlm(body_->GetLinearVelocity()) : velocity_; }

void Rigidbody2D::SetVelocity(const glm::vec2& v) {
  if (Rejected(Finite(v), gameObject(), "velocity")) return;
  if (type_ == RigidbodyType2D::Static) return;
  velocity_ = v;
  if (Live()) body_->SetLinearVelocity(ToB2(v));
}

float Rigidbody2D::angularVelocity() const {
  return (Live() ? body_->GetAngularVelocity() : angularVelocity_) / kDegToRad;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  if (Rejected(Finite(degreesPerSecond), gameObject(), "angular velocity")) return;
  if (type_ == RigidbodyType2D::Static) return;
  angularVelocity_ = degreesPerSecond * kDegToRad;
  if (Live()) body_->SetAngularVelocity(angularVelocity_);
}

void Rigidbody2D::SetGravityScale(float scale) {
  if (Rejected(Finite(scale), gameObject(), "gravity scale")) return;
  gravityScale_ = scale;
  if (Live()) body_->SetGravityScale(scale);
}

void Rigidbody2D::SetDrag(float drag) {
  if (Rejected(Finite(drag), gameObject(), "drag")) return;
  drag_ = std::max(drag, 0.0f);
  if (Live()) body_->SetLinearDamping(drag_);
}

void Rigidbody2D::SetAngularDrag(float drag) {
  if (Rejected(Finite(drag), gameObject(), "angular drag")) return;
  angularDrag_ = std::max(drag, 0.0f);
  if (Live()) body_->SetAngularDamping(angularDrag_);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
  freezeRotation_ = freeze;
  if (!Live()) return;
  body_->SetFixedRotation(freeze);
  ApplyMass();
}

void Rigidbody2D::SetSimulated(bool simulated) {
  simulated_ = simulated;
  UpdateEnabled();
}

void Rigidbody2D::SetUseAutoMass(bool autoMass) {
  if (autoMass == useAutoMass_) return;
  useAutoMass_ = autoMass;
  if (!Live()) return;
  if (autoMass) {
    body_->ResetMassData();
  } else {
    ApplyMass();
  }
}

// Without a live dynamic body, automatic mass reads as 0, while a fixed mass reads as set.
float Rigidbody2D::mass() const {
  if (Live() && type_ == RigidbodyType2D::Dynamic) return body_->GetMass();
  return useAutoMass_ ? 0.0f : mass_;
}

void Rigidbody2D::SetMass(float mass) {
  // NaN would pass the <= 0 test, so finiteness is checked separately.
  if (!Finite(mass) || mass <= 0.0f) {
    Log::Warning("Rigidbody2D on \"" + gameObject()->name() + "\": mass must be > 0; ignored");
    return;
  }
  mass_ = mass;
  useAutoMass_ = false;
  ApplyMass();
}

glm::vec2 Rigidbody2D::position() const {
  if (Live()) return ToGlm(body_->GetPosition());
  return PoseOf(transform()).origin;
}

void Rigidbody2D::SetPosition(const glm::vec2& p) {
  if (Rejected(Finite(p), gameObject(), "position")) return;
  float angle = Live() ? body_->GetAngle() : PoseOf(transform()).angle;
  if (Live()) body_->SetTransform(ToB2(p), angle);
  // Forced, because the transform may have been turned since the last sync even though the body's
  // angle is unchanged.
  WriteTransform(p, angle, true);
}

float Rigidbody2D::rotation() const {
  float radians = Live() ? body_->GetAngle() : PoseOf(transform()).angle;
  return radians / kDegToRad;
}

void Rigidbody2D::SetRotation(float degrees) {
  if (Rejected(Finite(degrees), gameObject(), "rotation")) return;
  float radians = degrees * kDegToRad;
  glm::vec2 p = position();
  if (Live()) body_->SetTransform(ToB2(p), radians);
  WriteTransform(p, radians, true);
}

// Only records the target, since the velocity depends on the step's dt. A second call before the
// step replaces the first.
void Rigidbody2D::MovePosition(const glm::vec2& target) {
  if (Rejected(Finite(target), gameObject(), "move target")) return;
  hasMoveTarget_ = true;
  moveTarget_ = target;
}

void Rigidbody2D::Sleep() {
  sleepRequested_ = true;
  if (type_ != RigidbodyType2D::Static) {
    velocity_ = glm::vec2(0.0f);
    angularVelocity_ = 0.0f;
  }
  if (Live()) body_->SetAwake(false);  // Box2D zeroes the velocity of a sleeping body
}

void Rigidbody2D::WakeUp() {
  sleepRequested_ = false;
  if (Live()) body_->SetAwake(true);
}

bool Rigidbody2D::IsSleeping() const { return Live() ? !body_->IsAwake() : sleepRequested_; }

void Rigidbody2D::WriteTransform(const glm::vec2& p, float angle, bool force) {
  Transform& t = transform();
  // Without a parent, local and world position are the same, so the local one is used directly.
  if (!t.parent()) {
    glm::vec3 lp = t.localPosition();
    if (lp.x != p.x || lp.y != p.y) t.SetLocalPosition(glm::vec3(p.x, p.y, lp.z));
  } else {
    glm::vec3 wp = t.position();
    if (wp.x != p.x || wp.y != p.y) t.SetPosition(glm::vec3(p.x, p.y, wp.z));
  }
  if (force || angle != syncedAngle_) {
    // The body's angle can run past a full turn: body at 370 degrees and transform at 5 gives a
    // turn of 5, not 365.
    float turn = WrapAngle(angle - physics_detail::AngleOf(t.rotation()));
    // Turn about the world z axis so a mirrored (y-turned) object keeps its mirror.
    if (std::abs(turn) > 1e-6f) t.SetRotation(glm::angleAxis(turn, glm::vec3(0.0f, 0.0f, 1.0f)) * t.rotation());
  }
  // Read after both writes, or the next sync would take them for a move made by code.
  const unsigned v = t.version();
  syncedVersion_ = v;
  syncedPosition_ = p;
  syncedAngle_ = angle;
  // Colliders on this very object share its version; those on children work out their own.
  GameObject* own = gameObject();
  for (Collider2D* c : colliders_) c->syncedVersion_ = c->gameObject() == own ? v : c->transform().version();
}

void Rigidbody2D::SyncFromTransform(float dt) {
  if (!Live()) return;
  const unsigned v = transform().version();
  if (v != syncedVersion_ || hasMoveTarget_) SyncChanged(v, dt);
  // Cleared last, because SyncChanged still needs it to leave a body asleep that was moved and put
  // to sleep before the same step.
  sleepRequested_ = false;
}

// The teleport comes first, so that a move target is reached from the new place.
void Rigidbody2D::SyncChanged(unsigned v, float dt) {
  if (v != syncedVersion_) {
    // Taken even when the pose turns out non-finite, so a bad transform is not examined again
    // until it changes.
    syncedVersion_ = v;
    physics_detail::Pose2D f = PoseOf(transform());
    if (Finite(f.origin) && Finite(f.angle)) {
      b2Vec2 p = body_->GetPosition();
      // Added to the body's own angle to keep its full turns: body at 725 degrees and transform at
      // 10 gives 5, so the body goes to 730.
      float da = WrapAngle(f.angle - body_->GetAngle());
      if (std::abs(f.origin.x - p.x) > 1e-6f || std::abs(f.origin.y - p.y) > 1e-6f || std::abs(da) > 1e-6f) {
        body_->SetTransform(ToB2(f.origin), body_->GetAngle() + da);
        // SetTransform does not wake a sleeping body by itself.
        if (type_ != RigidbodyType2D::Static && !sleepRequested_) body_->SetAwake(true);
        // Everywhere else the synced pose is the body's already: it is taken wherever the body
        // is placed (made, enabled, written back, set from code) and nothing else moves it.
        syncedPosition_ = ToGlm(body_->GetPosition());
        syncedAngle_ = body_->GetAngle();
      }
    }
  }
  if (hasMoveTarget_) {
    // Cleared before the checks below, so a target given to a static or disabled body is dropped,
    // not saved for later.
    hasMoveTarget_ = false;
    if (type_ != RigidbodyType2D::Static && body_->IsEnabled()) {
      velocityBeforeMove_ = ToGlm(body_->GetLinearVelocity());
      moving_ = true;
      glm::vec2 from = ToGlm(body_->GetPosition());
      // From x = 1 to x = 1.5 with dt = 0.02 gives 25 units per second. Requires dt above zero.
      body_->SetLinearVelocity(ToB2((moveTarget_ - from) / dt));
      body_->SetAwake(true);
    }
  }
}

void Rigidbody2D::WriteBack() {
  if (!Live() || type_ == RigidbodyType2D::Static || !body_->IsEnabled()) return;
  // Comes before the early return below, so a body that was blocked and did not move still gets
  // its velocity back. Whatever contacts did to the velocity during the move is discarded.
  if (moving_) {
    moving_ = false;
    body_->SetLinearVelocity(ToB2(velocityBeforeMove_));
  }
  glm::vec2 p = ToGlm(body_->GetPosition());
  float a = body_->GetAngle();
  // Exact comparison suits this: a resting body keeps the same values, and its transform's version
  // stays untouched.
  if (p == syncedPosition_ && a == syncedAngle_) return;
  WriteTransform(p, a);
}

}  // namespace engine
