#include "Scenes/BossTemplates.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Enemy/Boss/BossController.h"
#include "Enemy/Boss/BossLaser.h"
#include "Enemy/Boss/BossMovement.h"
#include "Enemy/Boss/SecretBoss/SecretBossController.h"
#include "Enemy/Boss/SecretBoss/SecretBossLaser.h"
#include "Enemy/EnemyCollider.h"
#include "Enemy/EnemyValue.h"
#include "Scenes/ThemeTemplates.h"
#include "Shared/Layers.h"
#include "Shared/TemplateParts.h"
#include "UI/Animations/Base/TweenLocalScaleAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Shape2D;

constexpr float kPi = 3.14159265358979f;
constexpr float kCanvasScale = 0.02f;
/// The boss's face: eyes and brows in its upper half, the number on its plate across the middle
/// below them, clear of the eyes.
constexpr float kEyeY = 0.5f;
constexpr float kNumberY = -0.28f;
// Beams lie just behind the boss's body: they come out from under it and never cover its number.
constexpr float kBeamDepth = 0.05f;

using TemplateParts::Child;

// Builds a star outline of 2 * points corners that alternate between the outer and inner radius,
// starting with an outer tip at the top. Ten points give 20 corners, 18 degrees apart. Zero points
// give an empty outline, as the loop with its division never runs.
std::vector<glm::vec2> Spikes(float outer, float inner, int points) {
  std::vector<glm::vec2> pts;
  for (int i = 0; i < points * 2; ++i) {
    float r = i % 2 == 0 ? outer : inner;
    float a = kPi / 2.0f + kPi * static_cast<float>(i) / static_cast<float>(points);
    pts.push_back(r * glm::vec2(std::cos(a), std::sin(a)));
  }
  return pts;
}

// Adds a renderer on each call, so one object can carry several shapes stacked by their order. The
// renderer is returned for callers that also set a material.
engine::ShapeRenderer* AddShape(GameObject& go, const Shape2D& s, Color c, int order) {
  auto* r = go.AddComponent<engine::ShapeRenderer>(s, c);
  r->sortingOrder = order;
  return r;
}

/// An endless back-and-forth of the object's scale towards `to`: glows that throb.
void Throb(GameObject& go, glm::vec3 to, float seconds) {
  auto* pulse = go.AddComponent<TweenLocalScaleAnimation>();
  pulse->to = to;
  pulse->duration = seconds;
  pulse->loop = -1;
  pulse->loopType = engine::LoopType::PingPong;
  pulse->easeType = engine::Ease::SineInOut;
}

/// One beam pointing down from `at` (turned by `angle` degrees, positive towards +x), hidden.
/// Its collider is a little narrower than the light, so a graze of the glow is forgiven.
GameObject* Beam(GameObject& parent, const std::string& name, glm::vec2 at, float angle, Color color) {
  // The beam's origin is its upper end: collider, glow and body are all shifted down by half the
  // length, so turning the beam object swings it about the muzzle.
  const float w = BossTemplates::kBeamWidth, l = BossTemplates::kBeamLength;
  GameObject* beam = Child(parent, name, {at.x, at.y, kBeamDepth});
  int layer = Layers::Laser();
  // A negative index means the layer does not exist; the object then stays on its default layer.
  if (layer >= 0) beam->SetLayer(layer);
  beam->transform().SetLocalEulerAngles({0.0f, 0.0f, angle});
  // Three quarters of the body's width, while the glow spreads to 1.8 times that width.
  auto* box = beam->AddComponent<engine::BoxCollider2D>(glm::vec2(w * 0.75f, l));
  box->SetOffset({0.0f, -l / 2.0f});
  // A trigger reports overlaps without pushing what it touches.
  box->SetIsTrigger(true);

  GameObject* glow = Child(*beam, "Glow");
  // The corner radius is half the glow's width, which rounds the ends fully.
  AddShape(*glow, Shape2D::RoundedRect({w * 1.8f, l}, w * 0.9f, {0.0f, -l / 2.0f}), color.WithAlpha(0.3f), 0);
  Throb(*glow, {1.35f, 1.0f, 1.0f}, 0.09f);
  // The beam snaps open from a thread to its full width each time it fires.
  GameObject* body = Child(*beam, "Body");
  // The starting width for the opening animation below, which widens it from a fifth to full in
  // 0.12 seconds. Only x changes, so the length is right from the start.
  body->transform().SetLocalScale({0.2f, 1.0f, 1.0f});
  AddShape(*body, Shape2D::RoundedRect({w, l}, w / 2.0f, {0.0f, -l / 2.0f}), color, 1);
  AddShape(*body, Shape2D::RoundedRect({w * 0.4f, l}, w * 0.2f, {0.0f, -l / 2.0f}), Color(1, 1, 1, 0.95f), 2);
  auto* open = body->AddComponent<TweenLocalScaleAnimation>();
  open->to = {1.0f, 1.0f, 1.0f};
  open->duration = 0.12f;
  open->easeType = engine::Ease::QuadOut;
  // Keeps the animation component after it has finished, as the same beam is switched on again for
  // later shots.
  open->isAutoDestroy = false;
  GameObject* flare = Child(*beam, "Flare");
  AddShape(*flare, Shape2D::Circle(w * 0.75f), color.WithAlpha(0.55f), 3);
  AddShape(*flare, Shape2D::Circle(w * 0.4f), Color::White(), 4);
  Throb(*flare, {1.25f, 1.25f, 1.0f}, 0.07f);
  // Returned inactive, so whoever creates the beam must switch it on or leave that to the laser.
  beam->SetActive(false);
  return beam;
}

