#include "Screens/ProductArt.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "Database/CharacterDatabase.h"
#include "Database/PetDatabase.h"
#include "Database/ThemeDatabase.h"
#include "Localization/LanguageSource.h"
#include "Localization/LocalizationManager.h"
#include "Screens/UiStyle.h"
#include "Theme/ThemeLook.h"
#include "Tools/ResourceLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/Shapes.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"

using engine::Color;
using engine::Shape2D;
using engine::Sprite;

namespace {

/// The shape as an outline in the root's plane, through `m` (the renderer's pose in the root).
std::vector<glm::vec2> Outline(const Shape2D& s, const glm::mat4& m) {
  std::vector<glm::vec2> local;
  switch (s.kind) {
    case Shape2D::Kind::Circle:
      // 32 points, one every 11.25 degrees, starting on the right of the centre; the closing point
      // is not repeated.
      for (int i = 0; i < 32; ++i) {
        const float a = static_cast<float>(i) * 6.2831853f / 32.0f;
        local.push_back(s.center + s.radius * glm::vec2(std::cos(a), std::sin(a)));
      }
      break;
    case Shape2D::Kind::RoundedRect:
      local = engine::shapes::RoundedRect(s.center, s.size, s.radius, 5);
      break;
    case Shape2D::Kind::Capsule:
      local = engine::shapes::Capsule(s.a, s.b, s.radius, 8);
      break;
    case Shape2D::Kind::Polygon:
      local = s.points;
      break;
    case Shape2D::Kind::Line: {
      const glm::vec2 d = s.b - s.a;
      const float len = glm::length(d);
      // A line without length has no direction, and dividing by its length would fail. The outline
      // stays empty and Flatten drops it.
      if (len <= 0) break;
      // The normal, scaled to half the width, turns the line into a quad. From (0, 0) to (4, 0)
      // with width 2, n is (0, 1) and the corners are (0, 1), (4, 1), (4, -1) and (0, -1).
      const glm::vec2 n = glm::vec2(-d.y, d.x) / len * (s.width * 0.5f);
      local = {s.a + n, s.b + n, s.b - n, s.a - n};
      break;
    }
  }
  // The 1 in the last place makes the matrix's translation count; the resulting z is dropped, and
  // depth is handled by the sort in Flatten.
  for (glm::vec2& p : local) p = glm::vec2(m * glm::vec4(p, 0.0f, 1.0f));
  return local;
}

// A drawing and its bounds. The bounds start inside out so that the first point sets both ends;
// they mean something only when there are parts.
struct Flat {
  std::vector<Sprite::Part> parts;
  glm::vec2 min{1e9f}, max{-1e9f};
};

/// The template's visible shapes flattened into one drawing, back to front. The copy is made
/// under an inactive holder, so none of its components wakes, and is destroyed at once.
Flat Flatten(const engine::Template& prefab) {
  Flat flat;
  engine::Engine* engine = engine::Engine::CurrentOrNull();
  // Without a template or a running engine the drawing stays empty, and FlatSprite turns that into
  // nullptr.
  if (!prefab || !engine) return flat;
  engine::GameObject* holder = engine->CreateObject("PortraitHolder");
  holder->SetActive(false);
  engine::GameObject* copy = prefab.Instantiate(&holder->transform(), false);
  struct Item {
    float z;
    int order;
    size_t index;
    Sprite::Part part;
  };
  std::vector<Item> items;
  // Cancels the pose of the copy itself, so the points come out relative to the template's root
  // wherever the copy stands.
  const glm::mat4 toRoot = glm::inverse(copy->transform().localToWorldMatrix());
  // The argument true includes inactive objects: under the inactive holder a plain search would
  // find nothing. For the same reason the test below asks for activeSelf, since nothing here is
  // active in the hierarchy.
  for (engine::ShapeRenderer* r : copy->GetComponentsInChildren<engine::ShapeRenderer>(true)) {
    if (!r->enabled() || !r->gameObject()->activeSelf()) continue;
    if (r->color.a <= 0.01f) continue;
    const glm::mat4 m = toRoot * r->transform().localToWorldMatrix();
    std::vector<glm::vec2> points = Outline(r->shape, m);
    // Fewer than three points enclose no area. Skipped before the bounds are widened, so such a
    // shape does not shift or shrink the picture.
    if (points.size() < 3) continue;
    for (const glm::vec2& p : points) {
      flat.min = glm::min(flat.min, p);
      flat.max = glm::max(flat.max, p);
    }
    items.push_back({r->transform().position().z, r->sortingOrder, items.size(),
                     Sprite::Part{Shape2D::Polygon(std::move(points)), r->color}});
  }
  // Only after the loop, which still reads the renderers; the items hold their own points and
  // colours by now.
  engine::Destroy(holder);
  // Larger z is further back and is drawn first; at equal z the lower sorting order goes first,
  // and the stable sort keeps the order of the search for full ties. Given as (z, order), the
  // items (0, 5), (1, 0), (0, 2) become (1, 0), (0, 2), (0, 5).
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.z != b.z) return a.z > b.z;
    return a.order < b.order;
  });
  for (Item& item : items) flat.parts.push_back(std::move(item.part));
  return flat;
}

