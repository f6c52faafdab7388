#pragma once
#include "engine/audio/SilentAudioBackend.h"
#include "engine/platform/Platform.h"
#include "engine/render/HeadlessGraphics.h"

namespace engine {

/// No window, no sound device: draws into a HeadlessGraphics (which records the calls), plays
/// into a SilentAudioBackend, and every frame lasts `headlessFrameTime` seconds.
class HeadlessPlatform : public Platform {
 public:
  explicit HeadlessPlatform(PlatformOptions options = {}) : Platform(std::move(options)) {
    graphics_.SetDrawing(options_.headlessDrawing);
  }
  ~HeadlessPlatform() override;

  float BeginFrame(Engine& engine) override;
  bool headless() const override { return true; }
  Graphics& graphics() override { return graphics_; }
  AudioBackend& audio() override { return audio_; }

  HeadlessGraphics& headlessGraphics() { return graphics_; }
  SilentAudioBackend& silentAudio() { return audio_; }

 private:
  HeadlessGraphics graphics_;
  SilentAudioBackend audio_;
};

}  // namespace engine
