/*
 * Builds six pet templates, the effects and projectiles they use and the puff for a pet's end, all
 * from flat shapes and particles. RegisterAll copies each pet's tuning into a recipe that calls
 * its build function. That function runs PetBase for the painted body, the hover, the wake-up
 * sparkles and the blinker, then fills in the fields of one ability component. Arrows, sticks and
 * other effects are handed to the ability as templates of their own. Shapes on the body are sorted
 * by a running count, so the order of the paint calls decides what covers what.
 */
#include "Scenes/PetTemplates.h"

#include <string>
#include <vector>

#include "Pet/Ability/Arrow.h"
#include "Pet/Ability/ArrowShooting.h"
#include "Pet/Ability/BlackHole.h"
#include "Pet/Ability/FireGun.h"
#include "Pet/Ability/ShootingAddition.h"
#include "Pet/Ability/Snowstorm.h"
#include "Pet/Ability/Stick.h"
#include "Pet/Ability/StickPusher.h"
#include "Scenes/BlackHoleLook.h"
#include "Scenes/CharacterTemplates.h"
#include "Scenes/PetHover.h"
#include "Shared/Blink.h"
#include "Shared/Layers.h"
#include "Shared/TemplateParts.h"
#include "Tools/ResourceLoader.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShapeRenderer.h"

using engine::Color;
using engine::GameObject;
using engine::ParticleSystem;
using engine::Shape2D;
using engine::ShapeRenderer;
using TemplateParts::Child;
using TemplateParts::Darker;
using TemplateParts::Ellipse;
using TemplateParts::Hex;

