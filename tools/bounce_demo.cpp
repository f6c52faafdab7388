// Bouncing numbered circles: the platform, world rendering, physics, text, particles, input and
// synthesised sound working together. Each bounce raises a circle's number and plays a tone
// whose pitch follows the number; a tap kicks every circle upward.
//
//   bounce_demo [--headless] [--frames N] [--screenshot FILE]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSynth.h"
#include "engine/audio/Music.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/text/TextRenderer.h"

using namespace engine;

namespace {

// 5 * 1080 / 1920 = 2.8125.
constexpr float kHalfWidth = 2.8125f;  // orthographic size 5 on a 1080x1920 surface
constexpr float kHalfHeight = 5.0f;

/// Draws a number on its object, scaled with the camera.
class NumberLabel : public Renderer {
 public:
  int number = 0;
  float height = 0.4f;  // world units
  void Draw(const RenderContext& context) override {
    // One font serves all labels, and is created at the first draw rather than at start-up.
    static std::shared_ptr<Font> font = Font::Default();
    // Converts world height to whole pixels, rounding down: at 192 pixels per unit, 0.4 gives 76.8
    // and so 76.
    int px = static_cast<int>(height * context.pixelsPerUnit());
    TextRenderer::Instance().DrawText(context.graphics(), *font, std::to_string(number), px, FontStyle::Bold,
                                      Color::White() * MaterialColor(0), context.ToGraphics(transform().position()));
  }
};

/// Lets the text cache free lines that are no longer drawn.
class TextCacheSystem : public System {
 public:
  void EndFrame() override { TextRenderer::Instance().EndFrame(); }
};

// Counted per ball callback, so a hit reported to both balls of a pair adds two.
int g_bounces = 0;

// Reacts to hits and taps for one circle. It uses the NumberLabel, AudioSource and Rigidbody2D of
// its own object without null checks, so all three must be on the object.
class Ball : public Component {
 public:
  ParticleSystem* sparks = nullptr;
  void OnCollisionEnter2D(const Collision2D& collision) override {
    if (glm::length(collision.relativeVelocity) < 1.0f) return;  // resting contacts stay quiet
    NumberLabel* label = GetComponent<NumberLabel>();
    label->number += 1;
    ++g_bounces;
    AudioSource* source = GetComponent<AudioSource>();
    // The pitch climbs in steps of 0.05 and wraps every 20 numbers: 19 gives 1.70, 20 drops back
    // to 0.75.
    source->pitch = 0.75f + 0.05f * static_cast<float>(label->number % 20);
    source->PlayOneShot(AudioClipLibrary::Get("bounce"), 0.6f);
    // The contact list may be empty, so the count is checked before contact 0 is read.
    if (sparks && collision.contactCount > 0) {
      glm::vec2 p = collision.GetContact(0).point;
      // All balls share this one emitter and move it to the latest hit. At z = -1 it sits between
      // the camera at -10 and the balls, which start at z = 0 and beyond.
      sparks->transform().SetPosition({p.x, p.y, -1});
      sparks->Emit(6);
    }
  }
  void Update() override {
    // Every ball polls the input itself, which is how a single tap reaches all of them.
    if (Input::GetMouseButtonDown(0)) {
      Rigidbody2D* body = GetComponent<Rigidbody2D>();
      // Adds to the current velocity, so sideways motion is kept and a ball falling at 2 leaves
      // upward at 4.
      body->SetVelocity(body->velocity() + glm::vec2(0, 6));
      source()->PlayOneShot(AudioClipLibrary::Get("kick"), 0.5f);
    }
  }
  AudioSource* source() const { return GetComponent<AudioSource>(); }
};

// Synthesises the clips and registers them under the names that the balls and the scene look up.
// It must run before BuildScene, which fetches "music" straight away.
void RegisterSounds() {
  using Synth = AudioSynth;
  AudioClipLibrary::Register("bounce", Synth::Tone(660, 0.12f, Synth::Wave::Triangle, Synth::Envelope::Pluck(0.1f)));
  AudioClip whoosh = Synth::Noise(0.18f, {0.01f, 0.05f, 0.4f, 0.1f}, 0.35f, 0.85f);
  AudioClip rise = Synth::Sweep(300, 900, 0.18f, Synth::Wave::Sine, {}, 0.3f);
  AudioClipLibrary::Register("kick", Synth::Mix({&whoosh, &rise}));
  // Two chords of 1.6 s, the second a whole tone lower, are joined into the music clip.
  AudioClip a = Synth::Chord({220.0f, 277.2f, 329.6f}, 1.6f, Synth::Wave::Sine, {0.4f, 0.2f, 0.6f, 0.4f}, 0.25f);
  AudioClip b = Synth::Chord({196.0f, 246.9f, 293.7f}, 1.6f, Synth::Wave::Sine, {0.4f, 0.2f, 0.6f, 0.4f}, 0.25f);
  AudioClipLibrary::Register("music", Synth::Concat({&a, &b}));
}

// Adds an edge without a rigidbody, so it stays put, and draws a line between the same two points
// so that the visible wall matches the collider.
void Wall(Engine& engine, const char* name, glm::vec2 a, glm::vec2 b) {
  GameObject* go = engine.CreateObject(name);
  auto* edge = go->AddComponent<EdgeCollider2D>(std::vector<glm::vec2>{a, b});
  edge->SetSharedMaterial({0.1f, 0.9f});
  go->AddComponent<ShapeRenderer>(Shape2D::Line(a, b, 0.08f), Color(0.8f, 0.85f, 0.9f));
}

void BuildScene(Engine& engine) {
  GameObject* cam = engine.CreateObject("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform().SetPosition({0, 0, -10});
  Camera* camera = cam->AddComponent<Camera>();
  camera->orthographicSize = kHalfHeight;
  camera->backgroundColor = Color(0.08f, 0.09f, 0.15f);

  // The 0.05 inset is more than half the 0.08 line width, so the walls are drawn fully inside the
  // view.
  const float w = kHalfWidth - 0.05f, h = kHalfHeight - 0.05f;
  Wall(engine, "Left", {-w, -h}, {-w, h});
  Wall(engine, "Right", {w, -h}, {w, h});
  Wall(engine, "Bottom", {-w, -h}, {w, -h});
  Wall(engine, "Top", {-w, h}, {w, h});

  GameObject* sparkObject = engine.CreateObject("Sparks");
  // Kept inactive until every setting is written, so the particle system goes live already
  // configured.
  sparkObject->SetActive(false);
  auto* sparks = sparkObject->AddComponent<ParticleSystem>();
  sparks->main.playOnAwake = false;
  // World space leaves sparks already in flight where they are when the next hit moves the
  // emitter.
  sparks->main.simulationSpace = ParticleSystem::SimulationSpace::World;
  sparks->main.startLifetimeMin = 0.2f;
  sparks->main.startLifetimeMax = 0.45f;
  sparks->main.startSpeedMin = 1.5f;
  sparks->main.startSpeedMax = 3.0f;
  sparks->main.startSizeMin = 0.05f;
  sparks->main.startSizeMax = 0.12f;
  sparks->main.startColor = Color(1.0f, 0.9f, 0.5f);
  sparks->main.gravityModifier = 0.3f;
  sparks->shape.angle = 360;
  // No steady stream: sparks come only from the Emit call on a bounce.
  sparks->emission.rateOverTime = 0;
  sparkObject->SetActive(true);

  const Color palette[] = {{0.95f, 0.33f, 0.33f}, {0.98f, 0.68f, 0.25f}, {0.99f, 0.88f, 0.3f},
                           {0.4f, 0.85f, 0.45f},  {0.3f, 0.7f, 0.95f},   {0.65f, 0.45f, 0.95f}};
  // Two rows of six. The remainder of i / 6 picks the column and the integer quotient the row: i =
  // 7 starts at x = -1.2, y = 2.4. Each ball has its own z, which keeps overlapping circles at
  // distinct depths.
  for (int i = 0; i < 12; ++i) {
    float radius = 0.3f + 0.08f * static_cast<float>(i % 4);
    GameObject* go = engine.CreateObject("Ball " + std::to_string(i + 1));
    go->transform().SetPosition(
        {-2.0f + 0.8f * static_cast<float>(i % 6), 1.0f + 1.4f * static_cast<float>(i / 6), static_cast<float>(i)});
    auto* body = go->AddComponent<Rigidbody2D>();
    // Spreads the sideways speeds over -2 to 2 without a random source, so each run starts alike:
    // i = 0 to 4 give -2, 0, 2, -1, 1.
    body->SetVelocity({static_cast<float>((i * 7) % 5) - 2.0f, 0.0f});
    auto* collider = go->AddComponent<CircleCollider2D>(radius);
    collider->SetSharedMaterial({0.2f, 0.85f});
    go->AddComponent<ShapeRenderer>(Shape2D::Circle(radius), palette[i % 6]);
    auto* label = go->AddComponent<NumberLabel>();
    label->number = i + 1;
    label->height = radius * 0.9f;
    go->AddComponent<AudioSource>();
    go->AddComponent<Ball>()->sparks = sparks;
  }
  Music::Play(AudioClipLibrary::Get("music"), 0.5f);
}

// Asked-for help goes to stdout and yields exit code 0; any other stream yields 2, the code for
// bad arguments.
int Usage(FILE* out) {
  std::fprintf(out,
               "usage: bounce_demo [--headless] [--frames N] [--screenshot FILE]\n"
               "  --headless         no window and no sound (draw calls are only recorded)\n"
               "  --frames N         stop after N frames (headless default: 300)\n"
               "  --screenshot FILE  write the last frame as PNG (window only)\n");
  return out == stdout ? 0 : 2;
}

}  // namespace

// Returns 2 for bad arguments, 1 when no platform can be created, and otherwise the result of the
// platform's run.
int main(int argc, char** argv) {
  bool headless = false;
  // -1 marks that no frame count was given; a windowed run passes it on to the platform unchanged.
  int frames = -1;
  PlatformOptions options;
  options.title = "Splitfire: bounce demo";
  // Options that take a value also require a following argument, so a trailing --frames is
  // reported as an unknown option.
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--headless") {
      headless = true;
    } else if (arg == "--frames" && i + 1 < argc) {
      char* end = nullptr;
      long n = std::strtol(argv[++i], &end, 10);
      // Text left after the number is rejected too, so "30x" fails just as 0 or "abc" does.
      if (!end || *end || n <= 0) {
        std::fprintf(stderr, "bounce_demo: --frames needs a positive number\n");
        return 2;
      }
      frames = static_cast<int>(n);
    } else if (arg == "--screenshot" && i + 1 < argc) {
      options.screenshotPath = argv[++i];
    } else if (arg == "--help" || arg == "-h") {
      return Usage(stdout);
    } else {
      std::fprintf(stderr, "bounce_demo: unknown option %s (see --help)\n", arg.c_str());
      return 2;
    }
  }
  // Without a window there is nothing for a user to close, so the run gets a limit; an explicit
  // --frames is kept.
  if (headless && frames < 0) frames = 300;

  // Declared before the platform, so the engine it was installed into is still alive when the
  // platform is destroyed.
  Engine engine;
  std::unique_ptr<Platform> platform = Platform::Create(headless, options);
  if (!platform) return 1;
  platform->Install(engine);
  engine.AddSystem<PhysicsWorld2D>();
  engine.AddSystem<TextCacheSystem>();
  RegisterSounds();
  BuildScene(engine);

  int rc = platform->Run(engine, frames);
  // Stops the music while the engine and the platform still exist.
  Music::Stop();
  Log::Info("bounce demo: " + std::to_string(engine.frameCount()) + " frames, " + std::to_string(g_bounces) +
            " bounces");
  return rc;
}