/// `flat` centred and square as a sprite (a locked look keeps the silhouette only); nullptr when
/// there is nothing to show.
std::shared_ptr<Sprite> FlatSprite(const Flat& flat, const Color* silhouette) {
  if (flat.parts.empty()) return nullptr;
  auto sprite = std::make_shared<Sprite>();
  const glm::vec2 centre = (flat.min + flat.max) * 0.5f;
  // The longer side plus 8 percent, so every picture is square with a small margin. Bounds of 2 by
  // 1 give a side of 2.16, which leaves 0.08 free at each end of the longer side.
  const float side = std::max(flat.max.x - flat.min.x, flat.max.y - flat.min.y) * 1.08f;
  sprite->size = {side, side};
  for (const Sprite::Part& part : flat.parts) {
    Sprite::Part p = part;
    for (glm::vec2& point : p.shape.points) point -= centre;
    // Replaces the whole colour, alpha included, so that the parts merge into one flat shape.
    if (silhouette) p.color = *silhouette;
    sprite->parts.push_back(std::move(p));
  }
  sprite->cacheAsTexture = true;
  return sprite;
}

/// The pictures of one template, each made when first shown: flattening builds the whole
/// template, too much to do for every character and pet while the scene is built, and a
/// headless run never shows them. The template is flattened once for all its pictures.
void RegisterFlats(const std::string& templateName, const std::vector<std::pair<std::string, const Color*>>& pictures) {
  // Shared by all makers registered below: the first to run fills it and the others reuse the
  // result. It lives as long as one of those makers does.
  auto flat = std::make_shared<std::optional<Flat>>();
  for (const auto& [name, silhouette] : pictures) {
    if (name.empty() || engine::SpriteLibrary::Has(name)) continue;
    // Copies the colour out of the pointer, because the pointer leads to a local variable of
    // RegisterAll that is gone by the time the maker runs.
    const std::optional<Color> shade = silhouette ? std::optional<Color>(*silhouette) : std::nullopt;
    engine::SpriteLibrary::RegisterMaker(name, [flat, templateName, shade] {
      // An empty result is stored as well, so a template that gives nothing is not loaded again
      // for its other pictures.
      if (!*flat) *flat = Flatten(ResourceLoader::LoadTemplate(templateName));
      return FlatSprite(**flat, shade ? &*shade : nullptr);
    });
  }
}

void RegisterTheme(const ThemeDefinition& def, const ThemeLook* look) {
  const Color bg = look ? look->background.color : Color::FromBytes(20, 24, 46);
  const Color accent = look ? look->background.accent : Color::FromBytes(30, 36, 66);
  std::vector<Color> ramp = look ? look->enemyColors : std::vector<Color>{};
  if (ramp.empty())
    ramp = {Color::FromBytes(255, 84, 96), Color::FromBytes(255, 196, 58), Color::FromBytes(64, 150, 255)};
  for (int locked = 0; locked < 2; ++locked) {
    const std::string& name = locked ? def.lockIcon : def.unlockIcon;
    if (name.empty() || engine::SpriteLibrary::Find(name)) continue;
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    sprite->size = {1.0f, 1.0f};
    // A locked theme keeps its own colours, sunk into the night: each one is told from the
    // others, and none looks owned.
    const Color night = Color::FromBytes(30, 36, 64);
    auto shade = [&](const Color& c) {
      if (!locked) return c;
      const float keep = 0.4f;
      return Color(night.r + (c.r - night.r) * keep, night.g + (c.g - night.g) * keep, night.b + (c.b - night.b) * keep,
                   c.a);
    };
    sprite->parts.push_back({Shape2D::RoundedRect({0.96f, 0.96f}, 0.16f), shade(bg)});
    sprite->parts.push_back({Shape2D::RoundedRect({0.96f, 0.3f}, 0.12f, {0, -0.33f}), shade(accent)});
    // Three enemies of the theme's ramp: big, middle, small.
    const glm::vec3 discs[] = {{-0.16f, 0.06f, 0.26f}, {0.2f, 0.16f, 0.17f}, {0.22f, -0.2f, 0.11f}};
    for (size_t i = 0; i < 3; ++i) {
      const Color c = ramp[std::min(i * (ramp.size() - 1) / 2, ramp.size() - 1)];
      sprite->parts.push_back({Shape2D::Circle(discs[i].z, {discs[i].x, discs[i].y}), shade(c)});
      sprite->parts.push_back(
          {Shape2D::Circle(discs[i].z * 0.3f, {discs[i].x - discs[i].z * 0.35f, discs[i].y + discs[i].z * 0.35f}),
           Color(1, 1, 1, locked ? 0.15f : 0.35f)});
    }
    sprite->cacheAsTexture = true;
    engine::SpriteLibrary::Register(sprite);
  }
}

