#include "engine/render/SpriteLibrary.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/json/BoundedParse.h"
#include "engine/json/DataReader.h"
#include "engine/render/ShapeDef.h"

namespace engine {
namespace {

// The containers compare with std::less<> so a string_view can be looked up without building a
// std::string.
struct LibraryState {
  std::map<std::string, SpriteRef, std::less<>> sprites;
  std::set<std::string, std::less<>> reportedMissing;
  std::map<std::string, std::function<std::shared_ptr<Sprite>()>, std::less<>> makers;
};

// Built on first use, so a registration made during static initialisation of another source file
// finds it ready.
LibraryState& State() {
  static LibraryState s;
  return s;
}

// Anything but an array of exactly two numbers gives the fallback, so a malformed size does not
// reject the sprite.
glm::vec2 Vec2(const Json& j, glm::vec2 fallback) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return fallback;
  return {j[0].get<float>(), j[1].get<float>()};
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Leaves `out` untouched on failure. A missing alpha keeps its preset of 1 or 255, so [1, 0, 0] is
// opaque red. Array numbers are passed on without clamping.
bool ParseColor(const Json& j, Color& out) {
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    float v[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < j.size(); ++i) {
      if (!j[i].is_number()) return false;
      v[i] = j[i].get<float>();
    }
    out = Color(v[0], v[1], v[2], v[3]);
    return true;
  }
  if (!j.is_string()) return false;
  std::string s = j.get<std::string>();
  if (!s.empty() && s[0] == '#') s.erase(0, 1);
  if (s.size() != 6 && s.size() != 8) return false;
  uint8_t b[4] = {255, 255, 255, 255};
  // Two digits make a byte: in "FF8000" the middle pair "80" gives 8 * 16 + 0 = 128.
  for (size_t i = 0; i < s.size() / 2; ++i) {
    int hi = HexDigit(s[2 * i]), lo = HexDigit(s[2 * i + 1]);
    if (hi < 0 || lo < 0) return false;
    b[i] = static_cast<uint8_t>(hi * 16 + lo);
  }
  out = Color::FromBytes(b[0], b[1], b[2], b[3]);
  return true;
}

// Throws std::runtime_error with a readable reason for a bad shape.
Sprite::Part ParseShape(const Json& j, const std::string& source, const std::string& where) {
  // What is thrown here reaches the per-entry catch in LoadText, so one bad shape drops its whole
  // sprite.
  if (!j.is_object()) throw std::runtime_error("a shape is not an object");
  Sprite::Part part;
  if (j.contains("color") && !ParseColor(j["color"], part.color))
    throw std::runtime_error("bad colour " + j["color"].dump());
  engine::json::DataReader reader(j, source, where);
  ShapeDef def;
  if (!ShapeDef::Read(reader, def)) throw std::runtime_error("unknown shape type " + j["shape"].dump());
  part.shape = def.ToShape();
  return part;
}

std::shared_ptr<Sprite> DecodePng(const std::string& path, std::string& error) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) {
    error = IMG_GetError();
    return nullptr;
  }
  // Whatever format the image was stored in, this gives four bytes a pixel in R, G, B, A memory
  // order, which the copy below counts on.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    error = SDL_GetError();
    return nullptr;
  }
  auto sprite = std::make_shared<Sprite>();
  sprite->pixelWidth = rgba->w;
  sprite->pixelHeight = rgba->h;
  sprite->pixels.resize(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h) * 4);
  SDL_LockSurface(rgba);
  // Rows are copied one by one because SDL may pad them: pitch is the byte distance between rows
  // and can exceed w * 4, while the sprite's rows are packed.
  for (int y = 0; y < rgba->h; ++y) {
    const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
    std::copy(row, row + rgba->w * 4, sprite->pixels.begin() + static_cast<ptrdiff_t>(y) * rgba->w * 4);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return sprite;
}

}  // namespace

bool SpriteLibrary::LoadFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    Log::Error("Sprite file not loaded: cannot open " + path);
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  // Image paths hang off this folder: "data/ui/a.json" gives "data/ui", a bare file name gives
  // ".", and "/a.json" gives "", which still makes "/x.png" once the slash is added.
  std::string dir = path.find('/') == std::string::npos ? "." : path.substr(0, path.find_last_of('/'));
  // A document whose entries were all skipped returns 0 and counts as loaded; -1 marks one that is
  // unusable as a whole.
  return LoadText(text.str(), dir, path) >= 0;
}

int SpriteLibrary::LoadJson(std::string_view text, const std::string& baseDir) {
  return std::max(0, LoadText(text, baseDir, "sprite data"));
}

