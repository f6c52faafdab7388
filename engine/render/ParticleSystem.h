#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

/// A small CPU particle system drawn as discs. It simulates on scaled time in its Update.
/// Particles leave from the object's origin (within `shape.radius`) in a cone of `shape.angle`
/// degrees around the object's local up, and live in the object's local space (they move with
/// it) unless `main.simulationSpace` is World.
///
/// Playing: Play() restarts the cycle; emission runs for `main.duration` seconds, again and again
/// when `main.loop`; Stop() ends emission at once and lets the live particles fade out. A system
/// with `main.playOnAwake` plays each time it is enabled (so a pooled effect replays on reuse).
/// Play and Stop act on the particle systems of child objects too, as in the usual engines.
class ParticleSystem : public Renderer {
 public:
  ENGINE_CLONEABLE(ParticleSystem)
  ParticleSystem();
  ParticleSystem(const ParticleSystem& other);

  enum class SimulationSpace { Local, World };

  struct MainModule {
    float duration = 5.0f;
    bool loop = true;
    bool playOnAwake = true;
    float startDelay = 0.0f;
    /// Seconds; each particle picks a value between min and max.
    float startLifetimeMin = 1.0f, startLifetimeMax = 1.0f;
    /// Units per second.
    float startSpeedMin = 5.0f, startSpeedMax = 5.0f;
    /// Diameter in world units.
    float startSizeMin = 1.0f, startSizeMax = 1.0f;
    /// Scale the start speed and size; the game reads and changes them at run time.
    float startSpeedMultiplier = 1.0f;
    float startSizeMultiplier = 1.0f;
    Color startColor = Color::White();
    /// Multiples of 9.81 units/s^2 downward (world -y).
    float gravityModifier = 0.0f;
    int maxParticles = 1000;
    SimulationSpace simulationSpace = SimulationSpace::Local;
  };
  struct Burst {
    float time = 0.0f;
    int count = 10;
  };
  struct EmissionModule {
    bool enabled = true;
    float rateOverTime = 10.0f;
    std::vector<Burst> bursts;
  };
  struct ShapeModule {
    /// Full cone angle in degrees around local up; 360 emits in every direction.
    float angle = 25.0f;
    float radius = 0.0f;
  };
  struct LifetimeModule {
    /// Colour and size at the end of a particle's life (blended linearly from its start).
    Color endColor = Color::White().WithAlpha(0.0f);
    float endSizeFactor = 1.0f;
  };

  MainModule main;
  EmissionModule emission;
  ShapeModule shape;
  LifetimeModule overLifetime;

  void Play(bool withChildren = true);
  void Stop(bool withChildren = true);
  /// Removes every live particle.
  void Clear(bool withChildren = true);
  /// Emits `count` particles now.
  void Emit(int count);

  bool isPlaying() const { return playing_; }
  bool isEmitting() const;
  bool isStopped() const { return !playing_ && particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  /// Seconds into the current cycle.
  float time() const { return time_; }

  /// Advances the simulation by dt seconds (the Update does this with the frame's scaled time).
  void Simulate(float dt);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void Draw(const RenderContext& context) override;

 private:
  struct Particle {
    glm::vec3 position;
    glm::vec3 velocity;
    float size;
    float age;
    float lifetime;
  };
  struct EmitShared {
    float half = 0.0f;
    float speedMin = 0.0f, speedMax = 0.0f;
    float sizeMin = 0.0f, sizeMax = 0.0f;
    float lifetimeMin = 0.0f, lifetimeMax = 0.0f;
    bool world = false;
    glm::mat4 toWorld{1.0f};
    glm::quat turn{1.0f, 0.0f, 0.0f, 0.0f};
  };
  void EmitOne(const EmitShared& shared);
  void Age(float dt);
  template <class Action>
  void ForEach(bool withChildren, Action action);

  std::vector<Particle> particles_;
  bool playing_ = false;
  float time_ = 0.0f;
  float delayLeft_ = 0.0f;
  float emitDebt_ = 0.0f;
  size_t nextBurst_ = 0;
  // Looks need no more than a quick generator: a particle draws six numbers, and every pooled
  // copy holds one (eight bytes, where the game's generator holds 2.5 KB and is slow to seed).
  struct LookRandom {
    uint64_t state;
    float Range(float min, float max);
    float Value() { return Range(0.0f, 1.0f); }
  };
  LookRandom random_;
};

}  // namespace engine