/// The white mark of an ability's badge, chosen by the ability's name in the picture's name: a
/// bolt for fire rate, a sight for fire power, an arrow, a clock for times, arrows for the stick's
/// width and reach, a flame, a snowflake, a hole; an upward chevron for any other.
std::vector<Sprite::Part> AbilityMark(const std::string& name, const Color& badge) {
  const Color w = Color::White();
  auto has = [&](const char* word) { return name.find(word) != std::string::npos; };
  auto clock = [&] {
    return std::vector<Sprite::Part>{{Shape2D::Circle(0.17f), w},
                                     {Shape2D::Circle(0.125f), badge},
                                     {Shape2D::Line({0, 0}, {0, 0.1f}, 0.04f), w},
                                     {Shape2D::Line({0, 0}, {0.075f, 0}, 0.04f), w}};
  };
  if (has("FireRate"))
    return {{Shape2D::Polygon({{-0.03f, 0.2f}, {0.1f, 0.2f}, {0.03f, 0.03f}, {-0.1f, 0.0f}}), w},
            {Shape2D::Polygon({{-0.04f, 0.05f}, {0.11f, 0.05f}, {-0.07f, -0.21f}}), w}};
  if (has("FirePower") || has("FlameDamage"))
    return {{Shape2D::Circle(0.14f), w},
            {Shape2D::Circle(0.095f), badge},
            {Shape2D::Line({0, -0.2f}, {0, 0.2f}, 0.04f), w},
            {Shape2D::Line({-0.2f, 0}, {0.2f, 0}, 0.04f), w}};
  if (has("Arrow"))
    return {{Shape2D::Line({-0.15f, -0.15f}, {0.08f, 0.08f}, 0.05f), w},
            {Shape2D::Polygon({{0.17f, 0.17f}, {0.0f, 0.13f}, {0.13f, 0.0f}}), w}};
  if (has("Time")) return clock();
  if (has("StickWidth"))
    return {{Shape2D::Line({-0.13f, 0}, {0.13f, 0}, 0.05f), w},
            {Shape2D::Polygon({{-0.21f, 0}, {-0.11f, 0.09f}, {-0.11f, -0.09f}}), w},
            {Shape2D::Polygon({{0.21f, 0}, {0.11f, -0.09f}, {0.11f, 0.09f}}), w}};
  if (has("StickDistance"))
    return {{Shape2D::Line({0, -0.18f}, {0, 0.1f}, 0.05f), w},
            {Shape2D::Polygon({{0, 0.21f}, {-0.09f, 0.09f}, {0.09f, 0.09f}}), w}};
  if (has("Flame"))
    return {{Shape2D::Circle(0.1f, {0, -0.07f}), w},
            {Shape2D::Polygon({{-0.1f, -0.07f}, {0.1f, -0.07f}, {0.02f, 0.21f}}), w}};
  if (has("Slow") || has("Snow"))
    return {{Shape2D::Line({0, -0.19f}, {0, 0.19f}, 0.04f), w},
            {Shape2D::Line({-0.165f, -0.095f}, {0.165f, 0.095f}, 0.04f), w},
            {Shape2D::Line({-0.165f, 0.095f}, {0.165f, -0.095f}, 0.04f), w}};
  if (has("Hole")) return {{Shape2D::Circle(0.17f), w}, {Shape2D::Circle(0.1f), badge}, {Shape2D::Circle(0.04f), w}};
  return {{Shape2D::Polygon(
               {{-0.16f, -0.02f}, {0.0f, 0.14f}, {0.16f, -0.02f}, {0.16f, -0.1f}, {0.0f, 0.06f}, {-0.16f, -0.1f}}),
           w}};
}

