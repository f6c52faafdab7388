#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Sprite.h"

namespace engine {

/// The process-wide table of named sprites. Sprites come from a JSON file of designer data, from
/// PNG files (through SDL2_image) or from code.
///
/// File format (paths of images are relative to the file's folder; shapes are described as
/// ShapeDef says):
///   { "sprites": {
///       "ball":   { "size": [1, 1], "shapes": [
///                   { "shape": "circle", "radius": 0.5, "offset": [0, 0], "color": "#FFFFFF" },
///                   { "shape": "roundedRect", "size": [0.6, 0.2], "radius": 0.05, "color": "#000000AA" },
///                   { "shape": "polygon", "sides": 3, "radius": 0.5 } ] },
///       "player": { "image": "images/player.png", "pixelsPerUnit": 100 } } }
/// Colours are "#RRGGBB", "#RRGGBBAA" or [r, g, b, a] in 0..1; white when left out. Shapes are
/// drawn white-based so a material colour tints them.
class SpriteLibrary {
 public:
  /// Loads every sprite of the file; false (with a log line) when the file cannot be read or
  /// parsed. A bad entry is logged and skipped, the others load.
  static bool LoadFile(const std::string& path);
  /// Number of sprites loaded from JSON text.
  static int LoadJson(std::string_view json, const std::string& baseDir = ".");
  /// Loads a PNG as a sprite; nullptr (with a log line) when it cannot.
  static SpriteRef LoadImage(const std::string& name, const std::string& path, float pixelsPerUnit = 100.0f);

  static void Register(std::shared_ptr<Sprite> sprite);
  /// A sprite made only when its name is first looked up (Find, Get), so pictures a run never
  /// shows cost nothing; registering a sprite under the name replaces the maker.
  static void RegisterMaker(std::string name, std::function<std::shared_ptr<Sprite>()> make);
  /// Whether the name has a sprite or a maker (nothing is made).
  static bool Has(std::string_view name);
  /// The named sprite, or nullptr.
  static SpriteRef Find(std::string_view name);
  /// The named sprite; a missing name logs "Missing sprite: <name>" once and gives the fallback.
  static SpriteRef Get(std::string_view name);
  /// What a missing sprite draws as: a magenta disc, easy to spot.
  static SpriteRef Fallback();
  static size_t count();
  static void Clear();

 private:
  static int LoadText(std::string_view text, const std::string& baseDir, const std::string& source);
};

}  // namespace engine
