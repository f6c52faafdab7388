#include "engine/platform/SdlPlatform.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlGraphics.h"

namespace engine {
namespace {

// A GPU shows up as a device node (Mesa's and the open drivers' under /dev/dri, NVIDIA's own).
bool HasGraphicsDevice() {
#ifdef __linux__
  std::error_code ec;
  // With an error_code, a missing path gives false here and an empty loop below instead of an
  // exception.
  if (std::filesystem::exists("/dev/nvidiactl", ec)) return true;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
    const std::string name = entry.path().filename().string();
    // rfind from position 0 matches only at the start of the name, so card0 and renderD128 count
    // but by-path does not.
    if (name.rfind("card", 0) == 0 || name.rfind("renderD", 0) == 0) return true;
  }
  return false;
#else
  return true;
#endif
}

// The index differs between SDL builds, so the driver is looked up by name. With -1,
// SDL_CreateRenderer picks the first driver that supports the flags.
int SoftwareDriverIndex() {
  for (int i = 0, n = SDL_GetNumRenderDrivers(); i < n; ++i) {
    SDL_RendererInfo info{};
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && info.name && std::string(info.name) == "software") return i;
  }
  return -1;
}

}  // namespace

SdlPlatform::SdlPlatform(PlatformOptions options) : Platform(std::move(options)) {}

SdlPlatform::~SdlPlatform() {
  // The shared current pointers are cleared only while they still name this platform's objects,
  // and before those objects are destroyed.
  if (graphics_ && Graphics::Current() == graphics_.get()) Graphics::SetCurrent(nullptr);
  if (audio_ && &AudioBackend::Current() == audio_.get()) AudioBackend::SetCurrent(nullptr);
  audio_.reset();
  // The graphics object was built on the renderer, and the renderer on the window, so they go in
  // that order.
  graphics_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (sdlStarted_) {
    IMG_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
}

bool SdlPlatform::Open() {
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Error(std::string("No window: ") + SDL_GetError());
    return false;
  }
  sdlStarted_ = true;
  IMG_Init(IMG_INIT_PNG);
  window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             std::max(1, options_.windowWidth), std::max(1, options_.windowHeight),
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN);
  if (!window_) {
    Log::Error(std::string("No window: ") + SDL_GetError());
    return false;
  }
  // A renderer named in SDL's own variable is the user's choice: SDL creates that one.
  const char* named = std::getenv("SDL_RENDER_DRIVER");
  RendererChoice choice = options_.renderer;
  if (choice == RendererChoice::Auto && named && *named)
    choice = std::string(named) == "software" ? RendererChoice::Software : RendererChoice::Accelerated;
  choice = ResolveRenderer(choice, HasGraphicsDevice());
  if (choice == RendererChoice::Accelerated)
    renderer_ = SDL_CreateRenderer(window_, -1,
                                   SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
  if (!renderer_) {
    // Straight onto the window's own pixels: left to itself, SDL would back the window with a
    // texture of an accelerated renderer and load the GL driver after all.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer_ = SDL_CreateRenderer(window_, SoftwareDriverIndex(), SDL_RENDERER_TARGETTEXTURE);
  }
  if (!renderer_) {
    Log::Error(std::string("No renderer: ") + SDL_GetError());
    return false;
  }
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.name) Log::Info(std::string("Renderer: ") + info.name);
  // A phone taller than 9:16 gets a taller logical screen instead of bars: the game's adapters
  // fit the view to it when the scene starts.
  Screen::SetSize(Screen::SizeForWindow(drawableSize()));
  graphics_ = std::make_unique<SdlGraphics>(renderer_);
  audio_ = MixerAudioBackend::Open();
  if (!audio_) audio_ = std::make_unique<SilentAudioBackend>();
  lastFrame_ = SDL_GetPerformanceCounter();
  return true;
}

Graphics& SdlPlatform::graphics() { return *graphics_; }
AudioBackend& SdlPlatform::audio() { return *audio_; }
glm::ivec2 SdlPlatform::drawableSize() const {
  glm::ivec2 size(0);
  // Before the renderer exists the size stays 0 by 0.
  if (renderer_) SDL_GetRendererOutputSize(renderer_, &size.x, &size.y);
  return size;
}

uint32_t SdlPlatform::windowId() const { return window_ ? SDL_GetWindowID(window_) : 0; }

float SdlPlatform::BeginFrame(Engine& engine) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (input_.Handle(e)) continue;
    switch (e.type) {
      case SDL_QUIT:
        engine.RequestQuit();
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        minimized_ = true;
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        minimized_ = false;
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_CLOSE:
            engine.RequestQuit();
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_HIDDEN:
            minimized_ = true;
            break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_MAXIMIZED:
          case SDL_WINDOWEVENT_SHOWN:
            minimized_ = false;
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            focused_ = false;
            input_.CancelAll();  // the release would go to another window
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            focused_ = true;
            break;
          case SDL_WINDOWEVENT_EXPOSED:
            // The display lost what it showed: the next frame sends it all, not only changes.
            if (graphics_) graphics_->PresentWhole();
            break;
          default:
            break;
        }
        break;
      default:
        break;
    }
  }
  bool paused = minimized_ || !focused_;
  if (paused != paused_) {
    paused_ = paused;
    engine.SetApplicationPaused(paused);
  }
  uint64_t now = SDL_GetPerformanceCounter();
  double dt = static_cast<double>(now - lastFrame_) / static_cast<double>(SDL_GetPerformanceFrequency());
  lastFrame_ = now;
  frameStart_ = now;
  if (options_.windowFrameTime > 0.0f) return options_.windowFrameTime;
  // A stall (window dragged, debugger) must not turn into one giant step.
  return static_cast<float>(std::clamp(dt, 0.0, 0.1));
}

// Counts from BeginFrame, so both the game's work and presenting are included. At 60 frames per
// second a frame is 16.67 ms; after 5 ms of work 11.67 are left, cut to 11 because SDL_Delay takes
// whole milliseconds. A target of zero or less turns the wait off.
void SdlPlatform::WaitForNextFrame() {
  if (options_.targetFps <= 0) return;
  double frame = 1.0 / options_.targetFps;
  double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart_) /
                 static_cast<double>(SDL_GetPerformanceFrequency());
  if (spent < frame) SDL_Delay(static_cast<Uint32>((frame - spent) * 1000.0));
}

}  // namespace engine