/// What every boss shares: the body on the "Enemy" layer placed above the play area, its value,
/// its path, its hit collider, and the laser driving the boss's movement.
template <typename Controller, typename Laser>
EnemyValue* Body(GameObject& root, const std::string& name, Controller*& controller, Laser*& laser) {
  // The controller and laser come back through reference parameters, because their types differ
  // between the bosses, and the caller goes on wiring its own parts into them.
  root.SetName(name);
  int layer = Layers::Enemy();
  if (layer >= 0) root.SetLayer(layer);
  // Starts one glide height above the origin that the movement is given below, which leaves the
  // boss room to come down into its place.
  root.transform().SetPosition({0.0f, BossTemplates::kOriginY + BossTemplates::kGlideHeight, 0.0f});
  // The path sets the transform itself: physics only reports the hits.
  auto* rigidbody = root.AddComponent<engine::Rigidbody2D>();
  rigidbody->SetIsKinematic(true);
  rigidbody->SetFreezeRotation(true);
  controller = root.AddComponent<Controller>();
  auto* value = root.AddComponent<EnemyValue>();
  auto* movement = root.AddComponent<BossMovement>();
  movement->gameHeight = BossTemplates::kGlideHeight;
  movement->gameHalfWidth = 2.5f;
  movement->bossWidth = BossTemplates::kWidth;
  movement->bossHeight = BossTemplates::kHeight;
  movement->bossOriginPos = {0.0f, BossTemplates::kOriginY, 0.0f};
  // Controller, value, movement and laser live on the same root and are linked by handles here; a
  // component added later to this set needs its link made here too.
  controller->value.Reset(value);
  controller->movement.Reset(movement);
  controller->_spawnPositionOffset = {0.0f, -0.6f, 0.0f};
  laser = root.AddComponent<Laser>();
  laser->_movement.Reset(movement);

  GameObject* colliderObject = Child(root, "Collider");
  // The hit circle is as wide as the boss's nominal width and sits on a child, next to the
  // EnemyCollider. The drawn spikes reach farther out than this circle.
  colliderObject->AddComponent<engine::CircleCollider2D>(BossTemplates::kWidth / 2.0f);
  colliderObject->AddComponent<EnemyCollider>();
  // The boss flies high: its shadow fades over a greater height than an enemy's, so a smaller one
  // still marks where it hovers (and where its beam will land).
  ThemeTemplates::GroundShadow(root, 0.4f * BossTemplates::kWidth, 2.0f * (BossTemplates::kOriginY + 1.0f));
  return value;
}