namespace {

// Selects the colours and the tail, ear and face shapes. It is tied to an ability only in the
// build functions, and to a pet number only in RegisterAll.
enum class Kind { Squirrel, Monkey, Goat, Fox, Raccoon, Owl };

// The colours serve several parts: belly also fills muzzles, the monkey's inner ear and the fox's
// tail tip, and dark fills the raccoon's mask and rings, the goat's beard and the fox's ear tips.
struct Look {
  Kind kind;
  Color fur;
  Color belly;
  Color dark;
};

Look LookOf(Kind kind) {
  switch (kind) {
    case Kind::Squirrel:
      return {kind, Hex(0xD0782F), Hex(0xF8DDB0), Hex(0x5A2E12)};
    case Kind::Monkey:
      return {kind, Hex(0x8E5B2E), Hex(0xF2CB94), Hex(0x3B2412)};
    case Kind::Goat:
      return {kind, Hex(0xEEEAE2), Hex(0xFFFFFF), Hex(0x6E655C)};
    case Kind::Fox:
      return {kind, Hex(0xF27A22), Hex(0xFFF3E6), Hex(0x3A1F10)};
    case Kind::Raccoon:
      return {kind, Hex(0x8D919C), Hex(0xDCDEE4), Hex(0x2C2D35)};
    case Kind::Owl:
      return {kind, Hex(0x7B5CB8), Hex(0xEBDDBE), Hex(0x2E2146)};
  }
  // Reached only by a value outside the enum; it gives the squirrel's colours so that every path
  // returns a look.
  return {kind, Hex(0xD0782F), Hex(0xF8DDB0), Hex(0x5A2E12)};
}

/// Adds shapes to one object in drawing order.
struct Painter {
  // Both pointers are borrowed: the object and the list must outlive the painter, which PaintPet
  // ensures by keeping it as a local.
  GameObject* target;
  std::vector<engine::Ref<engine::Renderer>>* all;
  // The painter goes by reference from one paint function to the next, so the count runs on
  // through tail, body, ears, head and face. Passing it by value would give later parts numbers
  // already used.
  int order;
  ShapeRenderer* Add(const Shape2D& shape, const Color& color) {
    auto* r = target->AddComponent<ShapeRenderer>(shape, color);
    r->sortingOrder = order++;
    all->push_back(r);
    return r;
  }
  void Oval(glm::vec2 c, glm::vec2 radii, const Color& color) { Add(Shape2D::Polygon(Ellipse(c, radii, 18)), color); }
};

// Painted before the body, which hides the near end of the tail: the fox's brush starts at x
// -0.22, while the body reaches out to -0.25.
void PaintTail(Painter& p, const Look& l) {
  switch (l.kind) {
    case Kind::Squirrel:  // a big bushy tail curling up behind
      p.Add(Shape2D::Capsule({-0.3f, -0.1f}, {-0.42f, 0.28f}, 0.17f), l.fur);
      p.Add(Shape2D::Circle(0.19f, {-0.34f, 0.42f}), l.fur);
      p.Add(Shape2D::Capsule({-0.33f, 0.0f}, {-0.4f, 0.3f}, 0.07f), l.belly.WithAlpha(0.55f));
      break;
    case Kind::Monkey:  // a thin curly tail
      p.Add(Shape2D::Capsule({-0.22f, -0.12f}, {-0.42f, -0.02f}, 0.035f), l.fur);
      p.Add(Shape2D::Capsule({-0.42f, -0.02f}, {-0.46f, 0.16f}, 0.035f), l.fur);
      p.Add(Shape2D::Capsule({-0.46f, 0.16f}, {-0.36f, 0.22f}, 0.035f), l.fur);
      break;
    case Kind::Goat:
      p.Add(Shape2D::Polygon({{-0.24f, 0.02f}, {-0.36f, 0.12f}, {-0.3f, -0.02f}}), l.fur);
      break;
    case Kind::Fox:  // a long brush with a white tip
      p.Add(Shape2D::Capsule({-0.22f, -0.12f}, {-0.48f, 0.1f}, 0.12f), l.fur);
      p.Add(Shape2D::Circle(0.1f, {-0.52f, 0.14f}), l.belly);
      break;
    case Kind::Raccoon:  // ringed
      p.Add(Shape2D::Capsule({-0.22f, -0.1f}, {-0.48f, 0.16f}, 0.11f), l.fur);
      // The tail runs up and to the left, and this short capsule up and to the right, so it lies
      // across the tail as a band. Its radius of 0.1 stays just inside the tail's 0.11.
      p.Add(Shape2D::Capsule({-0.32f, -0.06f}, {-0.26f, 0.0f}, 0.1f), l.dark);
      p.Add(Shape2D::Capsule({-0.43f, 0.05f}, {-0.38f, 0.11f}, 0.1f), l.dark);
      p.Add(Shape2D::Circle(0.1f, {-0.5f, 0.18f}), l.dark);
      break;
    case Kind::Owl:  // wings instead of a tail
      // Spans x from -0.31 to -0.09, so at mid height only about 0.06 shows behind the body, which
      // is painted over the rest.
      p.Oval({-0.2f, -0.04f}, {0.11f, 0.2f}, Darker(l.fur, 0.8f));
      break;
  }
}

// Painted after the body but before the head, a circle of radius 0.2 around (0.14, 0.26). The
// ears' lower points lie inside that circle, so the head covers where they join.
void PaintEars(Painter& p, const Look& l) {
  switch (l.kind) {
    case Kind::Squirrel:
      p.Add(Shape2D::Polygon({{0.02f, 0.36f}, {0.1f, 0.4f}, {0.03f, 0.52f}}), l.fur);
      p.Add(Shape2D::Polygon({{0.14f, 0.41f}, {0.22f, 0.38f}, {0.2f, 0.52f}}), l.fur);
      break;
    case Kind::Monkey:
      p.Add(Shape2D::Circle(0.08f, {-0.04f, 0.27f}), l.fur);
      p.Add(Shape2D::Circle(0.045f, {-0.04f, 0.27f}), l.belly);
      break;
    case Kind::Goat:  // curved horns and a floppy ear
      p.Add(Shape2D::Capsule({0.04f, 0.4f}, {-0.06f, 0.52f}, 0.035f), Hex(0xB89A6A));
      p.Add(Shape2D::Capsule({-0.06f, 0.52f}, {-0.14f, 0.46f}, 0.03f), Hex(0xB89A6A));
      p.Add(Shape2D::Capsule({0.14f, 0.42f}, {0.1f, 0.55f}, 0.035f), Hex(0xC9AC7C));
      p.Add(Shape2D::Capsule({-0.02f, 0.3f}, {-0.12f, 0.22f}, 0.045f), Darker(l.fur, 0.85f));
      break;
    case Kind::Fox:
      p.Add(Shape2D::Polygon({{-0.01f, 0.36f}, {0.09f, 0.41f}, {0.0f, 0.56f}}), l.fur);
      p.Add(Shape2D::Polygon({{0.13f, 0.42f}, {0.23f, 0.38f}, {0.22f, 0.56f}}), l.fur);
      p.Add(Shape2D::Polygon({{0.005f, 0.48f}, {0.02f, 0.56f}, {0.04f, 0.49f}}), l.dark);
      p.Add(Shape2D::Polygon({{0.2f, 0.48f}, {0.22f, 0.56f}, {0.225f, 0.48f}}), l.dark);
      break;
    case Kind::Raccoon:
      p.Add(Shape2D::Circle(0.07f, {0.0f, 0.4f}), l.fur);
      p.Add(Shape2D::Circle(0.07f, {0.2f, 0.42f}), l.fur);
      p.Add(Shape2D::Circle(0.035f, {0.0f, 0.4f}), l.dark);
      p.Add(Shape2D::Circle(0.035f, {0.2f, 0.42f}), l.dark);
      break;
    case Kind::Owl:  // ear tufts
      p.Add(Shape2D::Polygon({{-0.02f, 0.36f}, {0.06f, 0.4f}, {-0.06f, 0.52f}}), Darker(l.fur, 0.8f));
      p.Add(Shape2D::Polygon({{0.2f, 0.4f}, {0.28f, 0.36f}, {0.3f, 0.52f}}), Darker(l.fur, 0.8f));
      break;
  }
}

void PaintFace(Painter& p, const Look& l) {
  const Color eye = Hex(0x1E1A22);
  switch (l.kind) {
    case Kind::Owl:  // big round eyes and a beak
      p.Add(Shape2D::Circle(0.075f, {0.06f, 0.27f}), Color::White());
      p.Add(Shape2D::Circle(0.075f, {0.22f, 0.27f}), Color::White());
      p.Add(Shape2D::Circle(0.04f, {0.08f, 0.27f}), eye);
      p.Add(Shape2D::Circle(0.04f, {0.24f, 0.27f}), eye);
      p.Add(Shape2D::Circle(0.013f, {0.095f, 0.285f}), Color::White());
      p.Add(Shape2D::Circle(0.013f, {0.255f, 0.285f}), Color::White());
      p.Add(Shape2D::Polygon({{0.12f, 0.2f}, {0.18f, 0.2f}, {0.15f, 0.13f}}), Hex(0xFFB22E));
      // Returns before the shared eye, nose and cheek below: the owl looks to the front with two
      // eyes of its own, while the others are seen from the side.
      return;
    case Kind::Raccoon:  // the mask
      p.Add(Shape2D::Capsule({0.06f, 0.28f}, {0.27f, 0.28f}, 0.06f), l.dark);
      break;
    case Kind::Monkey:
      p.Oval({0.17f, 0.22f}, {0.13f, 0.12f}, l.belly);
      break;
    // Squirrel, goat and fox share this pale muzzle. It ends at x 0.33, just inside the head's
    // edge at 0.34.
    default:
      p.Oval({0.23f, 0.2f}, {0.1f, 0.07f}, l.belly);
      break;
  }
  // On the raccoon's dark mask a dark eye would be lost, so its eye gets a white ground and the
  // next circle becomes the pupil. For the others both circles have the same colour and merge into
  // one.
  p.Add(Shape2D::Circle(0.038f, {0.2f, 0.29f}), l.kind == Kind::Raccoon ? Color::White() : eye);
  p.Add(Shape2D::Circle(0.022f, {0.205f, 0.29f}), eye);
  p.Add(Shape2D::Circle(0.011f, {0.213f, 0.3f}), Color::White());
  // Reaches x 0.35, a little past the head's edge at 0.34, so the nose breaks the outline.
  p.Add(Shape2D::Circle(0.03f, {0.32f, 0.21f}), l.kind == Kind::Goat ? Hex(0xE89AA6) : eye);
  if (l.kind == Kind::Goat) p.Add(Shape2D::Polygon({{0.2f, 0.12f}, {0.27f, 0.12f}, {0.24f, 0.02f}}), l.dark);
  p.Add(Shape2D::Circle(0.03f, {0.12f, 0.2f}), Hex(0xFF8FA3).WithAlpha(0.5f));  // cheek
}

/// A pet facing right (+x), about 0.8 units tall, centred on its root, hovering. Returns the
/// renderers (for the blinker) through `all`.
GameObject* PaintPet(GameObject& root, Kind kind, std::vector<engine::Ref<engine::Renderer>>& all) {
  const Look l = LookOf(kind);
  GameObject* body = Child(root, "Body");
  // Counting starts at 0 for each pet; every shape added through the painter also goes into the
  // caller's list.
  Painter p{body, &all, 0};
  PaintTail(p, l);
  p.Oval({0.0f, -0.06f}, {0.25f, 0.22f}, l.fur);
  p.Oval({0.06f, -0.1f}, {0.14f, 0.14f}, l.belly);
  p.Oval({-0.1f, -0.27f}, {0.07f, 0.04f}, Darker(l.fur, 0.6f));
  p.Oval({0.1f, -0.27f}, {0.07f, 0.04f}, Darker(l.fur, 0.6f));
  PaintEars(p, l);
  // The head goes between ears and face: any earlier and the ears would lie on top of it, any
  // later and it would hide the face.
  p.Add(Shape2D::Circle(0.2f, {0.14f, 0.26f}), l.fur);
  PaintFace(p, l);
  // A soft shadow below the hovering pet.
  GameObject* shadow = Child(root, "Shadow", {0.0f, -0.42f, 0.05f});
  // Sits on a child of the root, not of the body, so it stays still while the body bobs above it.
  // It also bypasses the painter and is therefore missing from the blinker's list.
  shadow->AddComponent<ShapeRenderer>(Shape2D::Polygon(Ellipse({0.0f, 0.0f}, {0.22f, 0.045f})), Color(0, 0, 0, 0.2f));
  auto* hover = root.AddComponent<PetHover>();
  hover->body = body;
  return body;
}

// Shared start of the particle effects here. Sorting order 60 is above every order given to a
// shape, the stick's 52 being the highest. Callers pass an end colour with alpha 0, so particles
// fade out instead of vanishing at full strength.
ParticleSystem* Particles(GameObject& on, Color color, Color endColor) {
  auto* ps = on.AddComponent<ParticleSystem>();
  ps->main.startColor = color;
  ps->overLifetime.endColor = endColor;
  ps->sortingOrder = 60;
  return ps;
}

/// Sparkles over the pet's head shortly before its ability plays.
GameObject* WakeUpVfx(GameObject& root, Color color) {
  // Centred over the head, whose middle is at x 0.14 and whose top is at y 0.46. As a child of the
  // root it does not bob with the body.
  GameObject* go = Child(root, "WakeUp", {0.14f, 0.55f, -0.02f});
  auto* ps = Particles(*go, color, Color(1, 1, 1, 0));
  ps->main.startLifetimeMin = 0.4f;
  ps->main.startLifetimeMax = 0.7f;
  ps->main.startSpeedMin = 0.4f;
  ps->main.startSpeedMax = 0.9f;
  ps->main.startSizeMin = 0.05f;
  ps->main.startSizeMax = 0.11f;
  ps->emission.rateOverTime = 18.0f;
  ps->shape.angle = 120.0f;
  ps->shape.radius = 0.15f;
  return go;
}

/// The common part of every pet: look, wake-up effect, blinker, and the ability's timings.
template <typename Ability>
Ability* PetBase(GameObject& root, Kind kind, const PetTuning::Ability& t, Color sparkle) {
  // All six pets carry this object name; what tells them apart is the template name they are
  // registered under.
  root.SetName("Pet");
  std::vector<engine::Ref<engine::Renderer>> shapes;
  PaintPet(root, kind, shapes);
  // A type used here must have the four fields set below; the compiler checks this for each pet.
  auto* ability = root.AddComponent<Ability>();
  ability->coolDown = t.coolDown;
  ability->duration = t.duration;
  ability->wakeUpVfxTime = t.wakeUpVfxTime;
  ability->_wakeUpVfx = WakeUpVfx(root, sparkle);
  auto* blink = root.AddComponent<Blink>();
  // Holds the body's shapes only. Anything a build function adds afterwards, such as the raccoon's
  // wand, is not in the list.
  blink->_renderers = shapes;
  return ability;
}

// --- 1: fire-rate and fire-power boost ---

engine::Template PlayerAura() {
  // The scene's camera stands at negative z, so the ring at 0.04 and the glow at 0.03 lie behind
  // the root's plane and the sparks at -0.03 in front of it.
  return engine::Template::FromRecipe("PetPlayerAura", [](GameObject& root) {
    GameObject* ring = Child(root, "Ring", {0.0f, 0.05f, 0.04f});
    ring->AddComponent<ShapeRenderer>(Shape2D::Polygon(Ellipse({0.0f, 0.0f}, {0.75f, 0.18f}, 28)),
                                      Hex(0xFFD23F).WithAlpha(0.5f));
    ring->AddComponent<ShapeRenderer>(Shape2D::Polygon(Ellipse({0.0f, 0.0f}, {0.55f, 0.12f}, 28)),
                                      Hex(0xFFF1A8).WithAlpha(0.55f))
        ->sortingOrder = 1;
    GameObject* glow = Child(root, "Glow", {0.0f, 0.75f, 0.03f});
    glow->AddComponent<ShapeRenderer>(Shape2D::Polygon(Ellipse({0.0f, 0.0f}, {0.62f, 0.85f}, 28)),
                                      Hex(0xFFE27A).WithAlpha(0.2f));
    GameObject* sparks = Child(root, "Sparks", {0.0f, 0.1f, -0.03f});
    auto* ps = Particles(*sparks, Hex(0xFFE27A), Hex(0xFF8A2B).WithAlpha(0.0f));
    ps->main.startLifetimeMin = 0.5f;
    ps->main.startLifetimeMax = 1.0f;
    ps->main.startSpeedMin = 1.4f;
    ps->main.startSpeedMax = 2.6f;
    ps->main.startSizeMin = 0.08f;
    ps->main.startSizeMax = 0.18f;
    ps->overLifetime.endSizeFactor = 0.4f;
    // With lives of 0.5 to 1 second, 60 a second keeps about 45 sparks in the air.
    ps->emission.rateOverTime = 60.0f;
    ps->shape.angle = 10.0f;
    ps->shape.radius = 0.6f;
  });
}

void BuildSquirrel(GameObject& root, const PetTuning::Ability& t) {
  auto* ability = PetBase<ShootingAddition>(root, Kind::Squirrel, t, Hex(0xFFE27A));
  ability->_playerVfxTemplate = PlayerAura();
}

// --- 2: arrows in a fan ---

engine::Template StunVfx() {
  return engine::Template::FromRecipe("PetArrowStun", [](GameObject& root) {
    root.transform().SetLocalPosition({0.0f, 0.5f, -0.05f});
    auto* ps = Particles(root, Hex(0x9BE7FF), Hex(0xFFFFFF).WithAlpha(0.0f));
    ps->main.startLifetimeMin = 0.4f;
    ps->main.startLifetimeMax = 0.6f;
    ps->main.startSpeedMin = 0.3f;
    ps->main.startSpeedMax = 0.6f;
    ps->main.startSizeMin = 0.08f;
    ps->main.startSizeMax = 0.14f;
    ps->emission.rateOverTime = 14.0f;
    // A full circle, so the sparkles spread to all sides instead of rising in a cone.
    ps->shape.angle = 360.0f;
    ps->shape.radius = 0.45f;
  });
}

engine::Template ArrowTemplate() {
  return engine::Template::FromRecipe("PetArrow", [](GameObject& root) {
    // The sizes below are given before this scaling: the drawn arrow runs from -0.34 to 0.32, 0.66
    // units, and shows as 0.99.
    root.transform().SetLocalScale(glm::vec3(1.5f));
    const int layer = engine::LayerMask::NameToLayer(CharacterTemplates::kBulletLayer);
    // A negative number means that the layer name is not set up; the arrow then goes on layer 0
    // instead of being given an invalid number.
    root.SetLayer(layer >= 0 ? layer : 0);
    auto* body = root.AddComponent<engine::Rigidbody2D>();
    // With no gravity and no rotation the arrow keeps a straight course and its tip keeps pointing
    // the way it was launched.
    body->SetGravityScale(0.0f);
    body->SetFreezeRotation(true);
    // A trigger reports the touch without pushing the enemy or throwing the arrow off course.
    root.AddComponent<engine::CircleCollider2D>(0.12f)->SetIsTrigger(true);
    auto shape = [&root](const Shape2D& s, Color c, int order) {
      root.AddComponent<ShapeRenderer>(s, c)->sortingOrder = order;
    };
    shape(Shape2D::Capsule({0.0f, -0.28f}, {0.0f, 0.18f}, 0.025f), Hex(0x8A5A2B), 40);
    shape(Shape2D::Polygon({{-0.07f, 0.16f}, {0.07f, 0.16f}, {0.0f, 0.32f}}), Hex(0xE6EEF5), 41);
    // The two feathers mirror each other and meet only at x 0, so they can share order 42.
    shape(Shape2D::Polygon({{0.0f, -0.18f}, {-0.08f, -0.3f}, {-0.06f, -0.34f}, {0.0f, -0.26f}}), Hex(0xFF4B6B), 42);
    shape(Shape2D::Polygon({{0.0f, -0.18f}, {0.08f, -0.3f}, {0.06f, -0.34f}, {0.0f, -0.26f}}), Hex(0xFF4B6B), 42);
    GameObject* tail = Child(root, "Tail", {0.0f, -0.3f, 0.01f});
    // Hangs 0.45 down from its own origin at the arrow's rear, under the shaft by order. It is a
    // separate object so that Arrow can be given a handle to it alone.
    tail->AddComponent<ShapeRenderer>(Shape2D::Capsule({0.0f, -0.45f}, {0.0f, 0.0f}, 0.05f),
                                      Hex(0xFFE0EA).WithAlpha(0.45f))
        ->sortingOrder = 39;
    auto* arrow = root.AddComponent<Arrow>();
    arrow->_tail = tail;
    arrow->_stunVfxTemplate = StunVfx();
  });
}

void BuildMonkey(GameObject& root, const PetTuning::Ability& t) {
  auto* ability = PetBase<ArrowShooting>(root, Kind::Monkey, t, Hex(0xFF9BB0));
  ability->_arrowsPerWave = t.arrowsPerWave;
  ability->_totalWaves = t.totalWaves;
  ability->_waveAngle = t.waveAngle;
  ability->_arrowSpeed = t.arrowSpeed;
  ability->_arrowTemplate = ArrowTemplate();
  GameObject* point = Child(root, "FirePoint", {0.14f, 0.5f, -0.02f});
  ability->_firePoint = point;
  GameObject* flash = Child(*point, "Flash");
  auto* ps = Particles(*flash, Hex(0xFFFFFF), Hex(0xFF9BB0).WithAlpha(0.0f));
  ps->main.duration = 0.2f;
  ps->main.loop = false;
  ps->main.startLifetimeMin = 0.15f;
  ps->main.startLifetimeMax = 0.3f;
  ps->main.startSpeedMin = 1.0f;
  ps->main.startSpeedMax = 2.5f;
  ps->main.startSizeMin = 0.08f;
  ps->main.startSizeMax = 0.16f;
  // No steady stream: the burst of 10 at time 0 is all that a flash emits, and with looping off it
  // is not repeated.
  ps->emission.rateOverTime = 0.0f;
  ps->emission.bursts = {{0.0f, 10}};
  ps->shape.angle = 120.0f;
  // Inactive at first, so the burst does not go off as the pet appears.
  flash->SetActive(false);
  ability->_fireVfx = flash;
}

// --- 3: the stick pushing enemies up ---

engine::Template StickTemplate(const PetTuning::Ability& t) {
  // The tuning is captured by value, because the recipe can run after the reference passed in has
  // gone.
  return engine::Template::FromRecipe("PetStick", [t](GameObject& root) {
    root.SetName("PetStick");
    root.SetLayer(Layers::Spell());
    root.transform().SetPosition({0.0f, 0.0f, -0.5f});
    // Matches the drawn stick closely: the dark edge measures 1.04 by 0.26, so it overlaps the
    // trigger by 0.02 at each end and 0.01 above and below.
    root.AddComponent<engine::BoxCollider2D>(glm::vec2(1.0f, 0.24f))->SetIsTrigger(true);
    std::vector<engine::Ref<engine::Renderer>> shapes;
    auto shape = [&](const Shape2D& s, Color c, int order) {
      auto* r = root.AddComponent<ShapeRenderer>(s, c);
      r->sortingOrder = order;
      shapes.push_back(r);
    };
    shape(Shape2D::RoundedRect({1.04f, 0.26f}, 0.1f), Hex(0x5A3414), 50);
    shape(Shape2D::RoundedRect({1.0f, 0.2f}, 0.08f), Hex(0xB97A3E), 51);
    shape(Shape2D::RoundedRect({0.9f, 0.05f}, 0.02f, {0.0f, 0.04f}), Hex(0xDDA15E), 52);
    shape(Shape2D::RoundedRect({0.04f, 0.2f}, 0.02f, {-0.3f, 0.0f}), Hex(0x8B5A2B), 52);
    shape(Shape2D::RoundedRect({0.04f, 0.2f}, 0.02f, {0.32f, 0.0f}), Hex(0x8B5A2B), 52);
    auto* blink = root.AddComponent<Blink>();
    blink->_renderers = shapes;
    blink->_blinkTime = 0.1f;
    auto* stick = root.AddComponent<Stick>();
    stick->_moveSpeed = t.stickSpeed;
    stick->_maxY = t.stickMaxY;
    stick->_blink = blink;
  });
}

void BuildGoat(GameObject& root, const PetTuning::Ability& t) {
  auto* ability = PetBase<StickPusher>(root, Kind::Goat, t, Hex(0xDDA15E));
  // The height limit of the ability and the stick's own _maxY come from two separate tuning
  // values; changing one leaves the other as it was.
  ability->_maxHeight = t.maxHeight;
  ability->_stickTemplate = StickTemplate(t);
}

// --- 4: the flame up the safe zone ---

engine::Template BurningVfx() {
  return engine::Template::FromRecipe("PetBurning", [](GameObject& root) {
    GameObject* flames = Child(root, "Flames", {0.0f, 0.4f, -0.05f});
    auto* ps = Particles(*flames, Hex(0xFFB23F), Hex(0xFF3B1F).WithAlpha(0.0f));
    // In world space the flames stay where they were emitted, so a moving carrier draws them out
    // behind it.
    ps->main.simulationSpace = ParticleSystem::SimulationSpace::World;
    ps->main.startLifetimeMin = 0.3f;
    ps->main.startLifetimeMax = 0.6f;
    ps->main.startSpeedMin = 0.8f;
    ps->main.startSpeedMax = 1.6f;
    ps->main.startSizeMin = 0.14f;
    ps->main.startSizeMax = 0.26f;
    ps->overLifetime.endSizeFactor = 0.3f;
    ps->emission.rateOverTime = 30.0f;
    ps->shape.angle = 30.0f;
    ps->shape.radius = 0.3f;
  });
}

ParticleSystem* FlameStream(GameObject& on, Color start, Color end, float size, float spread) {
  auto* ps = Particles(on, start, end);
  // At a speed factor of 1 the stream covers 1 unit: its life times its speed.
  ps->main.startLifetimeMin = 0.5f;
  // Both limits are equal, so every particle lives 0.5 seconds. At speeds of 1.9 to 2.1 it gets
  // 0.95 to 1.05 units far, which keeps the flame's end fairly sharp.
  ps->main.startLifetimeMax = 0.5f;
  ps->main.startSpeedMin = 1.9f;
  ps->main.startSpeedMax = 2.1f;
  ps->main.startSizeMin = size * 0.7f;
  ps->main.startSizeMax = size;
  // Far above what these values need: 90 a second living 0.5 seconds makes about 45 at a time.
  ps->main.maxParticles = 400;
  ps->overLifetime.endSizeFactor = 1.8f;
  ps->emission.rateOverTime = 90.0f;
  ps->shape.angle = spread;
  ps->shape.radius = 0.05f;
  return ps;
}

void BuildFox(GameObject& root, const PetTuning::Ability& t) {
  auto* ability = PetBase<FireGun>(root, Kind::Fox, t, Hex(0xFFB23F));
  ability->_bossFireBallMultipler = t.bossFireBallMultipler;
  ability->_fireTemplate = BurningVfx();
  constexpr float kRootY = 0.5f;
  GameObject* fire = Child(root, "Flame", {0.16f, kRootY, -0.03f});
  ability->_fireRoot = fire;
  // Both streams sit on the same object: a wide, dark red one and inside it a narrower, paler
  // core. Each particle swells to 1.8 times its size, so the largest outer ones end at about 0.61.
  ability->_fireChildren = {
      FlameStream(*fire, Hex(0xFF7A1F).WithAlpha(0.85f), Hex(0xC81E1E).WithAlpha(0.0f), 0.34f, 9.0f),
      FlameStream(*fire, Hex(0xFFF0A0), Hex(0xFFB23F).WithAlpha(0.0f), 0.16f, 4.0f)};
  // The trigger area: 1 unit tall at scale 1, its near end at the flame's root.
  GameObject* area = Child(root, "FlameArea", {0.16f, kRootY + 0.5f, 0.0f});
  area->SetLayer(Layers::Spell());
  // The centre is at 0.5 + 0.5 = 1.0, so the box covers y 0.5 to 1.5. When it is stretched, its
  // centre has to move up by half the added length, or the near end leaves the flame's root.
  area->AddComponent<engine::BoxCollider2D>(glm::vec2(0.5f, 1.0f))->SetIsTrigger(true);
  ability->_colliderGo = area;
}

// --- 5: the snowstorm over the field ---

engine::Template Snowfall() {
  return engine::Template::FromRecipe("PetSnowfall", [](GameObject& root) {
    root.transform().SetPosition({0.0f, 5.0f, -0.6f});
    GameObject* frost = Child(root, "Frost", {0.0f, 0.0f, 0.0f});
    // Around the root's y of 5 this pale sheet covers y -4 to 14 and x -5 to 5.
    frost->AddComponent<ShapeRenderer>(Shape2D::RoundedRect({10.0f, 18.0f}, 0.0f), Hex(0xBFE9FF).WithAlpha(0.14f));
    auto flakes = [&root](float y, float size, float speed, float rate) {
      GameObject* go = Child(root, "Flakes", {0.0f, y, -0.01f});
      go->transform().SetLocalEulerAngles({0.0f, 0.0f, 180.0f});  // local up falls down the field
      auto* ps = Particles(*go, Color(1, 1, 1, 0.95f), Color(1, 1, 1, 0.0f));
      ps->main.simulationSpace = ParticleSystem::SimulationSpace::World;
      ps->main.startLifetimeMin = 3.0f;
      ps->main.startLifetimeMax = 4.5f;
      ps->main.startSpeedMin = speed * 0.7f;
      ps->main.startSpeedMax = speed;
      ps->main.startSizeMin = size * 0.5f;
      ps->main.startSizeMax = size;
      // Leaves room for the denser layer: at most 70 * 4.5 = 315 from the stream plus the opening
      // burst of 70.
      ps->main.maxParticles = 500;
      ps->emission.rateOverTime = rate;
      // Adds one second's worth of flakes at the start, so the storm does not begin with a thin
      // trickle.
      ps->emission.bursts = {{0.0f, static_cast<int>(rate)}};
      ps->shape.angle = 24.0f;
      ps->shape.radius = 6.0f;
    };
    // Two layers give depth: large, fast flakes from high up and small, slow ones from lower down.
    // With the root at y 5 they start at 12 and 8, and the fastest large flake falls up to 3.6 *
    // 4.5 = 16.2 units.
    flakes(7.0f, 0.18f, 3.6f, 70.0f);
    flakes(3.0f, 0.1f, 2.6f, 50.0f);
  });
}

void BuildRaccoon(GameObject& root, const PetTuning::Ability& t) {
  auto* ability = PetBase<Snowstorm>(root, Kind::Raccoon, t, Hex(0x9BE7FF));
  ability->snowTemplate = Snowfall();
  GameObject* wand = Child(root, "Wand", {0.36f, 0.05f, -0.03f});
  wand->AddComponent<ShapeRenderer>(Shape2D::Capsule({0.0f, -0.12f}, {0.06f, 0.14f}, 0.02f), Hex(0x6B4A2B))
      ->sortingOrder = 30;
  wand->AddComponent<ShapeRenderer>(Shape2D::Circle(0.05f, {0.06f, 0.16f}), Hex(0xDFF6FF))->sortingOrder = 31;
  GameObject* glow = Child(*wand, "Glow", {0.06f, 0.16f, -0.01f});
  auto* ps = Particles(*glow, Hex(0xDFF6FF), Hex(0x9BE7FF).WithAlpha(0.0f));
  ps->main.startLifetimeMin = 0.4f;
  ps->main.startLifetimeMax = 0.8f;
  ps->main.startSpeedMin = 0.3f;
  ps->main.startSpeedMax = 0.8f;
  ps->main.startSizeMin = 0.05f;
  ps->main.startSizeMax = 0.1f;
  ps->emission.rateOverTime = 25.0f;
  ps->shape.angle = 360.0f;
  // The ability gets the parent object, so stick, knob and glow are switched together.
  ability->wandVfx = wand;
}

// --- 6: the black hole ---

engine::Template HoleTemplate(const PetTuning::Ability& t) {
  // Only the two values needed are copied out for the recipe, which may run after the tuning has
  // gone.
  const float r = t.initialRadius;
  const glm::vec2 at = t.holePosition;
  return engine::Template::FromRecipe("PetBlackHole", [r, at](GameObject& root) {
    root.SetName("PetBlackHole");
    root.transform().SetPosition({at.x, at.y, 0.5f});
    GameObject* disc = Child(root, "Disc");
    // Four discs, each smaller, darker and more opaque than the one below, from 1.15 down to 0.42
    // of the radius. The hole thus deepens towards a solid centre, with a faint halo outside its
    // nominal edge.
    disc->AddComponent<ShapeRenderer>(Shape2D::Circle(r * 1.15f), Hex(0x8F5BFF).WithAlpha(0.22f))->sortingOrder = 0;
    disc->AddComponent<ShapeRenderer>(Shape2D::Circle(r * 0.95f), Hex(0x5B2FC9).WithAlpha(0.45f))->sortingOrder = 1;
    disc->AddComponent<ShapeRenderer>(Shape2D::Circle(r * 0.62f), Hex(0x1A0B33).WithAlpha(0.9f))->sortingOrder = 2;
    disc->AddComponent<ShapeRenderer>(Shape2D::Circle(r * 0.42f), Hex(0x05020C))->sortingOrder = 3;
    GameObject* swirl = Child(root, "Swirl", {0.0f, 0.0f, -0.01f});
    for (int arm = 0; arm < 4; ++arm) {
      std::vector<glm::vec2> pts;
      // A quarter turn in radians for each arm, which spaces the four arms evenly.
      const float base = 1.5707963f * static_cast<float>(arm);
      // The first edge of the arm runs outwards in 11 points, from 0.45 of the radius to the full
      // radius, while turning by 2.2 radians, about 126 degrees.
      for (int i = 0; i <= 10; ++i) {
        const float k = static_cast<float>(i) / 10.0f;
        const float a = base + k * 2.2f;
        pts.emplace_back(std::cos(a) * r * (0.45f + 0.55f * k), std::sin(a) * r * (0.45f + 0.55f * k));
      }
      // The second edge runs back inwards, so the 22 points form one closed outline without
      // crossing. At the inner end it is 0.18 radians further round, about 0.08 of the radius
      // wide; at the tip the angles agree and only the radii differ, 0.95 against 1.0.
      for (int i = 10; i >= 0; --i) {
        const float k = static_cast<float>(i) / 10.0f;
        const float a = base + k * 2.2f + 0.18f * (1.0f - k);
        pts.emplace_back(std::cos(a) * r * (0.45f + 0.5f * k), std::sin(a) * r * (0.45f + 0.5f * k));
      }
      swirl->AddComponent<ShapeRenderer>(Shape2D::Polygon(pts), Hex(0xC9A6FF).WithAlpha(0.5f))->sortingOrder = 4;
    }
    // A child of the swirl, so it follows any turning or scaling of the arms.
    GameObject* rim = Child(*swirl, "Rim", {0.0f, 0.0f, -0.01f});
    auto* ps = Particles(*rim, Hex(0xE2CCFF), Hex(0x8F5BFF).WithAlpha(0.0f));
    ps->main.startLifetimeMin = 0.5f;
    ps->main.startLifetimeMax = 0.9f;
    // Negative speeds send the particles inwards from the rim; the fastest, longest-lived one
    // covers 0.6 * 0.9 = 0.54 units.
    ps->main.startSpeedMin = -0.6f;
    ps->main.startSpeedMax = -0.2f;
    ps->main.startSizeMin = 0.08f;
    ps->main.startSizeMax = 0.16f;
    ps->main.loop = false;
    ps->emission.rateOverTime = 60.0f;
    ps->shape.angle = 360.0f;
    ps->shape.radius = r;
    auto* look = root.AddComponent<BlackHoleLook>();
    look->disc = disc;
    look->swirl = swirl;
    look->sizeSource = ps;
  });
}

void BuildOwl(GameObject& root, const PetTuning::Ability& t, const std::shared_ptr<EnemyList>& alive) {
  auto* ability = PetBase<BlackHole>(root, Kind::Owl, t, Hex(0xC9A6FF));
  ability->_initialRadius = t.initialRadius;
  ability->_blackHoleTemplate = HoleTemplate(t);
  // The shared list of living enemies itself, not a snapshot, so enemies spawned later show up in
  // it too.
  ability->aliveEnemies = alive;
}

}  // namespace