int SpriteLibrary::LoadText(std::string_view text, const std::string& baseDir, const std::string& source) {
  Json root;
  try {
    root = json::ParseBounded(text);
  } catch (const std::exception& e) {
    Log::Error("Sprites not loaded from " + source + ": " + e.what());
    return -1;
  }
  const Json* table = root.is_object() && root.contains("sprites") ? &root["sprites"] : nullptr;
  if (!table || !table->is_object()) {
    Log::Error("Sprites not loaded from " + source + ": no \"sprites\" object");
    return -1;
  }
  int loaded = 0;
  for (auto it = table->begin(); it != table->end(); ++it) {
    const std::string& name = it.key();
    const Json& def = it.value();
    try {
      if (!def.is_object()) throw std::runtime_error("not an object");
      std::shared_ptr<Sprite> sprite;
      if (def.contains("image")) {
        if (!def["image"].is_string()) throw std::runtime_error("\"image\" is not a path");
        std::string path = def["image"].get<std::string>();
        if (!path.empty() && path[0] != '/') path = baseDir + "/" + path;
        std::string error;
        sprite = DecodePng(path, error);
        if (!sprite) throw std::runtime_error("cannot load " + path + ": " + error);
        float ppu = def.value("pixelsPerUnit", 100.0f);
        if (!(ppu > 0)) ppu = 100.0f;
        sprite->size = {static_cast<float>(sprite->pixelWidth) / ppu, static_cast<float>(sprite->pixelHeight) / ppu};
      } else {
        sprite = std::make_shared<Sprite>();
        const Json shapes = def.value("shapes", Json::array());
        for (size_t i = 0; i < shapes.size(); ++i) {
          sprite->parts.push_back(ParseShape(shapes[i], source, name + ".shapes[" + std::to_string(i) + "]"));
        }
        if (sprite->parts.empty()) throw std::runtime_error("no shapes and no image");
      }
      if (def.contains("size")) sprite->size = Vec2(def["size"], sprite->size);
      sprite->name = name;
      Register(sprite);
      ++loaded;
    } catch (const std::exception& e) {
      Log::Error("Sprite \"" + name + "\" skipped: " + e.what());
    }
  }
  return loaded;
}

SpriteRef SpriteLibrary::LoadImage(const std::string& name, const std::string& path, float pixelsPerUnit) {
  std::string error;
  auto sprite = DecodePng(path, error);
  if (!sprite) {
    Log::Error("Image \"" + path + "\" not loaded: " + error);
    return nullptr;
  }
  if (!(pixelsPerUnit > 0)) pixelsPerUnit = 100.0f;
  sprite->name = name;
  sprite->size = {static_cast<float>(sprite->pixelWidth) / pixelsPerUnit,
                  static_cast<float>(sprite->pixelHeight) / pixelsPerUnit};
  Register(sprite);
  return sprite;
}

// Files the sprite under its own `name`, replacing an earlier one, so the name must be set before
// the call.
void SpriteLibrary::Register(std::shared_ptr<Sprite> sprite) {
  if (!sprite) return;
  std::string name = sprite->name;
  State().makers.erase(name);
  State().sprites.insert_or_assign(std::move(name), std::move(sprite));
}

void SpriteLibrary::RegisterMaker(std::string name, std::function<std::shared_ptr<Sprite>()> make) {
  if (!make) return;
  // Without this, Find would return the old sprite and the new maker would not run.
  State().sprites.erase(name);
  State().makers.insert_or_assign(std::move(name), std::move(make));
}

bool SpriteLibrary::Has(std::string_view name) {
  return State().sprites.find(name) != State().sprites.end() || State().makers.find(name) != State().makers.end();
}

SpriteRef SpriteLibrary::Find(std::string_view name) {
  auto& s = State().sprites;
  if (auto it = s.find(name); it != s.end()) return it->second;
  auto& makers = State().makers;
  auto m = makers.find(name);
  if (m == makers.end()) return nullptr;
  // Taken out before it runs: a maker may look up (and so make) other sprites.
  std::function<std::shared_ptr<Sprite>()> make = std::move(m->second);
  // Copied before the erase destroys the map node that holds it.
  std::string key = m->first;
  makers.erase(m);
  std::shared_ptr<Sprite> made = make();
  // The maker is already gone, so after a null result the name counts as missing until it is
  // registered again.
  if (!made) return nullptr;
  // Register files by the sprite's name, so the name looked up replaces whatever the maker set.
  made->name = key;
  Register(made);
  return made;
}

SpriteRef SpriteLibrary::Get(std::string_view name) {
  if (SpriteRef s = Find(name)) return s;
  auto& reported = State().reportedMissing;
  if (reported.find(name) == reported.end()) {
    reported.emplace(name);
    Log::Warning("Missing sprite: " + std::string(name));
  }
  return Fallback();
}

SpriteRef SpriteLibrary::Fallback() {
  // Kept outside the tables, so Clear does not remove it and count does not include it.
  static SpriteRef fallback = [] {
    auto s = std::make_shared<Sprite>();
    s->name = "(missing)";
    s->parts.push_back({Shape2D::Circle(0.5f), Color(1, 0, 1, 1)});
    return s;
  }();
  return fallback;
}

// Counts finished sprites alone; a maker adds to it once it has run.
size_t SpriteLibrary::count() { return State().sprites.size(); }

void SpriteLibrary::Clear() {
  State().sprites.clear();
  State().makers.clear();
  // Forgetting the reported names lets a sprite still missing after a reload be warned about
  // again.
  State().reportedMissing.clear();
}

}  // namespace engine