/// The boss's number on a plate that stands out from the play area behind it.
void NumberDisplay(GameObject& root, EnemyValue& value, const ThemeLook::Number& number, Color plateColor, float y) {
  // Slightly negative depth puts the number in front of the body, opposite to the positive depths
  // used for beams and glows behind it.
  GameObject* canvasObject = Child(root, "Canvas", {0.0f, y, -0.01f});
  auto* canvas = canvasObject->AddComponent<engine::Canvas>();
  canvas->SetRenderMode(engine::RenderMode::WorldSpace);
  // The size is in canvas units and takes its height from the number style; the scale on the next
  // line brings it down to world size.
  engine::RectTransform::Require(canvasObject)->SetSizeDelta({300.0f, number.plateHeight});
  canvasObject->transform().SetLocalScale(glm::vec3(kCanvasScale));
  GameObject* plate = ThemeTemplates::NumberPlate(*canvasObject, "Plate", plateColor, number);
  engine::Text* text = ThemeTemplates::NumberLabel(*canvasObject, number);
  // The value component gets the canvas, text and plate along with the margin and both colours, so
  // it has all it needs to keep the display up to date itself.
  value._canvas.Reset(canvasObject);
  value._valueText.Reset(text);
  value._blackValueBgTrans.Reset(engine::RectTransform::Of(plate));
  value._margin = number.margin;
  value._color1 = number.color;
  value._color2 = number.flash;
}

// --- the secret boss's drawings ---

constexpr Color kShadow = Color(0.16f, 0.08f, 0.26f, 1.0f);
constexpr Color kHood = Color(0.04f, 0.02f, 0.08f, 1.0f);
constexpr Color kTrim = Color(0.62f, 0.4f, 1.0f, 1.0f);
constexpr Color kHex = Color(0.95f, 0.3f, 1.0f, 1.0f);
constexpr Color kRage = Color(1.0f, 0.18f, 0.22f, 1.0f);
// One size for body, crest and face, so their coordinates agree and the layers line up when drawn
// over one another.
constexpr glm::vec2 kSpriteSize{2.6f, 2.6f};

engine::Sprite::Part SpritePart(Shape2D s, Color c) { return {std::move(s), c}; }

std::shared_ptr<engine::Sprite> NewSprite(const std::string& name) {
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->name = name;
  sprite->size = kSpriteSize;
  return sprite;
}

/// The hooded cloak with its claws; a raised claw glows with the beam it calls.
engine::SpriteRef ShadowBody(const std::string& name, bool leftUp, bool rightUp) {
  auto sprite = NewSprite(name);
  // A reference to the sprite's own list: what is pushed here goes straight into the sprite. Parts
  // are added from back to front, so the order of the pushes matters.
  auto& p = sprite->parts;
  p.push_back(SpritePart(Shape2D::Polygon({{0.0f, 1.2f},
                                           {0.5f, 1.02f},
                                           {0.88f, 0.55f},
                                           {1.05f, -0.2f},
                                           {1.2f, -0.8f},
                                           {0.7f, -0.62f},
                                           {0.38f, -0.9f},
                                           {0.0f, -0.68f},
                                           {-0.38f, -0.9f},
                                           {-0.7f, -0.62f},
                                           {-1.2f, -0.8f},
                                           {-1.05f, -0.2f},
                                           {-0.88f, 0.55f},
                                           {-0.5f, 1.02f}}),
                         kShadow));
  // Horns.
  p.push_back(SpritePart(Shape2D::Polygon({{-0.42f, 0.95f}, {-0.8f, 1.3f}, {-0.62f, 0.8f}}), kTrim));
  p.push_back(SpritePart(Shape2D::Polygon({{0.42f, 0.95f}, {0.8f, 1.3f}, {0.62f, 0.8f}}), kTrim));
  // The hood's dark opening where the face shows.
  p.push_back(SpritePart(Shape2D::Circle(0.62f, {0.0f, 0.22f}), kHood));
  // Draws one arm; side is -1 for left and 1 for right and mirrors the x values. A lowered claw
  // sits at 0.98 across and -0.42 down, a raised one at 1.12 and 0.55 up.
  auto claw = [&](float side, bool up) {
    glm::vec2 at = up ? glm::vec2(side * 1.12f, 0.55f) : glm::vec2(side * 0.98f, -0.42f);
    // The glow goes in before the arm and claw so that it lies behind them.
    if (up) p.push_back(SpritePart(Shape2D::Circle(0.34f, at), kHex.WithAlpha(0.45f)));
    p.push_back(SpritePart(Shape2D::Capsule({side * 0.8f, 0.0f}, at, 0.1f), kShadow));
    p.push_back(SpritePart(Shape2D::Circle(0.17f, at), up ? kHex : kTrim));
  };
  claw(-1.0f, leftUp);
  claw(1.0f, rightUp);
  return sprite;
}