namespace PetTemplates {

void RegisterAll(const PetTuning& tuning, const std::shared_ptr<EnemyList>& aliveEnemies) {
  auto add = [&tuning](const char* name, auto build) {
    // Looked up once, at registration, and copied into the recipe; later changes to the tuning
    // object do not reach pets already registered. The one name serves as tuning key, resource
    // name and template name.
    const PetTuning::Ability t = tuning.For(name);
    ResourceLoader::RegisterTemplate(
        name, engine::Template::FromRecipe(name, [t, build](GameObject& root) { build(root, t); }));
  };
  add("pet_1", BuildSquirrel);
  add("pet_2", BuildMonkey);
  add("pet_3", BuildGoat);
  add("pet_4", BuildFox);
  add("pet_5", BuildRaccoon);
  // The owl's build function needs the enemy list as a third argument, so a lambda adapts it to
  // the common form. It holds the shared pointer by value, which keeps the list alive as long as
  // the template.
  add("pet_6", [aliveEnemies](GameObject& root, const PetTuning::Ability& t) { BuildOwl(root, t, aliveEnemies); });
}

engine::Template DieVfx() {
  return engine::Template::FromRecipe("PetDie", [](GameObject& root) {
    root.transform().SetLocalPosition({0.0f, 0.0f, -0.05f});
    auto* ps = Particles(root, Color(1, 1, 1, 0.9f), Color(0.6f, 0.6f, 0.7f, 0.0f));
    ps->main.duration = 0.3f;
    ps->main.loop = false;
    ps->main.startLifetimeMin = 0.4f;
    ps->main.startLifetimeMax = 0.8f;
    ps->main.startSpeedMin = 0.8f;
    ps->main.startSpeedMax = 2.0f;
    ps->main.startSizeMin = 0.16f;
    ps->main.startSizeMax = 0.32f;
    ps->overLifetime.endSizeFactor = 1.6f;
    ps->emission.rateOverTime = 0.0f;
    // One puff of 24 with no stream after it. The particles grow to 1.6 times their size as they
    // fade, and the last is gone after 0.8 seconds.
    ps->emission.bursts = {{0.0f, 24}};
    ps->shape.angle = 360.0f;
    ps->shape.radius = 0.2f;
  });
}

}  // namespace PetTemplates