/// A round badge with the ability's mark: the picture beside an ability's value.
void RegisterAbilityLabel(const std::string& name, const Color& color) {
  if (engine::SpriteLibrary::Find(name)) return;
  auto sprite = std::make_shared<Sprite>();
  sprite->name = name;
  sprite->size = {0.6f, 0.6f};
  sprite->parts.push_back({Shape2D::Circle(0.3f), color});
  for (Sprite::Part& part : AbilityMark(name, color)) sprite->parts.push_back(std::move(part));
  sprite->cacheAsTexture = true;
  engine::SpriteLibrary::Register(sprite);
}

/// A rounded bar of the tab bar's size with one half lit.
std::shared_ptr<Sprite> TabBar(bool leftLit, const Color& lit, const Color& unlit) {
  auto s = std::make_shared<Sprite>();
  const int w = ProductArt::kTabWidth;
  const int h = ProductArt::kTabHeight;
  s->pixelWidth = w;
  s->pixelHeight = h;
  s->size = {w / 100.0f, h / 100.0f};
  // All zero means transparent, and that is what the pixels skipped outside the rounded ends keep.
  s->pixels.assign(static_cast<size_t>(w * h * 4), 0);
  const float r = h * 0.5f;
  // Positive inside, 0 on the edge and negative outside, measured in pixels. std::clamp needs x0 +
  // r <= x1 - r, so each range must be at least as wide as the bar is high; for the lit halves
  // that means w / 2 - 12 >= h.
  auto inside = [&](float x, float y, float x0, float x1) {
    // Distance to a capsule-ended box from x0 to x1, full height.
    // Along the straight middle the distance is the height's alone (exactly what hypot gives,
    // at a fraction of its cost over the bar's many pixels).
    const float cx = std::clamp(x, x0 + r, x1 - r);
    return r - (x == cx ? std::fabs(y - r) : std::hypot(x - cx, y - r));
  };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float px = x + 0.5f, py = y + 0.5f;
      const float outer = inside(px, py, 0, static_cast<float>(w));
      // Half a pixel or more outside the edge means no coverage at all.
      if (outer <= -0.5f) continue;
      const bool left = px < w * 0.5f;
      // The lit area stays 8 pixels off the bar's outer end and 4 off the middle, but takes the
      // full height, since the distance function works with the same radius.
      const float inner = left ? inside(px, py, 8, w * 0.5f - 4) : inside(px, py, w * 0.5f + 4, w - 8.0f);
      Color c = unlit;
      if ((left == leftLit) && inner > -0.5f) {
        // Blends over one pixel across the lit area's edge: -0.5 gives 0, the edge itself 0.5, and
        // +0.5 gives full colour.
        const float t = std::clamp(inner + 0.5f, 0.0f, 1.0f);
        c = Color(unlit.r + (lit.r - unlit.r) * t, unlit.g + (lit.g - unlit.g) * t, unlit.b + (lit.b - unlit.b) * t, 1);
      }
      // The bar's own edge is smoothed the same way, through alpha. The alpha of the colours
      // passed in plays no part.
      const float a = std::clamp(outer + 0.5f, 0.0f, 1.0f);
      uint8_t* p = &s->pixels[static_cast<size_t>((y * w + x) * 4)];
      p[0] = static_cast<uint8_t>(c.r * 255);
      p[1] = static_cast<uint8_t>(c.g * 255);
      p[2] = static_cast<uint8_t>(c.b * 255);
      p[3] = static_cast<uint8_t>(a * 255);
    }
  return s;
}

/// The bar's pixels are worked out when the store first shows it.
void RegisterTabBar(const std::string& name, bool leftLit, const Color& lit, const Color& unlit) {
  if (engine::SpriteLibrary::Has(name)) return;
  engine::SpriteLibrary::RegisterMaker(name, [leftLit, lit, unlit] { return TabBar(leftLit, lit, unlit); });
}

}  // namespace

