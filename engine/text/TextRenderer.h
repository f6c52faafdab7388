#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Color.h"
#include "engine/render/Graphics.h"
#include "engine/text/Font.h"
#include "engine/text/TextLayout.h"

namespace engine {

/// A rasterised line as a texture of the current backend (white: tint it when drawing).
struct TextTexture {
  TextureId texture = 0;
  glm::ivec2 size{0};
  int ascent = 0;   // texture rows above the baseline
  int advance = 0;  // laid-out width in pixels
};

/// Turns lines of text into textures, once per (text, font, size, style): the colour is a tint
/// at draw time, so recolouring costs nothing. Textures unused for a while are freed. Also draws
/// loose labels for pieces that are not UI elements (numbers on shapes in demos).
class TextRenderer {
 public:
  static TextRenderer& Instance();

  /// Frames an unused line keeps its texture.
  static constexpr int kIdleFrames = 300;
  /// Most lines kept at once; the least recently used go first beyond it.
  static constexpr size_t kMaxLines = 2048;

  /// Where a line sits in the cache, so its owner finds it again without building its key.
  struct LineHandle {
    const void* entry = nullptr;
    uint64_t generation = 0;
  };

  /// Texture of one line (no newlines); an empty texture for empty text or no usable font.
  /// `handle`, when given, is pointed at the line for Find.
  const TextTexture& GetLine(Graphics& graphics, Font& font, std::u32string_view line, int size, FontStyle style,
                             LineHandle* handle = nullptr);
  /// The line a handle points at while the cache still holds it (counted as a use), else nullptr.
  const TextTexture* Find(Graphics& graphics, const LineHandle& handle);

  /// Draws text (newlines start new lines) in graphics coordinates (y down), placed by `anchor`
  /// relative to `position` (MiddleCenter: centred on it), `scale` times its pixel size.
  void DrawText(Graphics& graphics, Font& font, std::string_view utf8, int size, FontStyle style, const Color& color,
                glm::vec2 position, TextAnchor anchor = TextAnchor::MiddleCenter, float scale = 1.0f);

  /// Ends a frame of use: frees the textures of lines not used for `idleFrames` frames.
  void EndFrame(int idleFrames = kIdleFrames);
  /// Frees every cached texture.
  void Clear();
  size_t cachedLines() const { return lines_.size(); }
  /// Lines rasterised so far (each cache miss).
  uint64_t rasterizedLines() const { return rasterized_; }

 private:
  struct Entry {
    TextTexture tex;
    uint64_t lastUsed = 0;
  };
  void Adopt(Graphics& graphics);
  bool BackendAlive() const;
  void EvictOldest();

  std::unordered_map<std::string, Entry> lines_;
  uint64_t backendSerial_ = 0;
  Graphics* backend_ = nullptr;
  uint64_t frame_ = 0;
  uint64_t generation_ = 1;  // changes whenever a line leaves the cache, voiding every handle
  uint64_t rasterized_ = 0;
};

}  // namespace engine
