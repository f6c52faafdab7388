#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>

#include "engine/platform/Platform.h"
#include "engine/platform/SdlInput.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class SdlGraphics;

/// The desktop window: a resizable portrait window (540x960 by default, high-DPI aware) whose
/// renderer draws the logical surface (Screen: taller than 1080x1920 when the window opens taller
/// than 9:16) letterboxed at the window's own pixel size. Sound through SDL_mixer, or
/// silently (with a log line) when no audio device opens.
/// Events: closing the window asks the engine to quit; minimising it or losing focus pauses the
/// application (Engine::SetApplicationPaused(true)), restoring it resumes.
class SdlPlatform : public Platform {
 public:
  explicit SdlPlatform(PlatformOptions options = {});
  ~SdlPlatform() override;

  /// Opens the window, renderer and audio; false (logged) when there is no video.
  bool Open();

  float BeginFrame(Engine& engine) override;
  void WaitForNextFrame() override;
  bool headless() const override { return false; }
  Graphics& graphics() override;
  AudioBackend& audio() override;
  /// The window's size in drawn pixels (more than its size in points on a high-density screen).
  glm::ivec2 drawableSize() const;
  /// SDL's id of the window (0 before Open).
  uint32_t windowId() const;

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlGraphics> graphics_;
  std::unique_ptr<AudioBackend> audio_;
  SdlInput input_;
  bool sdlStarted_ = false;
  bool minimized_ = false;
  bool focused_ = true;
  bool paused_ = false;
  uint64_t frameStart_ = 0;
  uint64_t lastFrame_ = 0;
};

}  // namespace engine
