/*
 * Simulates short-lived discs and draws them as circles. Update passes the frame's time to
 * Simulate, which first ages the live particles, then walks the emission cycle and calls Emit for
 * bursts and for the steady rate. Emit works out the shared ranges once and EmitOne draws the
 * random values of a single particle. Draw reads the particles without changing them, blending
 * colour and size by age.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
uint64_t NextSeed() {
  static uint64_t seed = 0x9A271C1Eu;
  // Steps a shared counter, so systems created one after another start from different states.
  return seed += 0x9E3779B97F4A7C15ull;
}
}  // namespace

// Own random source: effects must not shift the game's random sequence.
ParticleSystem::ParticleSystem() : random_{NextSeed()} {}

// Copies the settings only: live particles and the playing state stay behind, and a fresh seed
// keeps the copy from mirroring its source.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Renderer(other),
      main(other.main),
      emission(other.emission),
      shape(other.shape),
      overLifetime(other.overLifetime),
      random_{NextSeed()} {}

float ParticleSystem::LookRandom::Range(float min, float max) {
  // splitmix64; its top 24 bits spread over [min, max], both ends included.
  uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  // The shift leaves 24 bits, which a float holds exactly, so the largest value divides to exactly
  // 1.
  const float t = static_cast<float>(z >> 40) / static_cast<float>((1u << 24) - 1);
  return min + (max - min) * t;
}

template <class Action>
void ParticleSystem::ForEach(bool withChildren, Action action) {
  // This one alone (each pooled effect plays on enable) needs no list.
  if (!withChildren || !gameObject()) {
    action(*this);
    return;
  }
  for (ParticleSystem* ps : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) action(*ps);
}

void ParticleSystem::Play(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& ps) {
    // A system already playing is left alone; its cycle restarts only after a Stop or after it has
    // run out.
    if (ps.playing_) return;
    ps.playing_ = true;
    ps.time_ = 0.0f;
    ps.emitDebt_ = 0.0f;
    ps.nextBurst_ = 0;
    ps.delayLeft_ = std::max(0.0f, ps.main.startDelay);
  });
}

void ParticleSystem::Stop(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& ps) { ps.playing_ = false; });
}

void ParticleSystem::Clear(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& ps) { ps.particles_.clear(); });
}

bool ParticleSystem::isEmitting() const { return playing_ && emission.enabled; }

void ParticleSystem::Emit(int count) {
  // Emission is cut to the free room, so with 990 of 1000 particles alive Emit(30) adds 10.
  const int room = std::max(0, main.maxParticles) - static_cast<int>(particles_.size());
  if (count <= 0 || room <= 0) return;
  count = std::min(count, room);
  // What every particle of this emission shares is worked out once; the draws stay in order.
  EmitShared shared;
  // The cone is split evenly around local up: 90 degrees gives draws from -45 to 45, in radians.
  shared.half = std::clamp(shape.angle, 0.0f, 360.0f) * 0.5f * kDegToRad;
  // Sorting each pair lets settings with min above max still work.
  shared.speedMin = std::min(main.startSpeedMin, main.startSpeedMax);
  shared.speedMax = std::max(main.startSpeedMin, main.startSpeedMax);
  shared.sizeMin = std::min(main.startSizeMin, main.startSizeMax);
  shared.sizeMax = std::max(main.startSizeMin, main.startSizeMax);
  shared.lifetimeMin = std::min(main.startLifetimeMin, main.startLifetimeMax);
  shared.lifetimeMax = std::max(main.startLifetimeMin, main.startLifetimeMax);
  shared.world = main.simulationSpace == SimulationSpace::World && gameObject();
  if (shared.world) {
    shared.toWorld = transform().localToWorldMatrix();
    shared.turn = transform().rotation();
  }
  for (int i = 0; i < count; ++i) EmitOne(shared);
}

void ParticleSystem::EmitOne(const EmitShared& shared) {
  Particle p;
  float a = random_.Range(-shared.half, shared.half);
  // Angle 0 points along local +y; positive angles turn towards -x.
  glm::vec3 dir(-std::sin(a), std::cos(a), 0.0f);
  // The square root spreads the points evenly over the disc's area; a plain draw would crowd the
  // centre.
  float r = shape.radius > 0 ? shape.radius * std::sqrt(random_.Value()) : 0.0f;
  float b = random_.Range(0.0f, 2.0f * 3.14159265f);
  glm::vec3 offset(r * std::cos(b), r * std::sin(b), 0.0f);
  float speed = random_.Range(shared.speedMin, shared.speedMax) * main.startSpeedMultiplier;
  p.size = random_.Range(shared.sizeMin, shared.sizeMax) * main.startSizeMultiplier;
  // The floor keeps the lifetime positive, since Draw divides by it.
  p.lifetime = std::max(0.01f, random_.Range(shared.lifetimeMin, shared.lifetimeMax));
  p.age = 0.0f;
  if (shared.world) {
    p.position = glm::vec3(shared.toWorld * glm::vec4(offset, 1.0f));
    // Only the rotation is applied, so the object's scale moves the start point but does not
    // change the speed.
    p.velocity = shared.turn * dir * speed;
  } else {
    p.position = offset;
    p.velocity = dir * speed;
  }
  particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
  if (dt < 0) dt = 0;
  // Ageing comes before emission, so particles born in this call start at age 0. It also runs
  // while stopped, which lets the remaining ones fade out.
  if (!particles_.empty()) Age(dt);
  if (!playing_) return;

  if (delayLeft_ > 0) {
    // Time left after the delay goes to emission: a delay of 0.1 with dt 0.25 leaves 0.15.
    float used = std::min(delayLeft_, dt);
    delayLeft_ -= used;
    dt -= used;
    if (dt <= 0) return;
  }
  // A positive minimum keeps the loop below moving forward when the duration is zero or negative.
  const float duration = std::max(0.01f, main.duration);
  auto endOfCycle = [&] {
    if (time_ < duration - 1e-6f) return false;
    if (main.loop) {
      time_ = 0.0f;
      nextBurst_ = 0;
    } else {
      playing_ = false;
    }
    return true;
  };
  // The duration may shrink under a running cycle: that cycle then ends now.
  endOfCycle();
  while (dt > 0 && playing_) {
    // Steps end at the cycle's edge: at 4.9 of 5 seconds, a looping system splits a dt of 0.3 into
    // 0.1 and 0.2.
    float step = std::min(dt, duration - time_);
    float end = time_ + step;
    if (emission.enabled) {
      // Bursts are taken in list order, so they need ascending times: a late one placed first
      // holds back those after it.
      while (nextBurst_ < emission.bursts.size() && emission.bursts[nextBurst_].time <= end) {
        Emit(emission.bursts[nextBurst_].count);
        ++nextBurst_;
      }
      // The fraction carries over: a rate of 10 over 0.25 s owes 2.5, emits 2 and keeps 0.5 for
      // the next step.
      emitDebt_ += std::max(0.0f, emission.rateOverTime) * step;
      int n = static_cast<int>(emitDebt_);
      emitDebt_ -= static_cast<float>(n);
      Emit(n);
    }
    time_ = end;
    dt -= step;
    endOfCycle();
  }
}

void ParticleSystem::Age(float dt) {
  // Age, move and drop the dead in one pass, keeping the order of the living.
  glm::vec3 gravity(0.0f, -9.81f * main.gravityModifier, 0.0f);
  const bool pulled = main.gravityModifier != 0.0f;
  if (pulled && main.simulationSpace == SimulationSpace::Local && gameObject()) {
    // Gravity pulls down in the world, whatever the object's turn.
    gravity = glm::inverse(transform().rotation()) * gravity;
  }
  const glm::vec3 pull = gravity * dt;
  // Each survivor is written once, to its place: the dead before it shift the rest down anyway.
  Particle* data = particles_.data();
  const size_t n = particles_.size();
  size_t kept = 0;
  for (size_t i = 0; i < n; ++i) {
    Particle p = data[i];
    p.age += dt;
    // Velocity changes before position, so this step's gravity already counts in the move.
    if (pulled) p.velocity += pull;
    p.position += p.velocity * dt;
    if (p.age >= p.lifetime) continue;
    data[kept++] = p;
  }
  particles_.resize(kept);
}

void ParticleSystem::OnEnable() {
  Renderer::OnEnable();
  if (main.playOnAwake) {
    particles_.clear();
    // Play skips a system that is already playing, so the flag is cleared to force a restart.
    playing_ = false;
    Play(false);
  }
}

void ParticleSystem::OnDisable() {
  Renderer::OnDisable();
  playing_ = false;
  particles_.clear();
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::Draw(const RenderContext& context) {
  if (particles_.empty()) return;
  const bool local = main.simulationSpace == SimulationSpace::Local;
  glm::vec3 scale = transform().lossyScale();
  float sizeScale = local ? std::fabs(scale.x) : 1.0f;
  Color tint = MaterialColor(0);
  for (const Particle& p : particles_) {
    float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    // The end colour multiplies the start colour rather than replacing it; the material's colour
    // tints the result.
    Color c = Color::Lerp(main.startColor, main.startColor * overLifetime.endColor, t) * tint;
    // With endSizeFactor 0 a particle is at half size midway through its life. Local particles
    // also follow the object's x scale.
    float d = p.size * (1.0f + (overLifetime.endSizeFactor - 1.0f) * t) * sizeScale;
    glm::vec3 world = local ? transform().TransformPoint(p.position) : p.position;
    context.graphics().FillCircle(context.ToGraphics(world), 0.5f * d * context.pixelsPerUnit(), c);
  }
}

}  // namespace engine
