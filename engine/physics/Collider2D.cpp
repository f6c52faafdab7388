/*
 * Keeps Box2D fixtures in step with a collider's transform, settings and rigidbody. Setters mostly
 * just mark the shape dirty; Sync later finds the carrying body, expresses the shape in that
 * body's space and rebuilds only if it really changed. Fixtures sit either on the attached
 * rigidbody's body or on a static body the collider owns, and fixturesBody_ records which.
 * Teardown must remove fixtures before their body or the link to the rigidbody goes away.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

using physics_detail::Finite;
using physics_detail::FrameOf;
using physics_detail::ToB2;
using physics_detail::ToGlm;

namespace {

// Smaller shapes than these are left out: Box2D cannot build them (and asserts on some).
constexpr float kMinRadius = 0.001f;
constexpr float kMinThickness = 0.01f;  // of a box, across each pair of sides
constexpr float kMinEdge = 0.005f;
// Shape changes below this (world units) keep the built shape, so rounding never rebuilds it.
constexpr float kShapeTolerance = 1e-4f;

bool Near(const glm::vec2& a, const glm::vec2& b) {
  return std::abs(a.x - b.x) <= kShapeTolerance && std::abs(a.y - b.y) <= kShapeTolerance;
}

float Cross(const glm::vec2& a, const glm::vec2& b) { return a.x * b.y - a.y * b.x; }

// The contact filter reads the layer from here; layers outside 0..31 meet everything (-1).
b2Filter FilterOf(int layer) {
  b2Filter f;
  f.groupIndex = static_cast<int16>(layer >= 0 && layer < 32 ? layer : -1);
  return f;
}

// Bad values are replaced one by one: a NaN friction with bounciness 0.3 gets the default friction
// and keeps 0.3.
PhysicsMaterial2D Sanitized(const PhysicsMaterial2D& m, const GameObject* g) {
  PhysicsMaterial2D out = m;
  if (!Finite(out.friction) || out.friction < 0.0f || !Finite(out.bounciness) || out.bounciness < 0.0f) {
    Log::Warning("Collider2D on \"" + (g ? g->name() : std::string("?")) +
                 "\": friction and bounciness must be finite and >= 0; using the defaults for bad values");
    PhysicsMaterial2D d;
    if (!Finite(out.friction) || out.friction < 0.0f) out.friction = d.friction;
    if (!Finite(out.bounciness) || out.bounciness < 0.0f) out.bounciness = d.bounciness;
  }
  return out;
}

}  // namespace

// Only settings are copied. The runtime fields start at their defaults, so the copy shares no body
// or fixture with the original and joins a world in its own OnEnable.
Collider2D::Collider2D(const Collider2D& o)
    : Component(o), isTrigger_(o.isTrigger_), offset_(o.offset_), density_(o.density_), material_(o.material_) {}

Collider2D::~Collider2D() {
  // Detach and DestroyOwnBody find nothing left to remove if OnDestroy has already run.
  Detach();
  DestroyOwnBody();
  if (Live()) world_->UnregisterCollider(this);
}

// The shared pointer keeps the Impl object itself in memory; `alive` tells whether its Box2D world
// may still be used. Box2D calls here depend on it.
bool Collider2D::Live() const { return world_ && world_->alive; }

void Collider2D::OnEnable() {
  if (!world_) {
    PhysicsWorld2D* w = PhysicsWorld2D::Of(gameObject()->engine());
    if (!w) {
      physics_detail::WarnNoPhysicsWorld("Collider2D");
      return;
    }
    world_ = w->impl_;
  }
  if (!world_->alive) return;
  // Zero means no id yet, so a collider keeps its first id when it is disabled and enabled again.
  if (id_ == 0) id_ = world_->nextColliderId++;
  world_->RegisterCollider(this);
  // The shape is built at the next step, once the object and its body are set up.
  needsResolve_ = true;
  shapeDirty_ = true;
}

void Collider2D::OnDisable() {
  // ownBody_ is kept for the next enable; if the transform moved meanwhile, the version check
  // makes SyncChanged place it anew.
  Detach();  // its contacts end now
  if (Live()) world_->UnregisterCollider(this);
}

void Collider2D::OnDestroy() {
  Detach();
  DestroyOwnBody();
  if (Live()) world_->UnregisterCollider(this);
}

void Collider2D::SetIsTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  // Box2D learns of the flag through isSensor in Rebuild, so the fixtures have to be made again.
  shapeDirty_ = true;
}

void Collider2D::SetOffset(const glm::vec2& offset) {
  if (!Finite(offset)) {
    Log::Warning("Collider2D on \"" + gameObject()->name() + "\": offset must be finite; ignored");
    return;
  }
  if (offset == offset_) return;
  offset_ = offset;
  shapeDirty_ = true;
}

void Collider2D::SetDensity(float density) {
  if (!Finite(density)) {
    Log::Warning("Collider2D on \"" + gameObject()->name() + "\": density must be finite; ignored");
    return;
  }
  density_ = std::max(density, 0.0f);
  if (!Live()) return;
  // Changing a fixture's density does not update the body's mass, so ResetMassData must follow,
  // and then the rigidbody applies its own mass settings on top.
  for (b2Fixture* f : fixtures_) f->SetDensity(density_);
  if (attached_ && attached_->Live()) {
    attached_->body_->ResetMassData();
    attached_->ApplyMass();
  }
}

void Collider2D::SetSharedMaterial(const PhysicsMaterial2D& material) {
  material_ = Sanitized(material, gameObject());
  if (!Live()) return;
  for (b2Fixture* f : fixtures_) {
    f->SetFriction(material_.friction);
    f->SetRestitution(material_.bounciness);
  }
}

Rigidbody2D* Collider2D::FindRigidbody() const {
  for (const Transform* t = &transform(); t; t = t->parent())
    if (Rigidbody2D* rb = t->gameObject()->GetComponent<Rigidbody2D>()) return rb;
  return nullptr;
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  // The cached answer counts only while the collider has a slot and no lookup is pending;
  // otherwise the parents are searched afresh.
  if (Live() && slot_ >= 0 && !needsResolve_) return attached_;
  return FindRigidbody();
}

int Collider2D::layer() const { return gameObject()->layer(); }

uintptr_t Collider2D::ChainKey() const {
  uintptr_t key = 0;
  for (const Transform* t = transform().parent(); t; t = t->parent())
    key = key * 1000003u + reinterpret_cast<uintptr_t>(t);
  return key;
}

Bounds2D Collider2D::bounds() const {
  Geometry local;
  LocalGeometry(local);
  physics_detail::Frame2D f = FrameOf(transform());
  Bounds2D b;
  // A shape without points is reported as an empty box at the object's origin.
  if (local.points.empty()) {
    b.min = b.max = f.origin;
    return b;
  }
  if (local.kind == Geometry::Kind::Circle) {
    glm::vec2 c = f.Apply(local.points[0]);
    float r = local.radius * f.radiusScale;
    b.min = c - glm::vec2(r);
    b.max = c + glm::vec2(r);
    return b;
  }
  // Every corner is transformed before taking the extremes, so a unit box turned by 45 degrees
  // gets bounds about 1.41 wide.
  b.min = b.max = f.Apply(local.points[0]);
  for (const glm::vec2& p : local.points) {
    glm::vec2 w = f.Apply(p);
    b.min = glm::min(b.min, w);
    b.max = glm::max(b.max, w);
  }
  return b;
}

void Collider2D::Detach() {
  // Must come before attached_ is cleared, because DestroyFixtures uses it to correct the
  // rigidbody's mass.
  DestroyFixtures();
  if (attached_) {
    auto& list = attached_->colliders_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    attached_ = nullptr;
  }
  needsResolve_ = true;
}

void Collider2D::DestroyFixtures() {
  if (Live() && fixturesBody_) {
    for (b2Fixture* f : fixtures_) fixturesBody_->DestroyFixture(f);  // ends their contacts
    // Destroying a fixture makes Box2D recompute the body's mass data, so the rigidbody's own mass
    // has to be applied again.
    if (attached_ && attached_->body_ == fixturesBody_) attached_->ApplyMass();
  }
  ForgetFixtures();
}

// Drops the bookkeeping without calling Box2D, which is all that can be done once the world is
// gone. Clearing hasBuilt_ makes the next sync build again.
void Collider2D::ForgetFixtures() {
  fixtures_.clear();
  fixturesBody_ = nullptr;
  hasBuilt_ = false;
  builtAtBodyPose_ = false;
}

void Collider2D::DestroyOwnBody() {
  if (!ownBody_) return;
  // Destroying a body also frees its fixtures, so they are removed first to keep fixtures_ from
  // holding dead pointers.
  if (fixturesBody_ == ownBody_) DestroyFixtures();
  if (Live()) world_->world->DestroyBody(ownBody_);
  ownBody_ = nullptr;
}

b2Body* Collider2D::EnsureOwnBody() {
  if (ownBody_ || !Live()) return ownBody_;
  physics_detail::Pose2D f = physics_detail::PoseOf(transform());
  b2BodyDef d;
  d.type = b2_staticBody;
  // With a non-finite pose the body stays at Box2D's default origin; SyncChanged places it once
  // the transform has moved to a finite pose.
  if (Finite(f.origin) && Finite(f.angle)) {
    d.position = ToB2(f.origin);
    d.angle = f.angle;
  }
  ownBody_ = world_->world->CreateBody(&d);
  return ownBody_;
}

bool Collider2D::BodyGeometry(b2Body* body, Geometry& out) const {
  LocalGeometry(out);
  physics_detail::Frame2D f = FrameOf(transform());
  const b2Transform& xf = body->GetTransform();
  for (glm::vec2& p : out.points) {
    glm::vec2 w = f.Apply(p);
    if (!Finite(w)) return false;
    // From world into body space. For an unrotated body at (10, 0), a world corner (10.5, 0.5)
    // becomes (0.5, 0.5). Scale is baked into the points because a Box2D body has none.
    p = ToGlm(b2MulT(xf, ToB2(w)));
  }
  out.radius *= f.radiusScale;
  return Finite(out.radius);
}

void Collider2D::Sync(bool resolve, bool refilter) {
  if (!Live()) return;
  Transform& t = transform();
  unsigned v = t.version();
  bool moved = v != syncedVersion_;
  int layerNow = gameObject()->layer();
  // Most colliders in a running scene: not moved by code, built on the body they still ride and
  // nothing asked of them since; there is nothing to look at.
  if (!moved && !(resolve || refilter || needsResolve_ || shapeDirty_) && hasBuilt_ && layerNow == syncedLayer_ &&
      fixturesBody_ && fixturesBody_ == (attached_ ? attached_->body_ : ownBody_))
    return;
  SyncChanged(t, v, layerNow, resolve, refilter);
}

// The order matters: first which rigidbody, then which body, then whether the old fixtures still
// fit it, and last shape and filter. Each step may set the flags that a later one reads.
void Collider2D::SyncChanged(Transform& t, unsigned v, int layerNow, bool resolve, bool refilter) {
  bool moved = v != syncedVersion_;
  syncedVersion_ = v;
  if (moved) {
    uintptr_t key = ChainKey();
    if (key != chainKey_) {
      chainKey_ = key;
      needsResolve_ = true;  // re-parented: the carrying body may have changed
    }
  }
  if (needsResolve_ || resolve) {
    needsResolve_ = false;
    Rigidbody2D* rb = FindRigidbody();
    if (rb != attached_) {
      // Done while attached_ still names the old rigidbody, so that one gets its mass corrected.
      DestroyFixtures();
      if (attached_) {
        auto& list = attached_->colliders_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
      }
      attached_ = rb;
      if (rb) rb->colliders_.push_back(this);
      shapeDirty_ = true;
    }
  }
  b2Body* body = nullptr;
  if (attached_) {
    body = attached_->EnsureBody();
    if (ownBody_) DestroyOwnBody();
  } else {
    // A body made just now already has the transform's pose; only an older one needs moving.
    bool created = !ownBody_;
    body = EnsureOwnBody();
    if (body && moved && !created) {
      physics_detail::Pose2D f = physics_detail::PoseOf(t);
      if (Finite(f.origin) && Finite(f.angle)) body->SetTransform(ToB2(f.origin), f.angle);
    }
  }
  if (!body) {
    DestroyFixtures();
    return;
  }
  // Fixtures cannot change bodies, so a different body means building them again.
  if (fixturesBody_ && fixturesBody_ != body) {
    DestroyFixtures();
    shapeDirty_ = true;
  }
  if (layerNow != syncedLayer_) {
    syncedLayer_ = layerNow;
    refilter = true;
  }
  if (!hasBuilt_) shapeDirty_ = true;
  if (moved && !shapeDirty_ && MovedAsBuilt(t, body)) moved = false;
  if (moved || shapeDirty_) {
    // One scratch shape for every collider's check: no allocation per moved collider.
    thread_local Geometry g;
    bool ok = BodyGeometry(body, g);
    if (!ok) {
      if (hasBuilt_ || !fixtures_.empty())
        Log::Warning("Collider2D on \"" + gameObject()->name() + "\": transform is not finite; shape removed");
      DestroyFixtures();
      // Set again after DestroyFixtures cleared it; otherwise every sync would mark the shape
      // dirty and repeat the warning. The next move of the transform triggers a new attempt.
      hasBuilt_ = true;
      builtGeometry_ = Geometry{};
      builtGeometry_.radius = -1.0f;  // never equal to a valid shape
      shapeDirty_ = false;
      return;
    }
    // A move that leaves the shape the same in body space, within the tolerance, keeps the
    // fixtures and so their contacts.
    if (shapeDirty_ || !SameGeometry(g, builtGeometry_)) {
      Rebuild(body, g);
      return;  // new fixtures are filtered with the current layer
    }
  }
  if (refilter && !fixtures_.empty()) {
    for (b2Fixture* f : fixtures_) f->SetFilterData(FilterOf(syncedLayer_));  // refilters the contacts
    world_->refiltered = true;
  }
}

bool Collider2D::AtBodyPose(const b2Body* body) const {
  // A registered rigidbody is placed at its transform's pose before the colliders are synced; an
  // own static body follows its transform in Sync.
  if (attached_) return attached_->gameObject() == gameObject() && attached_->slot_ >= 0 && attached_->body_ == body;
  return body == ownBody_;
}

bool Collider2D::MovedAsBuilt(const Transform& t, const b2Body* body) const {
  if (!builtAtBodyPose_ || fixturesBody_ != body || !AtBodyPose(body)) return false;
  // The body sits where the transform is, now as when the shape was built: only the rotation and
  // the scale shape it in the body's space. Both the same, it comes out the same but for
  // rounding, far below the rebuild tolerance.
  const glm::vec3 p = t.position();
  // A non-finite position must not take this shortcut: BodyGeometry has to see it so that the
  // shape is removed.
  return Finite(glm::vec2(p.x, p.y)) && t.rotation() == builtRotation_ && t.lossyScale() == builtScale_;
}

// Records what was built even if the shape turns out too small for a fixture, so it is not tried
// again until something changes. The recording must follow DestroyFixtures, which clears those
// fields.
void Collider2D::Rebuild(b2Body* body, const Geometry& g) {
  DestroyFixtures();
  fixturesBody_ = body;
  hasBuilt_ = true;
  builtGeometry_ = g;
  shapeDirty_ = false;
  builtAtBodyPose_ = AtBodyPose(body);
  if (builtAtBodyPose_) {
    const Transform& t = transform();
    builtRotation_ = t.rotation();
    builtScale_ = t.lossyScale();
  }

  b2FixtureDef def;
  def.density = density_;
  def.friction = material_.friction;
  def.restitution = material_.bounciness;
  def.restitutionThreshold = world_->settings.bounceThreshold;
  def.isSensor = isTrigger_;
  def.filter = FilterOf(syncedLayer_);
  // Leads from a fixture back to its collider; the destructor removes the fixtures, so the pointer
  // does not outlast the object in a live world.
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);

  switch (g.kind) {
    case Geometry::Kind::Circle: {
      // Written as a negated >= so that a NaN radius is refused as well.
      if (g.points.empty() || !(g.radius >= kMinRadius)) break;
      b2CircleShape shape;
      shape.m_p = ToB2(g.points[0]);
      shape.m_radius = g.radius;
      def.shape = &shape;
      // CreateFixture clones the shape, so a local one is enough.
      fixtures_.push_back(body->CreateFixture(&def));
      break;
    }
    case Geometry::Kind::Polygon: {
      if (g.points.size() != 4) break;
      // A parallelogram: both sides long enough and both thicknesses (area / side) too.
      glm::vec2 e1 = g.points[1] - g.points[0];
      glm::vec2 e2 = g.points[3] - g.points[0];
      float area = std::abs(Cross(e1, e2));
      float l1 = glm::length(e1), l2 = glm::length(e2);
      // Long sides alone do not suffice: sides (1, 0) and (1, 0.005) have area 0.005 and so a
      // thickness of 0.005 across the first, below the 0.01 limit.
      if (!(l1 >= kMinThickness && l2 >= kMinThickness && area / l1 >= kMinThickness && area / l2 >= kMinThickness))
        break;
      b2Vec2 pts[4];
      for (int i = 0; i < 4; ++i) pts[i] = ToB2(g.points[static_cast<size_t>(i)]);
      b2PolygonShape shape;
      // Set computes the convex hull itself, so the clockwise corners of a mirrored box are
      // accepted.
      shape.Set(pts, 4);
      def.shape = &shape;
      fixtures_.push_back(body->CreateFixture(&def));
      break;
    }
    case Geometry::Kind::Edges: {
      // Three points give two edges. Writing i + 1 on the left avoids the unsigned underflow that
      // size() - 1 would have on an empty chain. A segment that is too short is skipped alone.
      for (size_t i = 0; i + 1 < g.points.size(); ++i) {
        if (glm::length(g.points[i + 1] - g.points[i]) < kMinEdge) continue;
        b2EdgeShape shape;
        shape.SetTwoSided(ToB2(g.points[i]), ToB2(g.points[i + 1]));
        def.shape = &shape;
        fixtures_.push_back(body->CreateFixture(&def));
      }
      break;
    }
  }
  // Adding fixtures can change the body's mass data, so the rigidbody's mass is applied once after
  // the last one.
  if (attached_ && attached_->body_ == body) attached_->ApplyMass();
}

bool Collider2D::SameGeometry(const Geometry& a, const Geometry& b) {
  if (a.kind != b.kind || a.points.size() != b.points.size()) return false;
  if (std::abs(a.radius - b.radius) > kShapeTolerance) return false;
  if (a.kind == Geometry::Kind::Polygon) {
    // A mirrored box lists the same corners in another order.
    for (const glm::vec2& p : a.points) {
      bool found = false;
      // Corners match in any order, so a box flipped by scale x = -1 keeps its fixture. Circles
      // and edge chains are compared point by point below.
      for (const glm::vec2& q : b.points) found = found || Near(p, q);
      if (!found) return false;
    }
    return true;
  }
  for (size_t i = 0; i < a.points.size(); ++i)
    if (!Near(a.points[i], b.points[i])) return false;
  return true;
}

}  // namespace engine
