/*
 * Builds the characters and their bullets in code from flat vector shapes, as recipes handed to
 * engine templates. An index picks a row of colours and a hat from one table; the character recipe
 * and both bullet variants read that same row, so their colours belong together. While a character
 * is built, its body and gun parts collect in one shared list, which then feeds the pose and blink
 * components. RegisterAll files the numbered templates with ResourceLoader under names such as
 * character_3.
 */
#include "Scenes/CharacterTemplates.h"

#include <cmath>
#include <vector>

#include "Bullet/Bullet.h"
#include "Player/CharacterCollider.h"
#include "Scenes/CharacterPose.h"
#include "Shared/Blink.h"
#include "Shared/Layers.h"
#include "Shared/TemplateParts.h"
#include "Tools/ResourceLoader.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/Shapes.h"

using engine::Color;
using engine::GameObject;
using engine::Shape2D;
using engine::ShapeRenderer;

namespace {

// Must match the number of rows in LookOf. At 15 without a new row, character_15 would come out
// with the first row's look, since the lookup wraps.
constexpr int kCharacterCount = 14;

// Picks the head shapes in BuildHat; Heavy also widens the torso and the gun in BuildCharacter.
enum class Hat { Cap, Headband, Helmet, Visor, Heavy, DogEars, Crown, Hood };

struct Look {
  Hat hat;
  Color body;
  Color accent;  // hat, belt, bullet glow
  Color skin;
};

using TemplateParts::Darker;
using TemplateParts::Ellipse;
using TemplateParts::Hex;

// Maps a 1-based index to its row. Values below 1 count as 1, and values past the table wrap: 14
// gives row 13, the last, while 15 gives (15 - 1) % 14 = 0, the first again. Row order therefore
// fixes which number a character has. The table is static, so it is built once, on the first call,
// and the caller gets a copy of the row.
Look LookOf(int index) {
  static const std::vector<Look> looks = {
      {Hat::Cap, Hex(0x3D7BFF), Hex(0xFF4B4B), Hex(0xFFD9B3)},       // rookie
      {Hat::Headband, Hex(0x2DBE6C), Hex(0xFFCC33), Hex(0xF1C29A)},  // scout
      {Hat::Helmet, Hex(0x7A8B3A), Hex(0x4E5A22), Hex(0xE8B98E)},    // gunner
      {Hat::Visor, Hex(0xFF8A2B), Hex(0x33D6FF), Hex(0xFFD9B3)},     // rapid
      {Hat::Heavy, Hex(0x6B5B95), Hex(0x3B3355), Hex(0xD9A27A)},     // heavy
      {Hat::Helmet, Hex(0xF2B632), Hex(0x8A5A12), Hex(0xF1C29A)},    // miner
      {Hat::Hood, Hex(0x2F6B3F), Hex(0x1C4027), Hex(0xE8B98E)},      // hunter
      {Hat::DogEars, Hex(0xF4EDE4), Hex(0x9B6A3C), Hex(0xC98F5A)},   // space dog
      {Hat::Cap, Hex(0x1F7A7A), Hex(0x2E2E2E), Hex(0xD9A27A)},       // veteran
      {Hat::Heavy, Hex(0xD23C3C), Hex(0x5E1414), Hex(0xFFD9B3)},     // boss breaker
      {Hat::Headband, Hex(0xFF6FB5), Hex(0x7B2CBF), Hex(0xFFE0C2)},  // lucky
      {Hat::Hood, Hex(0x26213A), Hex(0x8F5BFF), Hex(0xB8A6D9)},      // shadow
      {Hat::Crown, Hex(0x7EC8F2), Hex(0xFFD23F), Hex(0xFFE0C2)},     // little prince
      {Hat::Visor, Hex(0xE0B43A), Hex(0xFFF1A8), Hex(0xF1C29A)},     // legend
  };
  if (index < 1) index = 1;
  return looks[static_cast<size_t>(index - 1) % looks.size()];
}

using TemplateParts::Child;

/// Rounded shapes as ready-made outlines: drawn as plain polygons, they cost no trigonometry per
/// frame, which matters for a stream of bullets.
Shape2D Outline(const Shape2D& shape) {
  switch (shape.kind) {
    case Shape2D::Kind::RoundedRect:
      return Shape2D::Polygon(engine::shapes::RoundedRect(shape.center, shape.size, shape.radius, 4));
    case Shape2D::Kind::Capsule:
      return Shape2D::Polygon(engine::shapes::Capsule(shape.a, shape.b, shape.radius, 6));
    default:
      return shape;
  }
}

// Adds shapes to one object and stacks them in call order: each Add takes the next sortingOrder,
// so a later part covers an earlier one and reordering the calls changes the picture. The renderer
// also joins the list behind all, which has to outlive the builder and may be shared by several.
struct Builder {
  GameObject* target;
  std::vector<engine::Ref<ShapeRenderer>>* all;
  int order = 0;
  ShapeRenderer* Add(const Shape2D& shape, const Color& color) {
    auto* r = target->AddComponent<ShapeRenderer>(Outline(shape), color);
    r->sortingOrder = order++;
    all->push_back(r);
    return r;
  }
};

// Draws over the head, a circle of radius 0.27 at (0, 1.04), so moving or resizing the head means
// adjusting the hats too. Call it after the head and eye are added, because the hat gets its place
// on top from the builder's running order.
void BuildHat(Builder& b, const Look& look) {
  switch (look.hat) {
    case Hat::Cap:
      b.Add(Shape2D::Polygon({{-0.27f, 1.1f}, {0.27f, 1.1f}, {0.22f, 1.3f}, {0.0f, 1.36f}, {-0.22f, 1.3f}}),
            look.accent);
      b.Add(Shape2D::RoundedRect({0.26f, 0.07f}, 0.03f, {0.3f, 1.12f}), Darker(look.accent));
      break;
    case Hat::Headband:
      b.Add(Shape2D::RoundedRect({0.54f, 0.09f}, 0.04f, {0.0f, 1.16f}), look.accent);
      // The loose end points to -x, behind the head, as the character faces +x.
      b.Add(Shape2D::Polygon({{-0.26f, 1.16f}, {-0.44f, 1.24f}, {-0.4f, 1.08f}}), look.accent);
      break;
    case Hat::Helmet:
      b.Add(Shape2D::Polygon({{-0.3f, 1.06f},
                              {0.3f, 1.06f},
                              {0.27f, 1.2f},
                              {0.15f, 1.32f},
                              {0.0f, 1.35f},
                              {-0.15f, 1.32f},
                              {-0.27f, 1.2f}}),
            look.accent);
      b.Add(Shape2D::RoundedRect({0.66f, 0.06f}, 0.03f, {0.0f, 1.06f}), Darker(look.accent));
      break;
    case Hat::Visor:
      b.Add(Shape2D::RoundedRect({0.34f, 0.11f}, 0.05f, {0.12f, 1.09f}), look.accent);
      b.Add(Shape2D::Circle(0.03f, {0.22f, 1.11f}), Color(1, 1, 1, 0.8f));
      break;
    case Hat::Heavy:
      b.Add(Shape2D::RoundedRect({0.6f, 0.16f}, 0.07f, {0.0f, 1.24f}), look.accent);
      break;
    case Hat::DogEars:
      b.Add(Shape2D::Polygon({{-0.22f, 1.2f}, {-0.12f, 1.26f}, {-0.3f, 1.46f}}), look.accent);
      b.Add(Shape2D::Polygon({{0.1f, 1.26f}, {0.2f, 1.2f}, {0.26f, 1.46f}}), look.accent);
      b.Add(Shape2D::Circle(0.06f, {0.25f, 1.0f}), Hex(0x2E2E2E));  // nose
      break;
    case Hat::Crown:
      b.Add(Shape2D::Polygon({{-0.2f, 1.24f},
                              {0.2f, 1.24f},
                              {0.24f, 1.46f},
                              {0.12f, 1.34f},
                              {0.0f, 1.5f},
                              {-0.12f, 1.34f},
                              {-0.24f, 1.46f}}),
            look.accent);
      break;
    case Hat::Hood:
      // The front edge is cut back to x = 0.1 to 0.18 while the head reaches 0.27, so the face
      // shows on the side it looks to.
      b.Add(Shape2D::Polygon({{-0.33f, 0.9f},
                              {-0.3f, 1.22f},
                              {-0.12f, 1.38f},
                              {0.12f, 1.38f},
                              {0.28f, 1.22f},
                              {0.18f, 1.18f},
                              {0.1f, 1.0f}}),
            look.accent);
      break;
  }
}

/// The character, facing right (+x), feet at the origin, about 1.4 units tall.
void BuildCharacter(GameObject& root, int index) {
  const Look look = LookOf(index);
  const bool heavy = look.hat == Hat::Heavy;
  root.SetLayer(Layers::Player());
  // The sizes below are in unscaled units. The fire point at y 1.36, for example, ends up 1.36 *
  // 1.15 = 1.564 above the feet.
  root.transform().SetLocalScale(glm::vec3(1.15f));

  auto* body = root.AddComponent<engine::Rigidbody2D>();
  // A trigger collider gets no support from the floor, so with gravity on the character would fall
  // through it.
  body->SetGravityScale(0.0f);
  body->SetFreezeRotation(true);
  auto* box = root.AddComponent<engine::BoxCollider2D>();
  box->SetSize({0.5f, 1.1f});
  // The box spans y 0.07 to 1.17 (0.62 plus or minus 0.55); the top of the head, at 1.31, sticks
  // out of it.
  box->SetOffset({0.0f, 0.62f});
  box->SetIsTrigger(true);

  std::vector<engine::Ref<ShapeRenderer>> shapes;
  // Hangs on the root and stays out of the shapes list, so it neither bobs nor tilts with Body,
  // and neither greys out nor blinks.
  GameObject* shadow = Child(root, "Shadow", {0.0f, 0.0f, 0.05f});
  shadow->AddComponent<ShapeRenderer>(Shape2D::Polygon(Ellipse({0.0f, 0.0f}, {0.42f, 0.08f})), Color(0, 0, 0, 0.22f));

  GameObject* visual = Child(root, "Body");
  Builder b{visual, &shapes};
  const Color dark = Darker(look.body, 0.45f);
  b.Add(Shape2D::Capsule({-0.13f, 0.06f}, {-0.13f, 0.3f}, 0.08f), dark);
  b.Add(Shape2D::Capsule({0.13f, 0.06f}, {0.13f, 0.3f}, 0.08f), dark);
  b.Add(Shape2D::RoundedRect({heavy ? 0.74f : 0.62f, 0.56f}, 0.18f, {0.0f, 0.56f}), look.body);
  b.Add(Shape2D::RoundedRect({heavy ? 0.74f : 0.62f, 0.07f}, 0.03f, {0.0f, 0.38f}), Darker(look.accent, 0.8f));
  b.Add(Shape2D::Circle(0.27f, {0.0f, 1.04f}), look.skin);
  b.Add(Shape2D::Circle(0.05f, {0.12f, 1.07f}), Hex(0x222222));
  b.Add(Shape2D::Circle(0.018f, {0.135f, 1.085f}), Color::White());
  BuildHat(b, look);

  // The gun points up, held in front of the body; it recoils on each shot.
  GameObject* gun = Child(*visual, "Gun", {0.3f, 0.68f, -0.01f});
  // Starting at 20 keeps the gun above the body whatever the hat: seven body parts take orders 0
  // to 6, and the hat with the most pieces, DogEars, goes up to 9.
  Builder g{gun, &shapes, 20};
  const float gunWidth = heavy ? 0.24f : 0.15f;
  g.Add(Shape2D::RoundedRect({gunWidth, 0.62f}, 0.05f, {0.0f, 0.3f}), Hex(0x3A3F4B));
  g.Add(Shape2D::RoundedRect({gunWidth + 0.05f, 0.08f}, 0.03f, {0.0f, 0.6f}), Hex(0x1E2128));
  g.Add(Shape2D::RoundedRect({gunWidth * 0.5f, 0.2f}, 0.03f, {0.0f, 0.14f}), look.accent);
  g.Add(Shape2D::Circle(0.08f, {-0.02f, 0.02f}), look.skin);

  // Sits just above the muzzle, whose top is at 0.68 + 0.6 + 0.04 = 1.32. As a child of the root
  // and not of the gun, it keeps still through bob and recoil.
  GameObject* firePoint = Child(root, "FirePoint", {0.3f, 1.36f, -0.02f});
  auto* flash = firePoint->AddComponent<engine::ParticleSystem>();
  flash->main.duration = 1.0f / 3.0f;
  flash->main.loop = true;
  flash->main.playOnAwake = false;
  flash->main.startLifetimeMin = 0.06f;
  flash->main.startLifetimeMax = 0.12f;
  flash->main.startSpeedMin = 2.0f;
  flash->main.startSpeedMax = 4.0f;
  flash->main.startSizeMin = 0.12f;
  flash->main.startSizeMax = 0.24f;
  flash->main.startColor = Color(1.0f, 0.93f, 0.55f, 0.95f);
  flash->main.maxParticles = 40;
  flash->emission.rateOverTime = 30.0f;
  // Five at once on top of the steady rate: a cycle of a third of a second gives about 30 / 3 + 5
  // = 15 particles, well under the cap of 40.
  flash->emission.bursts = {{0.0f, 5}};
  flash->shape.angle = 50.0f;
  flash->shape.radius = 0.04f;
  flash->overLifetime.endColor = Color(1.0f, 0.45f, 0.1f, 0.0f);
  flash->overLifetime.endSizeFactor = 0.3f;

  auto* animator = root.AddComponent<engine::Animator>();
  // CharacterPose compares these pose names as plain text, so a pose renamed here must be renamed
  // there too, or its look silently stops.
  animator->AddBoolPose("Dead", "Dead");
  animator->AddTriggerPose("Fire", "Fire", 0.06f);
  animator->AddBoolPose("Wait", "Wait");

  auto* collider = root.AddComponent<CharacterCollider>();
  collider->firePoint = firePoint;
  collider->_collider = box;
  collider->_flash = flash;

  auto* pose = root.AddComponent<CharacterPose>();
  pose->animator = animator;
  pose->body = visual;
  pose->gun = gun;
  // This copies the list, so it has to come after the last Add; a part added later would keep its
  // colour on death.
  pose->shapes = shapes;

  auto* blink = root.AddComponent<Blink>();
  // Blink holds refs to the base Renderer type, so the list is converted one by one instead of
  // assigned.
  for (auto& s : shapes) blink->_renderers.push_back(engine::Ref<engine::Renderer>(s.Get()));
}

/// A short rounded streak with a soft glow, flying up.
void BuildBullet(GameObject& root, const Color& core, const Color& glow) {
  // A negative result means the layer name is unknown; the bullet then goes on layer 0 instead of
  // getting an invalid index.
  const int layer = engine::LayerMask::NameToLayer(CharacterTemplates::kBulletLayer);
  root.SetLayer(layer >= 0 ? layer : 0);
  auto* body = root.AddComponent<engine::Rigidbody2D>();
  body->SetGravityScale(0.0f);
  body->SetFreezeRotation(true);
  // The hit circle covers y -0.12 to 0.12, while the halo runs from -0.36 to 0.26, so the ends of
  // the glow reach beyond it.
  auto* circle = root.AddComponent<engine::CircleCollider2D>(0.12f);
  circle->SetIsTrigger(true);
  root.AddComponent<Bullet>();
  auto* halo = root.AddComponent<ShapeRenderer>(Outline(Shape2D::Capsule({0.0f, -0.24f}, {0.0f, 0.14f}, 0.12f)), glow);
  // Orders 30 and 31 lie above the character's own parts, which end at 23 with the gun, and put
  // the core over its halo.
  halo->sortingOrder = 30;
  auto* streak =
      root.AddComponent<ShapeRenderer>(Outline(Shape2D::Capsule({0.0f, -0.16f}, {0.0f, 0.13f}, 0.065f)), core);
  streak->sortingOrder = 31;
}

}  // namespace