void ProductArt::Tinted(const std::string& base, const std::string& name, const Color& color) {
  if (engine::SpriteLibrary::Has(name)) return;
  // Coloured when first shown: a run may never open the screen that shows it.
  engine::SpriteLibrary::RegisterMaker(name, [base, name, color]() -> std::shared_ptr<Sprite> {
    // The base is looked up when the maker runs, so it has to be in the library by the first
    // showing, not when Tinted is called.
    engine::SpriteRef source = engine::SpriteLibrary::Find(base);
    if (!source) {
      engine::Log::Warning("ProductArt: no sprite \"" + base + "\" to colour as \"" + name + "\"");
      return nullptr;
    }
    auto copy = std::make_shared<Sprite>(*source);
    // Walks the pixels as groups of four bytes and multiplies red, green and blue, leaving alpha
    // alone. Multiplying can only darken for colours up to 1: 255 times 0.5 is stored as 127, so a
    // white base shows the colour exactly. The bound i + 3 also covers a sprite without pixels.
    for (size_t i = 0; i + 3 < copy->pixels.size(); i += 4) {
      copy->pixels[i] = static_cast<uint8_t>(copy->pixels[i] * color.r);
      copy->pixels[i + 1] = static_cast<uint8_t>(copy->pixels[i + 1] * color.g);
      copy->pixels[i + 2] = static_cast<uint8_t>(copy->pixels[i + 2] * color.b);
    }
    return copy;
  });
}

namespace {

/// A picture for every image term of every language that names no sprite yet (the pet ability
/// labels): a term's picture is the same colour in each language, the colours taken in turn.
void RegisterTermPictures(const UiStyle& style) {
  const LocalizationManager* manager = LocalizationManager::instance();
  if (!manager) return;
  const Color colors[] = {style.colors.accent, style.colors.secondary, style.colors.primary, style.colors.danger};
  std::map<std::string, size_t> colorOfKey;
  for (const engine::Ref<LanguageSource>& language : manager->languages) {
    if (!language) continue;
    for (const TermData& term : language->termData) {
      if (term.termType != TermType::Sprite || term.sprite.empty()) continue;
      // emplace keeps the number a key already has and otherwise gives it the next one: keys A, B,
      // A yield 0, 1, 0. With four colours the fifth new key starts again at the first.
      const size_t color = colorOfKey.emplace(term.key, colorOfKey.size()).first->second;
      RegisterAbilityLabel(term.sprite, colors[color % std::size(colors)]);
    }
  }
}

}  // namespace

void ProductArt::RegisterAll() {
  const UiStyle& style = UiStyle::Current();
  const Color locked = Color::FromBytes(44, 52, 88);
  if (const CharacterDatabase* db = CharacterDatabase::instance()) {
    for (const CharacterDefinition& def : db->GetAllCharacters())
      RegisterFlats(def.template_, {{def.unlockIcon, nullptr}, {def.lockIcon, &locked}});
  }
  if (const PetDatabase* db = PetDatabase::instance()) {
    for (const PetDefinition& def : db->GetAllPets())
      RegisterFlats(def.template_, {{def.unlockIcon, nullptr}, {def.selectedIcon, nullptr}, {def.lockIcon, &locked}});
  }
  RegisterTermPictures(style);
  if (const ThemeDatabase* db = ThemeDatabase::instance()) {
    std::vector<ThemeLook> looks;
    if (auto text = ResourceLoader::LoadText(ThemeLook::kAssetFile)) {
      looks = ThemeLook::ParseLooks(*text, ThemeLook::kAssetFile);
    }
    for (const ThemeDefinition& def : db->GetAllThemes()) {
      auto it =
          std::find_if(looks.begin(), looks.end(), [&](const ThemeLook& l) { return l.templateName == def.template_; });
      RegisterTheme(def, it == looks.end() ? nullptr : &*it);
    }
  }
  Tinted(UiStyle::kButtonSprite, kCollectOn, style.colors.primary);
  Tinted(UiStyle::kButtonSprite, kResignOn, style.colors.secondary);
  Tinted(UiStyle::kButtonSprite, kDoubleOn, style.colors.video);
  Tinted(UiStyle::kButtonSprite, kButtonOff, style.colors.disabled);
  Tinted(UiStyle::kButtonSprite, kDoubleOff, style.colors.disabled);
  Tinted(UiStyle::kPanelSprite, kDayToCome, style.colors.panelInset);
  Tinted(UiStyle::kPanelSprite, kToday, style.colors.accent);
  Tinted(UiStyle::kPanelSprite, kPetUnlocked, style.colors.panelInset);
  Tinted(UiStyle::kPanelSprite, kPetLocked, UiStyle::Darker(style.colors.panelInset, 0.4f));
  Tinted(UiStyle::kPanelSprite, kPetSelected, style.colors.accent);
  RegisterTabBar(kTabCharacters, true, style.colors.accent, style.colors.panelInset);
  RegisterTabBar(kTabThemes, false, style.colors.accent, style.colors.panelInset);
}
