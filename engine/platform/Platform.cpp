#include "engine/platform/Platform.h"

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

namespace engine {

std::unique_ptr<Platform> Platform::Create(bool headless, const PlatformOptions& options) {
  if (headless) return std::make_unique<HeadlessPlatform>(options);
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

void Platform::RunFrame(Engine& engine) {
  float dt = BeginFrame(engine);
  Camera* camera = Camera::main();
  Graphics& g = graphics();
  g.BeginFrame(camera ? camera->backgroundColor : Color::Black());
  engine.Tick(dt);
  g.EndFrame();
  WaitForNextFrame();
}

int Platform::Run(Engine& engine, int maxFrames) {
  for (int frame = 0; !engine.quitRequested() && (maxFrames <= 0 || frame < maxFrames); ++frame) RunFrame(engine);
  if (!options_.screenshotPath.empty()) {
    if (!graphics().SaveScreenshot(options_.screenshotPath)) {
      Log::Error("Screenshot not written: " + options_.screenshotPath);
      return 1;
    }
  }
  return 0;
}

}  // namespace engine
