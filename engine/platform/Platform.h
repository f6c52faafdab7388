#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioBackend;
class Engine;
class Graphics;

/// Which SDL renderer a window draws with.
enum class RendererChoice {
  Auto,         ///< see ResolveRenderer
  Accelerated,  ///< the graphics device's renderer (OpenGL and the like); software if none opens
  Software,     ///< SDL's own renderer on the processor: quick to start and small in memory
};

/// "auto", "accelerated" or "software"; nullopt for anything else.
std::optional<RendererChoice> ParseRendererChoice(std::string_view name);
/// What Auto comes to: Software on a machine without a graphics device, where an accelerated
/// renderer would rasterise on the processor all the same, after loading a driver that costs
/// most of the start and of the memory; Accelerated elsewhere. A screenshot is taken with the
/// renderer the window would use anyway, so it shows what a player sees. Other choices stand.
RendererChoice ResolveRenderer(RendererChoice choice, bool graphicsDevice);

struct PlatformOptions {
  /// The window's title: the app's name, which the engine does not know.
  std::string title;
  /// Window size in screen points (portrait); the 1080x1920 surface is letterboxed into it.
  int windowWidth = 540;
  int windowHeight = 960;
  /// Frames per second the window loop aims at (vsync, then a sleep if presenting was quicker).
  int targetFps = 60;
  /// Seconds per frame of a headless run (fixed, so runs are repeatable).
  float headlessFrameTime = 1.0f / 60.0f;
  /// Seconds per frame of a window run when positive: the game steps as a headless run does, so
  /// a seeded window run repeats (the window still paces itself on the real clock). 0: each
  /// frame steps the real time since the one before.
  float windowFrameTime = 0.0f;
  /// When set, Run writes the last frame here as a PNG before it returns.
  std::string screenshotPath;
  RendererChoice renderer = RendererChoice::Auto;
  /// Whether a headless run still draws its frames (into the recorder tests read); the app
  /// turns it off when there is no screenshot to take, as nobody sees them.
  bool headlessDrawing = true;
  /// When set, Run writes how long each frame took here before it returns, one frame a line, the
  /// first frame first: its clock time and the game thread's processor time in milliseconds.
  std::string frameTimesPath;
};

/// How long the frames of a run took to work out (sleeping for the next frame left out).
struct FrameStats {
  int frames = 0;
  double firstMs = 0.0;
  /// When the first frame ended, counted from the program's start.
  double firstEndedMs = 0.0;
  /// The slowest frame after the first (the first loads what the scene needs).
  double slowestMs = 0.0;
  int slowestFrame = -1;
  /// Frames after the first that took longer than a 60 Hz frame.
  int slowFrames = 0;
  /// The most processor time the game's thread spent on a frame after the first: unlike the
  /// clock time, it leaves out waits for the disk and time other programs took the processor.
  /// Window runs only (0 headless).
  double slowestCpuMs = 0.0;
  void Add(double ms, double cpuMs);
};

/// The machine the game runs on: a window with SDL (SdlPlatform) or nothing (HeadlessPlatform).
///
/// Use from the app's main:
///   engine::Engine engine;
///   auto platform = engine::Platform::Create(headless, options);   // nullptr: no window, see log
///   platform->Install(engine);   // adds InputSystem, RenderSystem, AudioSystem; makes this
///                                // platform's Graphics and audio current
///   engine.AddSystem<...>();     // physics, UI (after Install, so the UI draws over the world)
///   ... register scenes, LoadSceneImmediate(...)
///   return platform->Run(engine, maxFrames);   // until quit (or maxFrames > 0 frames); 0 = ok
/// Run does, per frame: BeginFrame (events -> Input, quit, pause), Graphics BeginFrame with the
/// main camera's background colour, engine.Tick(dt), Graphics EndFrame (present),
/// WaitForNextFrame. Run logs how long the frames took at the end. Create the engine before the platform, so the
/// platform goes first.
class Platform {
 public:
  explicit Platform(PlatformOptions options) : options_(std::move(options)) {}
  virtual ~Platform() = default;
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;

  /// The SDL platform, or the headless one. nullptr (logged) when the window cannot be opened.
  static std::unique_ptr<Platform> Create(bool headless, const PlatformOptions& options = {});

  virtual void Install(Engine& engine);
  /// Pumps platform events into the engine and Input; returns the frame's unscaled seconds.
  virtual float BeginFrame(Engine& engine) = 0;
  /// Sleeps what is left of the frame (nothing headless).
  virtual void WaitForNextFrame() {}
  virtual bool headless() const = 0;

  virtual Graphics& graphics() = 0;
  virtual AudioBackend& audio() = 0;

  /// One whole frame (see above).
  void RunFrame(Engine& engine);
  /// Frames until the engine asks to quit, or `maxFrames` frames when it is positive; then the
  /// screenshot if one was asked for. Returns 0, or 1 when the screenshot could not be written.
  int Run(Engine& engine, int maxFrames = -1);

  const PlatformOptions& options() const { return options_; }
  /// The frames RunFrame has run so far.
  const FrameStats& frameStats() const { return stats_; }

 protected:
  PlatformOptions options_;

 private:
  FrameStats stats_;
  std::vector<float> frameTimes_;  // clock and processor milliseconds of each frame
};

}  // namespace engine