/// A rune on the brow and a trim on the hem.
engine::SpriteRef ShadowCrest() {
  // Kept apart from the body sprite, so the three attack bodies need not repeat it and it stays
  // the same in each pose.
  auto sprite = NewSprite("SecretBossCrest");
  auto& p = sprite->parts;
  p.push_back(SpritePart(Shape2D::Polygon({{0.0f, 1.05f}, {0.12f, 0.9f}, {0.0f, 0.75f}, {-0.12f, 0.9f}}), kHex));
  p.push_back(SpritePart(Shape2D::Line({-0.62f, -0.66f}, {-0.3f, -0.8f}, 0.05f), kTrim));
  p.push_back(SpritePart(Shape2D::Line({0.62f, -0.66f}, {0.3f, -0.8f}, 0.05f), kTrim));
  return sprite;
}

/// Calm: two narrow pale eyes and a thin mouth. Furious: slanted red eyes and a jagged maw.
engine::SpriteRef ShadowFace(bool furious) {
  auto sprite = NewSprite(furious ? "SecretBossFuryFace" : "SecretBossFace");
  auto& p = sprite->parts;
  // The calm face returns early; everything after this block belongs to the furious one.
  if (!furious) {
    Color eye(0.78f, 0.95f, 1.0f, 1.0f);
    p.push_back(SpritePart(Shape2D::Capsule({-0.4f, 0.4f}, {-0.14f, 0.4f}, 0.07f), eye));
    p.push_back(SpritePart(Shape2D::Capsule({0.14f, 0.4f}, {0.4f, 0.4f}, 0.07f), eye));
    p.push_back(SpritePart(Shape2D::Line({-0.14f, 0.2f}, {0.14f, 0.2f}, 0.04f), eye.WithAlpha(0.7f)));
    return sprite;
  }
  p.push_back(SpritePart(Shape2D::Circle(0.2f, {-0.27f, 0.38f}), kRage.WithAlpha(0.35f)));
  p.push_back(SpritePart(Shape2D::Circle(0.2f, {0.27f, 0.38f}), kRage.WithAlpha(0.35f)));
  p.push_back(SpritePart(Shape2D::Polygon({{-0.46f, 0.52f}, {-0.1f, 0.34f}, {-0.16f, 0.26f}, {-0.42f, 0.36f}}), kRage));
  // The left eye mirrored, with its points listed in reverse so both outlines run the same way
  // round. A change to one eye needs the same change here.
  p.push_back(SpritePart(Shape2D::Polygon({{0.46f, 0.52f}, {0.42f, 0.36f}, {0.16f, 0.26f}, {0.1f, 0.34f}}), kRage));
  // The first seven points zigzag along the upper edge to form the teeth; the last two close the
  // mouth with a flat lower edge.
  p.push_back(SpritePart(Shape2D::Polygon({{-0.28f, 0.24f},
                                           {-0.17f, 0.14f},
                                           {-0.08f, 0.22f},
                                           {0.0f, 0.12f},
                                           {0.08f, 0.22f},
                                           {0.17f, 0.14f},
                                           {0.28f, 0.24f},
                                           {0.16f, 0.04f},
                                           {-0.16f, 0.04f}}),
                         kRage));
  return sprite;
}

// Makes a new material on each call. Calling it inside the recipe gives each boss its own set, so
// changing one boss's face leaves the others alone.
std::shared_ptr<engine::Material> SkinMaterial(const std::string& name, engine::SpriteRef texture) {
  auto material = std::make_shared<engine::Material>(name);
  material->SetMainTexture(std::move(texture));
  return material;
}

}  // namespace