namespace CharacterTemplates {

engine::Template Character(int index) {
  // The index is captured by value, so the recipe stays valid after this call has returned.
  return engine::Template::FromRecipe("character_" + std::to_string(index),
                                      [index](GameObject& root) { BuildCharacter(root, index); });
}

// The core depends only on light or dark, the glow on the character's accent. The name uses the
// raw index while the look wraps: 15 with light gives bullet_light_15 in the first character's
// colours.
engine::Template BulletFor(int index, bool light) {
  const Look look = LookOf(index);
  const Color core = light ? Hex(0xFFF8D6) : Hex(0x242038);
  const Color glow = light ? look.accent.WithAlpha(0.45f) : Darker(look.accent, 0.7f).WithAlpha(0.4f);
  const std::string name = std::string(light ? "bullet_light_" : "bullet_dark_") + std::to_string(index);
  return engine::Template::FromRecipe(name, [core, glow](GameObject& root) { BuildBullet(root, core, glow); });
}

// The same build as character 1 under a name of its own, so it does not rely on RegisterAll having
// run.
engine::Template FallbackCharacter() {
  return engine::Template::FromRecipe("character_fallback", [](GameObject& root) { BuildCharacter(root, 1); });
}

// The colours are fixed here instead of read from the table, so no index is needed.
engine::Template FallbackBullet() {
  return engine::Template::FromRecipe(
      "bullet_fallback", [](GameObject& root) { BuildBullet(root, Hex(0xFFFFFF), Color(1.0f, 0.3f, 0.8f, 0.5f)); });
}

// Registers three templates per character, 14 * 3 = 42 in all, counting from 1 as LookOf expects.
// The keys repeat the names that Character and BulletFor give their recipes, so change both
// together.
void RegisterAll() {
  for (int i = 1; i <= kCharacterCount; ++i) {
    ResourceLoader::RegisterTemplate("character_" + std::to_string(i), Character(i));
    ResourceLoader::RegisterTemplate("bullet_light_" + std::to_string(i), BulletFor(i, true));
    ResourceLoader::RegisterTemplate("bullet_dark_" + std::to_string(i), BulletFor(i, false));
  }
}

}  // namespace CharacterTemplates
