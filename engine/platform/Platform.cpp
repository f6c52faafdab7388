#include "engine/platform/Platform.h"

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <limits>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"

namespace engine {

std::optional<RendererChoice> ParseRendererChoice(std::string_view name) {
  if (name == "auto") return RendererChoice::Auto;
  if (name == "accelerated") return RendererChoice::Accelerated;
  if (name == "software") return RendererChoice::Software;
  return std::nullopt;
}

RendererChoice ResolveRenderer(RendererChoice choice, bool graphicsDevice) {
  if (choice != RendererChoice::Auto) return choice;
  return graphicsDevice ? RendererChoice::Accelerated : RendererChoice::Software;
}

std::unique_ptr<Platform> Platform::Create(bool headless, const PlatformOptions& options) {
  if (headless) {
    // No window, but the screen a window of this size would give (the view adapts to it).
    Screen::SetSize(Screen::SizeForWindow({options.windowWidth, options.windowHeight}));
    return std::make_unique<HeadlessPlatform>(options);
  }
  auto sdl = std::make_unique<SdlPlatform>(options);
  if (!sdl->Open()) return nullptr;
  return sdl;
}

void Platform::Install(Engine& engine) {
  Graphics::SetCurrent(&graphics());
  AudioBackend::SetCurrent(&audio());
  if (!engine.GetSystem<InputSystem>()) engine.AddSystem<InputSystem>();
  if (!engine.GetSystem<RenderSystem>()) engine.AddSystem<RenderSystem>();
  if (!engine.GetSystem<AudioSystem>()) engine.AddSystem<AudioSystem>();
}

namespace {
// Set while the program starts (static initialisation, once its libraries are loaded).
const std::chrono::steady_clock::time_point gProgramStart = std::chrono::steady_clock::now();

// The most memory this process has held at once (0 where the system does not say). A parent's
// own count would not do: a child started by fork carries the parent's peak over its exec.
double PeakResidentMb() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmHWM:") {
      double kb = 0;
      status >> kb;
      return kb / 1024.0;
    }
    status.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
  }
  return 0.0;
}

double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}
}  // namespace

void FrameStats::Add(double ms, double cpuMs) {
  if (frames++ == 0) {
    firstMs = ms;
    return;
  }
  if (ms > 1000.0 / 60.0) ++slowFrames;
  slowestCpuMs = std::max(slowestCpuMs, cpuMs);
  if (ms > slowestMs || slowestFrame < 0) {
    slowestMs = ms;
    slowestFrame = frames - 1;
  }
}

void Platform::RunFrame(Engine& engine) {
  const auto start = std::chrono::steady_clock::now();
  // The thread's processor clock is a system call (about 0.4 us, a few per cent of a headless
  // frame). A window frame can wait on the display server or lose the processor to it, which
  // the processor time tells apart; a headless frame waits on nothing, so it is not asked.
  // Frame times written to a file carry each frame's processor time, headless too.
  const bool writesFrameTimes = !options_.frameTimesPath.empty();
  const double cpuStart = !headless() || writesFrameTimes ? ThreadCpuMs() : 0.0;
  float dt = BeginFrame(engine);
  Camera* camera = Camera::main();
  Graphics& g = graphics();
  g.BeginFrame(camera ? camera->backgroundColor : Color::Black());
  engine.Tick(dt);
  g.EndFrame();
  const auto end = std::chrono::steady_clock::now();
  if (stats_.frames == 0) stats_.firstEndedMs = std::chrono::duration<double, std::milli>(end - gProgramStart).count();
  const double ms = std::chrono::duration<double, std::milli>(end - start).count();
  // A frame's processor time never exceeds its clock time, so only a frame that could set a new
  // high is asked again (the first is not kept).
  const bool couldBeSlowest = !headless() && stats_.frames > 0 && ms > stats_.slowestCpuMs;
  const double cpuMs = couldBeSlowest || writesFrameTimes ? ThreadCpuMs() - cpuStart : 0.0;
  stats_.Add(ms, couldBeSlowest ? cpuMs : 0.0);
  if (writesFrameTimes) {
    // With the processor time beside it, a frame that was slow because other programs had the
    // processor tells itself apart from one that had that much to do.
    frameTimes_.push_back(static_cast<float>(ms));
    frameTimes_.push_back(static_cast<float>(cpuMs));
  }
  WaitForNextFrame();
}

int Platform::Run(Engine& engine, int maxFrames) {
  // Keeping a frame costs a copy of its pixels, so only the one the screenshot shows is kept;
  // with no known last frame every frame is.
  const bool shoot = !options_.screenshotPath.empty();
  if (shoot && maxFrames <= 0) graphics().KeepFrames(true);
  for (int frame = 0; !engine.quitRequested() && (maxFrames <= 0 || frame < maxFrames); ++frame) {
    if (shoot && frame == maxFrames - 1) graphics().KeepFrames(true);
    RunFrame(engine);
  }
  if (stats_.frames > 0) {
    char line[256];
    char cpu[64] = "";
    if (!headless()) std::snprintf(cpu, sizeof cpu, ", at most %.1f ms of processor time", stats_.slowestCpuMs);
    std::snprintf(line, sizeof line,
                  "Frames: %d, the first %.1f ms (ending %.1f ms after the start), the slowest after it %.1f ms (frame "
                  "%d%s), %d over 16.7 ms",
                  stats_.frames, stats_.firstMs, stats_.firstEndedMs, stats_.slowestMs, stats_.slowestFrame, cpu,
                  stats_.slowFrames);
    std::string text = line;
    if (const double peak = PeakResidentMb(); peak > 0) {
      std::snprintf(line, sizeof line, ", peak resident memory %.1f MB", peak);
      text += line;
    }
    Log::Info(text);
  }
  if (!options_.frameTimesPath.empty()) {
    std::ofstream out(options_.frameTimesPath);
    char number[48];
    for (size_t i = 0; i + 1 < frameTimes_.size(); i += 2) {
      std::snprintf(number, sizeof number, "%.3f %.3f\n", static_cast<double>(frameTimes_[i]),
                    static_cast<double>(frameTimes_[i + 1]));
      out << number;
    }
    if (!out) Log::Error("Frame times not written: " + options_.frameTimesPath);
  }
  if (!options_.screenshotPath.empty()) {
    if (!graphics().SaveScreenshot(options_.screenshotPath)) {
      Log::Error("Screenshot not written: " + options_.screenshotPath);
      return 1;
    }
  }
  return 0;
}

}  // namespace engine