engine::Template BossTemplates::Boss(const ThemeLook& look) {
  // The strongest colour of the theme's ramp, with the ramp's end as its detail colour.
  Color main = look.enemyColors.empty() ? Color::FromBytes(210, 60, 60) : look.enemyColors.front();
  Color detail = look.enemyColors.size() > 1 ? look.enemyColors.back() : Color::White();
  ThemeLook::Number number = look.number;
  // As on the enemies: a light plate under the dark numbers of dark themes, and the reverse.
  Color plate = look.style == Theme::ThemeStyle::Dark ? number.lightPlate : number.darkPlate;
  return engine::Template::FromRecipe("Boss", [main, detail, number, plate](GameObject& root) {
    BossController* controller = nullptr;
    BossLaser* laser = nullptr;
    EnemyValue* value = Body(root, "Boss", controller, laser);

    auto material = std::make_shared<engine::Material>("BossSkin", false);
    material->DeclareTexture(engine::Material::kMainTex);
    GameObject* shape = Child(root, "Shape");
    int order = 0;
    auto part = [&](Shape2D s, Color c) {
      AddShape(*Child(*shape, "Part" + std::to_string(order)), s, c, order)->SetSharedMaterial(material);
      ++order;
    };
    part(Shape2D::Polygon(Spikes(kWidth * 0.62f, kWidth * 0.45f, 10)), detail);
    part(Shape2D::Circle(kWidth * 0.46f), main);
    // Brows and eyes high on the face: the number stands in its middle.
    part(Shape2D::Capsule({-0.55f, kEyeY + 0.3f}, {-0.2f, kEyeY + 0.17f}, 0.07f), detail);
    part(Shape2D::Capsule({0.55f, kEyeY + 0.3f}, {0.2f, kEyeY + 0.17f}, 0.07f), detail);
    part(Shape2D::Circle(0.13f, {-0.36f, kEyeY}), detail);
    part(Shape2D::Circle(0.13f, {0.36f, kEyeY}), detail);

    // Fury: a throbbing red corona behind the body and burning eyes.
    Color rage = Color::FromBytes(255, 64, 48);
    GameObject* fury = Child(*shape, "Fury");
    GameObject* corona = Child(*fury, "Corona");
    AddShape(*corona, Shape2D::Polygon(Spikes(kWidth * 0.8f, kWidth * 0.55f, 14)), rage.WithAlpha(0.55f), -2);
    AddShape(*corona, Shape2D::Circle(kWidth * 0.62f), main.WithAlpha(0.4f), -1);
    Throb(*corona, {1.12f, 1.12f, 1.0f}, 0.35f);
    AddShape(*fury, Shape2D::Circle(0.16f, {-0.36f, kEyeY}), rage, order);
    AddShape(*fury, Shape2D::Circle(0.16f, {0.36f, kEyeY}), rage, order);
    AddShape(*fury, Shape2D::Circle(0.06f, {-0.36f, kEyeY}), Color::FromBytes(255, 230, 120), order + 1);
    AddShape(*fury, Shape2D::Circle(0.06f, {0.36f, kEyeY}), Color::FromBytes(255, 230, 120), order + 1);
    controller->furyVFX.Reset(fury);

    laser->_laser.Reset(Beam(root, "Laser", {0.0f, -0.55f}, 0.0f, main));
    NumberDisplay(root, *value, number, plate, kNumberY);
  });
}

