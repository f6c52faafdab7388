#include "Scenes/PowerUpTemplates.h"

#include <cmath>

#include "Collectable/DroppableBehaviour.h"
#include "Collectable/LifeControl.h"
#include "PowerUp/Types/FistMovement.h"
#include "PowerUp/Types/PowerUpBrother.h"
#include "PowerUp/Types/PowerUpFist.h"
#include "PowerUp/Types/PowerUpGems.h"
#include "PowerUp/Types/PowerUpShield.h"
#include "PowerUp/Types/PowerUpTimeSlow.h"
#include "Shared/Blink.h"
#include "Shared/FaceCamera.h"
#include "Shared/Layers.h"
#include "Shared/TemplateParts.h"
#include "Tools/AudioClips.h"
#include "UI/PowerUpIcon.h"
#include "engine/core/Engine.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using engine::Color;
using engine::GameObject;
using engine::Shape2D;
using engine::ShapeRenderer;
using Type = PowerUp::PowerUpType;
using TemplateParts::Child;

namespace {

// One full turn in radians; the loops below divide it into equal steps.
constexpr float kTau = 6.2831853f;
// RegisterSprites stores the ring and disc under these names and TimerIcon sets its images by
// them, so both sides must use the same constants.
constexpr const char* kTimerRing = "PowerUpTimerRing";
constexpr const char* kTimerDisc = "PowerUpTimerDisc";

// Takes red, green and blue from bits 16-23, 8-15 and 0-7. For example, 0x2EC8F0 gives the bytes
// 46, 200 and 240. Higher bits are masked off, so opacity comes from `a` alone.
Color Hex(uint32_t rgb, float a = 1.0f) {
  return Color::FromBytes((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF).WithAlpha(a);
}

/// The colour that marks a kind everywhere: pickup, timer gauge, effect.
Color KindColor(Type type) {
  switch (type) {
    case Type::Gems:
      return Hex(0x2EC8F0);
    case Type::Brother:
      return Hex(0xFF8A2B);
    case Type::Fist:
      return Hex(0xF04848);
    case Type::TimeSlow:
      return Hex(0x8A6CFF);
    case Type::Shield:
      return Hex(0x34C77B);
    case Type::None:
      // None has no colour of its own and leaves the switch for the white below.
      break;
  }
  return Color::White();
}

// This text goes into the asset name, the icon's sprite name and the name term, so changing what
// it returns renames all three together.
const char* KindName(Type type) { return PowerUp::TypeName(type); }

/// A ring as quads that meet without overlapping, so a translucent ring has no darker seams.
std::vector<Shape2D> Ring(glm::vec2 centre, float radius, float width, int segments = 40) {
  std::vector<Shape2D> quads;
  // `radius` is the middle of the band. A radius of 0.98 and a width of 0.07 give edges at 0.945
  // and 1.015.
  const float in = radius - width * 0.5f, out = radius + width * 0.5f;
  for (int i = 0; i < segments; ++i) {
    const float a0 = kTau * static_cast<float>(i) / static_cast<float>(segments);
    // The end angle uses the same formula as the next quad's start angle, so neighbours share
    // their edge exactly. With 40 segments each quad spans 9 degrees.
    const float a1 = kTau * static_cast<float>(i + 1) / static_cast<float>(segments);
    const glm::vec2 d0(std::cos(a0), std::sin(a0)), d1(std::cos(a1), std::sin(a1));
    // The corners run inner, outer, outer, inner around the quad; another order could make its
    // sides cross.
    quads.push_back(Shape2D::Polygon({centre + d0 * in, centre + d0 * out, centre + d1 * out, centre + d1 * in}));
  }
  return quads;
}

// Collects coloured shapes in a shared sprite. The sprite can go to the library, or its parts can
// be read back and turned into single renderers, as Fist and BrotherLook do.
struct SpriteDrawing {
  std::shared_ptr<engine::Sprite> sprite = std::make_shared<engine::Sprite>();
  explicit SpriteDrawing(std::string name, glm::vec2 size = {1.0f, 1.0f}) {
    sprite->name = std::move(name);
    sprite->size = size;
  }
  // Parts keep the order in which they are added, and the draw functions add them from back to
  // front.
  void Add(const Shape2D& shape, const Color& color) { sprite->parts.push_back({shape, color}); }
};

void DrawGems(SpriteDrawing& d) {
  const std::vector<glm::vec2> outline = {{-0.36f, 0.1f}, {-0.2f, 0.3f}, {0.2f, 0.3f}, {0.36f, 0.1f}, {0.0f, -0.36f}};
  std::vector<glm::vec2> rim;
  // The rim is the outline enlarged by 14 percent and raised slightly, so a dark edge shows around
  // the gem: (0.36, 0.1) becomes (0.4104, 0.119).
  for (const glm::vec2& p : outline) rim.push_back(p * 1.14f + glm::vec2(0.0f, 0.005f));
  d.Add(Shape2D::Polygon(rim), Hex(0x0B3C5A));
  d.Add(Shape2D::Polygon(outline), Hex(0x3FD8FF));
  d.Add(Shape2D::Polygon({{-0.2f, 0.3f}, {0.2f, 0.3f}, {0.12f, 0.1f}, {-0.12f, 0.1f}}), Hex(0xCFF6FF));
  d.Add(Shape2D::Polygon({{-0.36f, 0.1f}, {-0.12f, 0.1f}, {0.0f, -0.36f}}), Hex(0x8BE9FF));
  d.Add(Shape2D::Polygon({{0.12f, 0.1f}, {0.36f, 0.1f}, {0.0f, -0.36f}}), Hex(0x1A9CD0));
  d.Add(Shape2D::Circle(0.035f, {-0.1f, 0.22f}), Color::White());
}

// Draws body, head and cap around `at`, with `s` scaling both the sizes and their offsets. The
// outline's extra 0.025 on each side is not scaled, so small and large figures get equally thick
// borders. At 0.78 the body is 0.234 wide and its outline 0.284.
void DrawFigure(SpriteDrawing& d, glm::vec2 at, float s, const Color& body, const Color& cap) {
  const Color outline = Hex(0x2A1A10);
  d.Add(Shape2D::RoundedRect(glm::vec2(0.3f, 0.34f) * s + 0.05f, 0.08f * s, at + glm::vec2(0.0f, -0.17f) * s), outline);
  d.Add(Shape2D::RoundedRect(glm::vec2(0.3f, 0.34f) * s, 0.08f * s, at + glm::vec2(0.0f, -0.17f) * s), body);
  d.Add(Shape2D::Circle(0.16f * s + 0.025f, at + glm::vec2(0.0f, 0.14f) * s), outline);
  d.Add(Shape2D::Circle(0.16f * s, at + glm::vec2(0.0f, 0.14f) * s), Hex(0xFFD9B3));
  d.Add(Shape2D::Polygon({at + glm::vec2(-0.17f, 0.18f) * s, at + glm::vec2(0.17f, 0.18f) * s,
                          at + glm::vec2(0.12f, 0.33f) * s, at + glm::vec2(-0.12f, 0.33f) * s}),
        cap);
}

void DrawBrother(SpriteDrawing& d) {
  // The larger figure is added first, so the smaller one stands in front where they overlap.
  DrawFigure(d, {0.13f, -0.02f}, 1.0f, Hex(0x3D7BFF), Hex(0xFF4B4B));
  DrawFigure(d, {-0.2f, -0.08f}, 0.78f, Hex(0xFF8A2B), Hex(0xFFD23F));
  // The pair of angled shots.
  d.Add(Shape2D::Capsule({-0.3f, 0.3f}, {-0.38f, 0.42f}, 0.035f), Hex(0xFFE066));
  d.Add(Shape2D::Capsule({0.3f, 0.3f}, {0.38f, 0.42f}, 0.035f), Hex(0xFFE066));
}

// Both outlines go down before the glove and cuff are filled, so no dark line is left between the
// two. As in DrawFigure, the border thickness does not follow `s`.
void DrawFist(SpriteDrawing& d, float s = 1.0f) {
  const Color outline = Hex(0x5A0E0E), glove = Hex(0xF04848), shine = Hex(0xFF9A9A), cuff = Hex(0xF5F0E8);
  d.Add(Shape2D::RoundedRect(glm::vec2(0.56f, 0.5f) * s + 0.06f, 0.2f * s, glm::vec2(0.0f, 0.06f) * s), outline);
  d.Add(Shape2D::RoundedRect(glm::vec2(0.32f, 0.18f) * s + 0.06f, 0.05f * s, glm::vec2(0.0f, -0.28f) * s), outline);
  d.Add(Shape2D::RoundedRect(glm::vec2(0.56f, 0.5f) * s, 0.2f * s, glm::vec2(0.0f, 0.06f) * s), glove);
  d.Add(Shape2D::Capsule(glm::vec2(-0.3f, 0.02f) * s, glm::vec2(-0.18f, 0.16f) * s, 0.09f * s), glove);
  d.Add(Shape2D::Line(glm::vec2(-0.12f, 0.3f) * s, glm::vec2(-0.12f, 0.16f) * s, 0.03f * s), outline);
  d.Add(Shape2D::Line(glm::vec2(0.02f, 0.31f) * s, glm::vec2(0.02f, 0.16f) * s, 0.03f * s), outline);
  d.Add(Shape2D::Line(glm::vec2(0.15f, 0.3f) * s, glm::vec2(0.15f, 0.16f) * s, 0.03f * s), outline);
  d.Add(Shape2D::Circle(0.06f * s, glm::vec2(0.16f, 0.2f) * s), shine);
  // The cuff's top edge, -0.28 + 0.09 = -0.19, meets the glove's bottom edge, 0.06 - 0.25 = -0.19.
  d.Add(Shape2D::RoundedRect(glm::vec2(0.32f, 0.18f) * s, 0.05f * s, glm::vec2(0.0f, -0.28f) * s), cuff);
}

void DrawClock(SpriteDrawing& d) {
  const Color rim = Hex(0x2C1F6B), face = Hex(0xF4F1FF), hand = Hex(0x3A2B8C);
  d.Add(Shape2D::Circle(0.4f), rim);
  d.Add(Shape2D::Circle(0.33f), face);
  for (int i = 0; i < 12; ++i) {
    const float a = kTau * static_cast<float>(i) / 12.0f;
    // Sine for x and cosine for y start at the top and go clockwise: i = 3 gives (1, 0), the three
    // o'clock mark.
    const glm::vec2 dir(std::sin(a), std::cos(a));
    // Marks 0, 3, 6 and 9 are longer and thicker than the other eight.
    d.Add(Shape2D::Line(dir * 0.25f, dir * (i % 3 == 0 ? 0.31f : 0.29f), i % 3 == 0 ? 0.04f : 0.02f), hand);
  }
  d.Add(Shape2D::Line({0.0f, 0.0f}, {0.0f, 0.22f}, 0.045f), hand);
  d.Add(Shape2D::Line({0.0f, 0.0f}, {0.15f, -0.08f}, 0.045f), hand);
  d.Add(Shape2D::Circle(0.045f), Hex(0x8A6CFF));
  // The bell knobs on top.
  d.Add(Shape2D::Circle(0.07f, {-0.24f, 0.34f}), rim);
  d.Add(Shape2D::Circle(0.07f, {0.24f, 0.34f}), rim);
}

void DrawShieldCrest(SpriteDrawing& d) {
  // Returns the crest's outline scaled about the origin, so the rim, the body and the inner layers
  // stay concentric with a single set of points.
  auto crest = [](float g) {
    return std::vector<glm::vec2>{{-0.32f * g, 0.3f * g},   {0.0f, 0.4f * g},        {0.32f * g, 0.3f * g},
                                  {0.3f * g, -0.02f * g},   {0.16f * g, -0.26f * g}, {0.0f, -0.4f * g},
                                  {-0.16f * g, -0.26f * g}, {-0.3f * g, -0.02f * g}};
  };
  d.Add(Shape2D::Polygon(crest(1.15f)), Hex(0x0E4A2A));
  d.Add(Shape2D::Polygon(crest(1.0f)), Hex(0x34C77B));
  // A darker right half, built from the points of the full-size crest with x of zero or more.
  // Change it together with the lambda, or the halves no longer line up.
  d.Add(Shape2D::Polygon({{0.0f, 0.4f}, {0.32f, 0.3f}, {0.3f, -0.02f}, {0.16f, -0.26f}, {0.0f, -0.4f}}), Hex(0x23A363));
  d.Add(Shape2D::Polygon(crest(0.55f)), Hex(0xBDF5D6));
  d.Add(Shape2D::Polygon(crest(0.4f)), Hex(0x34C77B));
}

// Adds one ShapeRenderer for each shape. `order` is passed by reference and goes up with every
// shape, so later calls land on top of earlier ones. When `all` is given, the renderers are also
// collected there for a Blink to use.
void AddRenderers(GameObject& go, const std::vector<Shape2D>& shapes, const Color& color, int& order,
                  std::vector<engine::Ref<engine::Renderer>>* all = nullptr) {
  for (const Shape2D& s : shapes) {
    auto* r = go.AddComponent<ShapeRenderer>(s, color);
    r->sortingOrder = order++;
    if (all) all->emplace_back(r);
  }
}

/// The pickup's body and face, all on its root (a stored template copies flat).
GameObject* PickupBody(Type type, const PowerUpSettings& settings) {
  GameObject* root = engine::Engine::Current().CreateAsset(std::string("PowerUp") + KindName(type));
  root->SetLayer(Layers::PowerUp());
  std::vector<engine::Ref<engine::Renderer>> renderers;
  int order = 0;
  const Color kind = KindColor(type);
  // Four discs shrink from 0.66 to 0.45, each leaving a band of the one beneath in view. The
  // strong kind colour shows as a ring between 0.45 and 0.52.
  AddRenderers(*root, {Shape2D::Circle(0.66f)}, kind.WithAlpha(0.22f), order, &renderers);
  AddRenderers(*root, {Shape2D::Circle(0.56f)}, Hex(0x1B1B2F, 0.55f), order, &renderers);
  AddRenderers(*root, {Shape2D::Circle(0.52f)}, kind, order, &renderers);
  AddRenderers(*root, {Shape2D::Circle(0.45f)}, Hex(0xFFFFFF), order, &renderers);
  auto* face = root->AddComponent<engine::SpriteRenderer>(engine::SpriteLibrary::Get(PowerUpTemplates::IconName(type)));
  face->sortingOrder = order++;
  // The face is not made by AddRenderers, so it has to be put in the list by hand; otherwise it
  // would be left out of the blink's renderers.
  renderers.emplace_back(face);
  AddRenderers(*root, {Shape2D::Capsule({-0.3f, 0.26f}, {-0.12f, 0.4f}, 0.05f)}, Color(1, 1, 1, 0.7f), order,
               &renderers);

  auto* body = root->AddComponent<engine::Rigidbody2D>();
  // Physics must not roll the pickup, or its icon would turn with it.
  body->SetFreezeRotation(true);
  // A slow, floaty fall, so the player sees it coming and can get under it.
  body->SetGravityScale(0.45f);
  // The collider lies just inside the coloured disc of 0.52, so the faint halo around it does not
  // touch anything.
  auto* collider = root->AddComponent<engine::CircleCollider2D>(0.5f);
  engine::PhysicsMaterial2D surface;
  surface.bounciness = 0.45f;
  surface.friction = 0.4f;
  collider->SetSharedMaterial(surface);
  auto* drop = root->AddComponent<DroppableBehaviour>();
  drop->_rigidbody = body;

  auto* blink = root->AddComponent<Blink>();
  blink->_renderers = renderers;
  // Off at the start, so a fresh pickup is steady. The life control below holds the reference
  // together with the time for blinking.
  blink->SetEnabled(false);
  auto* life = root->AddComponent<LifeControl>();
  life->life = settings.pickup.life;
  life->blinkingTime = settings.pickup.blinkingTime;
  life->blink = blink;
  return root;
}

// Adds the kind's component and fills the fields shared by the kinds. T needs `duration`, `icon`
// and `spriteName`, and Pickups stores the result as a PowerUp.
template <typename T>
T* AddKind(GameObject& root, Type type, float duration) {
  auto* p = root.AddComponent<T>();
  p->duration = duration;
  // The same sprite as on the pickup's face, so the two pictures match.
  p->icon = engine::SpriteLibrary::Get(PowerUpTemplates::IconName(type));
  p->spriteName = PowerUpTemplates::NameTerm(type);
  return p;
}

}  // namespace

namespace PowerUpTemplates {

// Registration and look-ups both build the name here, which keeps them in step.
std::string IconName(PowerUp::PowerUpType type) { return std::string("PowerUpIcon_") + KindName(type); }

std::string NameTerm(PowerUp::PowerUpType type) { return std::string("PowerUp_") + KindName(type); }

void RegisterSprites() {
  struct Icon {
    Type type;
    // A plain function pointer with one parameter. DrawFist has a second one, and its default
    // value is not part of the function's type, so the table wraps it in a lambda.
    void (*draw)(SpriteDrawing&);
  };
  const Icon icons[] = {{Type::Gems, DrawGems},
                        {Type::Brother, DrawBrother},
                        {Type::Fist, [](SpriteDrawing& d) { DrawFist(d); }},
                        {Type::TimeSlow, DrawClock},
                        {Type::Shield, DrawShieldCrest}};
  for (const Icon& icon : icons) {
    // A new drawing for each icon, because the library is given the sprite itself through a shared
    // pointer.
    SpriteDrawing d(IconName(icon.type));
    icon.draw(d);
    // Set before registering, and for the icons only; the ring and disc below keep the default.
    d.sprite->cacheAsTexture = true;
    engine::SpriteLibrary::Register(d.sprite);
  }
  SpriteDrawing ring(kTimerRing);
  // Radius 0.46 and width 0.08 put the outer edge at 0.5, level with the disc below. Both are
  // white, so that the colour set on an image can tint them: TimerIcon uses this one ring for the
  // faint track and the yellow gauge.
  for (const Shape2D& q : Ring({0.0f, 0.0f}, 0.46f, 0.08f, 48)) ring.Add(q, Color::White());
  engine::SpriteLibrary::Register(ring.sprite);
  SpriteDrawing disc(kTimerDisc);
  disc.Add(Shape2D::Circle(0.5f), Color::White());
  engine::SpriteLibrary::Register(disc.sprite);
}

// Reads the settings once and writes the values into the stored objects, so a later change to the
// settings does not reach templates already built. The enemy list is passed on as a shared
// pointer, so the fist works with the live list.
std::vector<engine::Ref<PowerUp>> Pickups(const PowerUpSettings& settings, const std::shared_ptr<EnemyList>& enemies) {
  std::vector<engine::Ref<PowerUp>> out;
  out.emplace_back(AddKind<PowerUpGems>(*PickupBody(Type::Gems, settings), Type::Gems, settings.gems.duration));

  auto* brother =
      AddKind<PowerUpBrother>(*PickupBody(Type::Brother, settings), Type::Brother, settings.brother.duration);
  // The pickup carries the template of its effect; the look itself is described in BrotherLook.
  brother->brotherLookTemplate = BrotherLook();
  out.emplace_back(brother);

  auto* fist = AddKind<PowerUpFist>(*PickupBody(Type::Fist, settings), Type::Fist, settings.fist.duration);
  fist->fistTemplate = Fist(settings, enemies);
  fist->interval = settings.fist.interval;
  out.emplace_back(fist);

  auto* slow =
      AddKind<PowerUpTimeSlow>(*PickupBody(Type::TimeSlow, settings), Type::TimeSlow, settings.timeSlow.duration);
  slow->_slowDownVfxTemplate = SlowDownMark();
  // Two tick sounds, with the interval limits and delay taken from the time-slow settings below.
  slow->_audioHandler._audioClip = {AudioClips::Get(AudioClips::kTimeSlowTick1),
                                    AudioClips::Get(AudioClips::kTimeSlowTick2)};
  slow->_audioHandler._minInterval = settings.timeSlow.minInterval;
  slow->_audioHandler._maxInterval = settings.timeSlow.maxInterval;
  slow->_audioHandler._delay = settings.timeSlow.delay;
  out.emplace_back(slow);

  auto* shield = AddKind<PowerUpShield>(*PickupBody(Type::Shield, settings), Type::Shield, settings.shield.duration);
  shield->shieldTemplate = Shield();
  shield->blinkingTime = settings.shield.blinkingTime;
  shield->rotateDuration = settings.shield.rotateDuration;
  out.emplace_back(shield);
  return out;
}

engine::Template Fist(const PowerUpSettings& settings, const std::shared_ptr<EnemyList>& enemies) {
  // The recipe captures a copy of the fist's values instead of a reference to the caller's
  // settings, which may be gone when it runs. The captured shared pointer likewise keeps the enemy
  // list alive.
  const PowerUpSettings::Fist values = settings.fist;
  return engine::Template::FromRecipe("Fist", [values, enemies](GameObject& root) {
    // The artwork sits on a child, so it can be scaled to 0.62 without scaling the root that holds
    // FistMovement.
    GameObject* model = Child(root, "Model");
    model->transform().SetLocalScale(glm::vec3(0.62f));
    int order = 0;
    // A speed trail behind the glove.
    AddRenderers(*model, {Shape2D::Polygon({{-0.2f, -0.3f}, {0.2f, -0.3f}, {0.0f, -0.95f}})}, Hex(0xFFB347, 0.45f),
                 order);
    // A shorter, narrower flame inside the first: its tip is at -0.7, the outer one's at -0.95.
    AddRenderers(*model, {Shape2D::Polygon({{-0.1f, -0.3f}, {0.1f, -0.3f}, {0.0f, -0.7f}})}, Hex(0xFFF1A8, 0.7f),
                 order);
    // Used only as a list of shapes and not registered. Each part becomes a renderer, and `order`
    // runs on from the trail, so the glove covers it.
    SpriteDrawing glove("FistGlove");
    DrawFist(glove, 1.0f);
    for (const auto& part : glove.sprite->parts) AddRenderers(*model, {part.shape}, part.color, order);
    auto* fist = root.AddComponent<FistMovement>();
    fist->speed = values.speed;
    fist->distanceThreshold = values.distanceThreshold;
    fist->_aliveEnemies = enemies;
    // FistMovement gets the child to act on as its model, separate from the root it sits on.
    fist->_model = model;
    fist->_fireAudioClip = AudioClips::Get(AudioClips::kFistFire);
    fist->_hitedAudioClip = AudioClips::Get(AudioClips::kFistHit);
  });
}

engine::Template Shield() {
  return engine::Template::FromRecipe("Shield", [](GameObject& root) {
    // Around the character's middle, drawn in front of it.
    root.transform().SetLocalPosition({0.0f, 0.72f, -0.2f});
    std::vector<engine::Ref<engine::Renderer>> renderers;
    int order = 0;
    GameObject* bubble = Child(root, "Bubble");
    // Only the bubble turns to the camera. On the root this would also turn the orbit and undo its
    // tilt.
    bubble->AddComponent<FaceCamera>();
    const Color green = KindColor(Type::Shield);
    AddRenderers(*bubble, {Shape2D::Circle(1.02f)}, green.WithAlpha(0.16f), order, &renderers);
    // Each of the ring's 40 quads becomes its own renderer, so the bubble has 1 + 40 + 1 = 42 of
    // them, with orders 0 to 41.
    AddRenderers(*bubble, Ring({0.0f, 0.0f}, 0.98f, 0.07f), Hex(0xBDF5D6, 0.75f), order, &renderers);
    AddRenderers(*bubble, {Shape2D::Capsule({-0.62f, 0.5f}, {-0.32f, 0.78f}, 0.06f)}, Color(1, 1, 1, 0.55f), order,
                 &renderers);
    // Beads on a tilted orbit: the spin carries them round the character, in front and behind.
    GameObject* orbit = Child(root, "Orbit");
    // Seen from the front, a tilt of 60 degrees flattens the orbit's radius of 1.1 to 1.1 x cos 60
    // = 0.55 in height and gives it about 0.95 of depth.
    orbit->transform().SetLocalEulerAngles({60.0f, 0.0f, 0.0f});
    for (int i = 0; i < 6; ++i) {
      // Six beads stand 60 degrees apart, each a translucent halo of 0.14 with a bright core of
      // 0.09 on top.
      const float a = kTau * static_cast<float>(i) / 6.0f;
      AddRenderers(*orbit, {Shape2D::Circle(0.14f, {std::cos(a) * 1.1f, std::sin(a) * 1.1f})}, green.WithAlpha(0.6f),
                   order, &renderers);
      AddRenderers(*orbit, {Shape2D::Circle(0.09f, {std::cos(a) * 1.1f, std::sin(a) * 1.1f})}, Hex(0xE8FFF2), order,
                   &renderers);
    }
    auto* blink = root.AddComponent<Blink>();
    // Handed over after both children have filled the list: 42 bubble renderers and 12 for the
    // beads, 54 together.
    blink->_renderers = renderers;
    blink->_blinkTime = 0.15f;
  });
}

engine::Template BrotherLook() {
  return engine::Template::FromRecipe("BrotherLook", [](GameObject& root) {
    // DrawFigure draws around a middle point, so the child is raised to bring the figure up from
    // the root's origin.
    GameObject* figure = Child(root, "Figure", {0.0f, 0.62f, 0.0f});
    figure->transform().SetLocalScale(glm::vec3(1.25f));
    SpriteDrawing d("BrotherFigure");
    // A size of 1.6 here and the child's scale of 1.25 make the body twice the basic size. The
    // border follows only the child's scale, so it stays thin.
    DrawFigure(d, {0.0f, 0.0f}, 1.6f, KindColor(Type::Brother), Hex(0xFFD23F));
    // His little blaster, held up.
    d.Add(Shape2D::RoundedRect({0.1f, 0.26f}, 0.03f, {0.3f, 0.0f}), Hex(0x2A2A3A));
    d.Add(Shape2D::Circle(0.05f, {0.3f, 0.15f}), Hex(0xFFE066));
    int order = 0;
    for (const auto& part : d.sprite->parts) AddRenderers(*figure, {part.shape}, part.color, order);
    // A soft glow under his feet says he is a power-up, not an enemy.
    GameObject* glow = Child(root, "Glow", {0.0f, 0.05f, 0.01f});
    AddRenderers(*glow, {Shape2D::RoundedRect({0.8f, 0.14f}, 0.07f)}, KindColor(Type::Brother).WithAlpha(0.45f), order);
  });
}

engine::Template SlowDownMark() {
  return engine::Template::FromRecipe("SlowDownMark", [](GameObject& root) {
    // At the centre of an enemy of radius 0.5 (its origin is at its foot), in front of it.
    root.transform().SetLocalPosition({0.0f, 0.5f, -0.3f});
    int order = 0;
    const Color violet = KindColor(Type::TimeSlow);
    AddRenderers(root, {Shape2D::Circle(0.64f)}, violet.WithAlpha(0.18f), order);
    // The band runs from 0.595 to 0.645, outside the enemy's radius of 0.5, so the enemy does not
    // hide it.
    AddRenderers(root, Ring({0.0f, 0.0f}, 0.62f, 0.05f), Hex(0xD8CCFF, 0.8f), order);
    for (int i = 0; i < 12; ++i) {
      const float a = kTau * static_cast<float>(i) / 12.0f;
      const glm::vec2 dir(std::sin(a), std::cos(a));
      // The marks are laid out clockwise from the top as in DrawClock. They start at the enemy's
      // edge, 0.5, and every third one reaches 0.6 instead of 0.56.
      AddRenderers(root, {Shape2D::Line(dir * 0.5f, dir * (i % 3 == 0 ? 0.6f : 0.56f), 0.04f)}, Hex(0xF4F1FF, 0.9f),
                   order);
    }
  });
}

engine::Template UseBurst() {
  return engine::Template::FromRecipe("PowerUpBurst", [](GameObject& root) {
    auto* ps = root.AddComponent<engine::ParticleSystem>();
    ps->main.duration = 0.1f;
    // No looping and no steady emission: the single burst at time 0 is all that comes out, and its
    // last particle is gone after 0.6 seconds.
    ps->main.loop = false;
    ps->main.playOnAwake = true;
    ps->main.startLifetimeMin = 0.35f;
    ps->main.startLifetimeMax = 0.6f;
    ps->main.startSpeedMin = 2.5f;
    ps->main.startSpeedMax = 5.0f;
    ps->main.startSizeMin = 0.12f;
    ps->main.startSizeMax = 0.26f;
    ps->main.startColor = Hex(0xFFF1A8);
    // Equal to the size of the burst below; raise both together, or the limit cuts the burst
    // short.
    ps->main.maxParticles = 24;
    // Particles stay where they were thrown even if the emitter moves.
    ps->main.simulationSpace = engine::ParticleSystem::SimulationSpace::World;
    ps->emission.rateOverTime = 0.0f;
    ps->emission.bursts = {engine::ParticleSystem::Burst{0.0f, 24}};
    ps->shape.angle = 360.0f;
    ps->shape.radius = 0.2f;
    // Particles fade to clear white while shrinking to a fifth: one of size 0.26 ends at 0.052.
    ps->overLifetime.endColor = Color(1.0f, 1.0f, 1.0f, 0.0f);
    ps->overLifetime.endSizeFactor = 0.2f;
  });
}

engine::Template TimerIcon(NameSide side, float x) {
  const float toName = side == NameSide::Left ? -1.0f : 1.0f;
  return engine::Template::FromRecipe("PowerUpTimer", [toName, x](GameObject& root) {
    auto* rect = root.AddComponent<engine::RectTransform>();
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetSizeDelta({kTimerIconSize, kTimerIconSize});
    rect->SetAnchoredPosition({x, 0.0f});
    auto part = [&root](const char* name, glm::vec2 size) {
      GameObject* go = Child(root, name);
      auto* r = go->AddComponent<engine::RectTransform>();
      r->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
      r->SetSizeDelta(size);
      return go;
    };
    auto* back = part("Back", {kTimerIconSize, kTimerIconSize})->AddComponent<engine::Image>();
    back->SetSprite(kTimerDisc);
    back->SetColor(Hex(0x141428, 0.72f));
    auto* track = part("Track", {kTimerIconSize, kTimerIconSize})->AddComponent<engine::Image>();
    track->SetSprite(kTimerRing);
    track->SetColor(Color(1, 1, 1, 0.18f));
    auto* gauge = part("Gauge", {kTimerIconSize, kTimerIconSize})->AddComponent<engine::Image>();
    gauge->SetSprite(kTimerRing);
    gauge->SetColor(Hex(0xFFE066));
    gauge->SetType(engine::Image::Type::Filled);
    gauge->SetFillMethod(engine::Image::FillMethod::Radial360);
    gauge->SetFillOrigin(static_cast<int>(engine::Image::Origin360::Top));
    gauge->SetFillClockwise(false);
    auto* icon = part("Icon", {100.0f, 100.0f})->AddComponent<engine::Image>();
    GameObject* nameObject = part("SpriteName", {200.0f, 60.0f});
    nameObject->GetComponent<engine::RectTransform>()->SetAnchoredPosition({172.0f * toName, 0.0f});
    auto* picture = nameObject->AddComponent<engine::Image>();
    GameObject* textObject = part("Name", {260.0f, 60.0f});
    textObject->GetComponent<engine::RectTransform>()->SetAnchoredPosition({206.0f * toName, 0.0f});
    auto* label = textObject->AddComponent<engine::Text>();
    label->SetFontSize(40);
    label->SetFontStyle(engine::FontStyle::Bold);
    label->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    label->SetAlignment(toName < 0.0f ? engine::TextAnchor::MiddleRight : engine::TextAnchor::MiddleLeft);
    label->SetColor(Color::White());
    // Bold with a thick dark edge, as the display's score: it reads over bright enemies, their
    // numbers and light themes alike.
    label->SetOutline(Hex(0x101430, 0.9f), 6.0f);
    auto* view = root.AddComponent<PowerUpIcon>();
    view->icon = icon;
    view->slider = gauge;
    view->spriteName = picture;
    view->nameText = label;
  });
}

}  // namespace PowerUpTemplates