engine::Template BossTemplates::SecretBoss() {
  // The pictures are drawn once, when the template is made, and the recipe captures shared
  // pointers to them, so more bosses cost no more sprites.
  engine::SpriteRef calm = ShadowBody("SecretBoss", false, false);
  engine::SpriteRef attackLeft = ShadowBody("SecretBossAttack1", true, false);
  engine::SpriteRef attackRight = ShadowBody("SecretBossAttack2", false, true);
  engine::SpriteRef attackBoth = ShadowBody("SecretBossAttack", true, true);
  engine::SpriteRef crest = ShadowCrest();
  engine::SpriteRef face = ShadowFace(false);
  engine::SpriteRef furyFace = ShadowFace(true);
  return engine::Template::FromRecipe("SecretBoss", [=](GameObject& root) {
    SecretBossController* controller = nullptr;
    SecretBossLaser* laser = nullptr;
    EnemyValue* value = Body(root, "SecretBoss", controller, laser);

    GameObject* shape = Child(root, "Shape");
    auto* animator = shape->AddComponent<engine::Animator>();
    const char* state = SecretBossLaser::kStateParameter;
    // Each pose is bound to one value of the laser's state parameter: 1 raises the left claw, 2
    // the right and 3 both. The pose names must match those given to the renderer below, or the
    // picture will not follow the state.
    animator->AddIntegerPose("Attack1", state, 1);
    animator->AddIntegerPose("Attack2", state, 2);
    animator->AddIntegerPose("Attack", state, 3);
    auto* renderer = shape->AddComponent<engine::SpriteRenderer>(calm);
    renderer->SetPoseSprite("Attack1", attackLeft);
    renderer->SetPoseSprite("Attack2", attackRight);
    renderer->SetPoseSprite("Attack", attackBoth);
    // Body, crest, face: the face is its own material so fury can swap its picture.
    renderer->SetSharedMaterials({SkinMaterial("SecretBossBody", nullptr), SkinMaterial("SecretBossCrest", crest),
                                  SkinMaterial("SecretBossFace", face)});
    controller->_bossRenderer.Reset(renderer);
    controller->_furyTexs = furyFace;
    // The face's place in the material list above, counted from 0. Reordering that list without
    // changing this number would make fury replace the wrong picture.
    controller->_expressionMaterialIndex = 2;

    // Set a little behind the body, yet in front of the attack glow at 0.03 and the beams at 0.05.
    GameObject* fury = Child(root, "Fury", {0.0f, 0.0f, 0.02f});
    AddShape(*fury, Shape2D::Polygon(Spikes(1.55f, 1.1f, 12)), kRage.WithAlpha(0.5f), -2);
    AddShape(*fury, Shape2D::Circle(1.15f), kRage.WithAlpha(0.3f), -1);
    Throb(*fury, {1.15f, 1.15f, 1.0f}, 0.3f);
    controller->furyVFX.Reset(fury);

    GameObject* charge = Child(root, "AttackGlow", {0.0f, 0.0f, 0.03f});
    // Order -3 keeps the charge glow beneath the fury shapes at -2 and -1 when both show.
    AddShape(*charge, Shape2D::Circle(1.35f), kHex.WithAlpha(0.28f), -3);
    Throb(*charge, {1.2f, 1.2f, 1.0f}, 0.12f);
    laser->_attackStartVfx.Reset(charge);
    laser->_animator.Reset(animator);

    // The middle beam comes from under the hood; the side beams from the claws, fanning out.
    GameObject* middle = Beam(root, "LaserMiddle", {0.0f, -0.7f}, 0.0f, kHex);
    // Both side beams hang under one object, so the laser can switch the pair with a single call.
    GameObject* sides = Child(root, "LaserSides");
    int layer = Layers::Laser();
    if (layer >= 0) sides->SetLayer(layer);
    // Beam returns its object hidden, so each side beam is switched on here and the parent,
    // switched off below, alone decides whether they show. The negative angle tilts the left beam
    // outwards to the left, the positive one the right beam to the right.
    Beam(*sides, "Left", {-0.98f, -0.42f}, -kSideBeamAngle, kTrim)->SetActive(true);
    Beam(*sides, "Right", {0.98f, -0.42f}, kSideBeamAngle, kTrim)->SetActive(true);
    sides->SetActive(false);
    // The order counts: index 0 is the middle beam and index 1 the side pair.
    laser->_lasers = {engine::Ref<GameObject>(middle), engine::Ref<GameObject>(sides)};

    // This boss takes no theme, so its number uses the default style with that style's dark plate.
    NumberDisplay(root, *value, ThemeLook::Number{}, ThemeLook::Number{}.darkPlate, -0.5f);
  });
}
