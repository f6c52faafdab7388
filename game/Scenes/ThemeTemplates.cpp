#include "Scenes/ThemeTemplates.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "Enemy/EnemyCollider.h"
#include "Enemy/EnemyController.h"
#include "Enemy/EnemyDieVFX.h"
#include "Enemy/EnemyMovement.h"
#include "Enemy/EnemySkin.h"
#include "Enemy/EnemyValue.h"
#include "Enemy/HitEnemyVFX.h"
#include "Enemy/PowerUpContainer.h"
#include "Scenes/BossTemplates.h"
#include "Scenes/PlayArea.h"
#include "Shared/Layers.h"
#include "Shared/TemplateParts.h"
#include "Tools/CameraSizeAdapter.h"
#include "Tools/RotateTransform.h"
#include "Tools/Shadow.h"
#include "UI/Animations/Base/PingPongRotateAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SpriteArt.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Shape2D;

// Canvas units per world unit of an enemy's number display (at size 1).
constexpr float kCanvasScale = 0.01f;

using TemplateParts::Child;

void SetEnemyLayer(GameObject& object) {
  int layer = Layers::Enemy();
  if (layer >= 0) object.SetLayer(layer);
}

/// A material the skin colouring leaves alone: it has no "_Color".
std::shared_ptr<engine::Material> FixedMaterial(const std::string& name) {
  auto m = std::make_shared<engine::Material>(name, false);
  m->DeclareTexture(engine::Material::kMainTex);
  return m;
}

engine::Sprite::Part SpritePart(Shape2D shape, Color color) {
  engine::Sprite::Part part;
  part.shape = std::move(shape);
  part.color = color;
  return part;
}

void ConfigureBurst(engine::ParticleSystem& ps, const ThemeLook::Effect& e, int count, float sizeFactor,
                    float speedFactor, Color start) {
  ps.main.duration = 0.1f;
  ps.main.loop = false;
  ps.main.playOnAwake = true;
  ps.main.startLifetimeMin = e.lifeMin;
  ps.main.startLifetimeMax = std::max(e.lifeMin, e.lifeMax);
  ps.main.startSpeedMin = e.speedMin * speedFactor;
  ps.main.startSpeedMax = std::max(e.speedMin, e.speedMax) * speedFactor;
  ps.main.startSizeMin = e.sizeMin * sizeFactor;
  ps.main.startSizeMax = std::max(e.sizeMin, e.sizeMax) * sizeFactor;
  ps.main.startColor = start;
  ps.main.gravityModifier = e.gravity;
  ps.main.maxParticles = std::max(count, 1);
  ps.main.simulationSpace = engine::ParticleSystem::SimulationSpace::World;
  ps.emission.rateOverTime = 0.0f;
  ps.emission.bursts = {engine::ParticleSystem::Burst{0.0f, count}};
  ps.shape.angle = 360.0f;
  ps.shape.radius = 0.1f;
  ps.overLifetime.endColor = e.endColor;
  ps.overLifetime.endSizeFactor = 0.3f;
}

}  // namespace

GameObject* ThemeTemplates::GroundShadow(GameObject& body, float halfWidth, float fadeHeight) {
  GameObject* go = Child(body, "Shadow");
  auto* r = go->AddComponent<engine::ShapeRenderer>(
      Shape2D::Polygon(TemplateParts::Ellipse({0.0f, 0.0f}, {halfWidth, 0.2f * halfWidth})), Color(0, 0, 0, 0.3f));
  // At the body's own depth, before every part of it.
  r->sortingOrder = -100;
  auto* shadow = go->AddComponent<Shadow>();
  shadow->_shadow.Reset(go);
  shadow->_groundPositionY = PlayArea::kFloorY;
  shadow->_disappearDistance = fadeHeight;
  return go;
}

void ThemeTemplates::AddSpin(GameObject& drawing, float maxSpeed) {
  auto* spin = drawing.AddComponent<RotateTransform>();
  spin->minSpeed = -maxSpeed;
  spin->maxSpeed = maxSpeed;
  spin->_spinX = false;
  spin->_spinY = false;
}

engine::Template ThemeTemplates::Skin(const ThemeLook::Skin& skin, const ThemeLook::Body& body) {
  return engine::Template::FromRecipe(skin.name, [skin, body](GameObject& root) {
    root.SetName(skin.name);
    // The skin's centre sits one radius above the body's origin (the body's foot); the drawing
    // spins about it, under the number, which stays upright.
    GameObject* shape = Child(root, "Shape", {0.0f, body.radius, 0.0f});
    AddSpin(*shape, body.spinSpeed);
    float scale = body.radius / 0.5f;
    auto tinted = engine::Material::Create("EnemySkin");
    auto fixed = FixedMaterial("EnemySkinDetail");
    int order = 0;
    for (const ThemeLook::Part& p : skin.parts) {
      auto* r =
          Child(*shape, "Part" + std::to_string(order))
              ->AddComponent<engine::ShapeRenderer>(p.Scaled(scale).ToShape(), p.tinted ? Color::White() : p.color);
      r->SetSharedMaterial(p.tinted ? tinted : fixed);
      r->sortingOrder = order++;
    }
  });
}

std::vector<engine::SpriteRef> ThemeTemplates::CarrierPictures(const ThemeLook::Carrier& carrier) {
  std::vector<engine::SpriteRef> pictures;
  const std::vector<std::vector<std::pair<glm::vec2, glm::vec2>>> cracks = {
      {},
      {{{-0.05f, 0.42f}, {0.08f, 0.18f}}},
      {{{-0.05f, 0.42f}, {0.08f, 0.18f}}, {{0.42f, -0.1f}, {0.16f, -0.05f}}, {{0.16f, -0.05f}, {0.2f, -0.25f}}},
      {{{-0.05f, 0.42f}, {0.08f, 0.18f}},
       {{0.42f, -0.1f}, {0.16f, -0.05f}},
       {{0.16f, -0.05f}, {0.2f, -0.25f}},
       {{-0.42f, -0.2f}, {-0.18f, -0.12f}},
       {{-0.18f, -0.12f}, {-0.25f, 0.1f}}},
  };
  for (size_t i = 0; i < cracks.size(); ++i) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = carrier.name + "_" + std::to_string(i);
    sprite->size = {1.0f, 1.0f};
    sprite->parts.push_back(
        SpritePart(Shape2D::Polygon(engine::ShapeDef::Star({0, 0}, 0.17f, 0.075f, 5, 0.0f)), carrier.mark));
    for (const auto& [a, b] : cracks[i]) sprite->parts.push_back(SpritePart(Shape2D::Line(a, b, 0.05f), carrier.crack));
    pictures.push_back(sprite);
  }
  return pictures;
}

engine::Template ThemeTemplates::Carrier(const ThemeLook& look) {
  ThemeLook::Carrier carrier = look.carrier;
  ThemeLook::Body body = look.body;
  std::vector<engine::SpriteRef> pictures = CarrierPictures(carrier);
  auto base = std::make_shared<engine::Sprite>();
  base->name = carrier.name;
  base->size = {1.0f, 1.0f};
  base->parts.push_back(SpritePart(Shape2D::RoundedRect({0.86f, 0.86f}, 0.14f), carrier.body));
  base->parts.push_back(SpritePart(Shape2D::Capsule({-0.43f, 0.0f}, {0.43f, 0.0f}, 0.07f), carrier.band));
  base->parts.push_back(SpritePart(Shape2D::Capsule({0.0f, -0.43f}, {0.0f, 0.43f}, 0.07f), carrier.band));
  auto emblem = std::make_shared<engine::Sprite>();
  emblem->name = carrier.name + "_emblem";
  emblem->size = {1.0f, 1.0f};
  emblem->parts.push_back(SpritePart(Shape2D::Circle(0.24f), Color::White()));

  return engine::Template::FromRecipe(carrier.name, [=](GameObject& root) {
    root.SetName(carrier.name);
    auto* container = root.AddComponent<PowerUpContainer>();
    GameObject* crate = Child(root, "Crate", {0.0f, body.radius, 0.0f});
    crate->transform().SetLocalScale(glm::vec3(body.radius / 0.5f));
    AddSpin(*crate, body.spinSpeed);
    auto* r = crate->AddComponent<engine::SpriteRenderer>(base);
    // Slot 0 the crate (its own colours), slot 1 the emblem in the value's colour, slot 2 the
    // picture that shows the damage.
    auto emblemMaterial = engine::Material::Create("CarrierEmblem");
    emblemMaterial->SetMainTexture(emblem);
    r->SetSharedMaterials({FixedMaterial("CarrierBase"), emblemMaterial, FixedMaterial("CarrierPicture")});
    container->backgroundRenderer.Reset(r);
    container->backgroundMaterialIndex = 2;
    container->backgroundTextures = pictures;
  });
}

GameObject* ThemeTemplates::NumberPlate(GameObject& canvas, const char* name, Color color,
                                        const ThemeLook::Number& number) {
  GameObject* p = Child(canvas, name);
  auto* image = p->AddComponent<engine::Image>();
  // A capsule with fully round ends and a soft shadow below, as the game's buttons and badges:
  // a square plate reads as a sticker pasted on the body.
  const int radius = std::max(1, static_cast<int>(std::lround(number.plateHeight * 0.5f)));
  const std::string sprite = "theme/number_plate_" + std::to_string(radius);
  if (!engine::SpriteLibrary::Has(sprite)) engine::SpriteArt::RoundedRect(sprite, radius);
  image->SetSprite(sprite);
  image->SetType(engine::Image::Type::Sliced);
  image->SetDropShadow(Color(0.0f, 0.0f, 0.0f, 0.28f * color.a), {0.0f, -6.0f});
  image->SetColor(color);
  image->SetRaycastTarget(false);
  engine::RectTransform::Require(p)->SetSizeDelta({100.0f, number.plateHeight});
  return p;
}

engine::Text* ThemeTemplates::NumberLabel(GameObject& canvas, const ThemeLook::Number& number) {
  GameObject* label = Child(canvas, "Value");
  auto* text = label->AddComponent<engine::Text>();
  text->SetFontSize(number.fontSize);
  text->SetFontStyle(engine::FontStyle::Bold);
  text->SetAlignment(engine::TextAnchor::MiddleCenter);
  text->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
  text->SetVerticalOverflow(engine::VerticalWrapMode::Overflow);
  text->SetColor(number.color);
  text->SetRaycastTarget(false);
  engine::RectTransform::Require(label)->SetSizeDelta({300.0f, number.plateHeight});
  return text;
}

engine::Template ThemeTemplates::EnemyBody(const ThemeLook& look) {
  ThemeLook::Body body = look.body;
  ThemeLook::Number number = look.number;
  return engine::Template::FromRecipe("Enemy", [body, number](GameObject& root) {
    root.SetName("Enemy");
    SetEnemyLayer(root);
    auto* rigidbody = root.AddComponent<engine::Rigidbody2D>();
    rigidbody->SetGravityScale(body.gravityScale);
    rigidbody->SetDrag(body.drag);
    rigidbody->SetFreezeRotation(true);
    rigidbody->SetMass(body.mass);
    auto* controller = root.AddComponent<EnemyController>();
    auto* value = root.AddComponent<EnemyValue>();
    auto* movement = root.AddComponent<EnemyMovement>();
    auto* skin = root.AddComponent<EnemySkin>();
    controller->value.Reset(value);
    controller->movement.Reset(movement);
    controller->skin.Reset(skin);

    GameObject* colliderObject = Child(root, "Collider", {0.0f, body.radius, 0.0f});
    auto* collider = colliderObject->AddComponent<engine::CircleCollider2D>(body.radius);
    collider->SetSharedMaterial(engine::PhysicsMaterial2D{body.friction, body.bounciness});
    colliderObject->AddComponent<EnemyCollider>();
    GroundShadow(root, 0.84f * body.radius, body.shadowFadeHeight);

    GameObject* canvasObject = Child(root, "Canvas", {0.0f, 0.6f, -0.01f});
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::RenderMode::WorldSpace);
    engine::RectTransform* canvasRect = engine::RectTransform::Require(canvasObject);
    canvasRect->SetSizeDelta({300.0f, number.plateHeight});
    canvasObject->transform().SetLocalScale(glm::vec3(kCanvasScale));
    auto* wobble = canvasObject->AddComponent<PingPongRotateAnimation>();
    wobble->_rectTrans.Reset(canvasRect);

    GameObject* dark = NumberPlate(*canvasObject, "DarkPlate", number.darkPlate, number);
    GameObject* light = NumberPlate(*canvasObject, "LightPlate", number.lightPlate, number);
    engine::Text* text = NumberLabel(*canvasObject, number);

    controller->_canvasTransform.Reset(canvasObject);
    controller->_blackValueBg.Reset(dark);
    controller->_whileValueBg.Reset(light);
    controller->rotateCanvasAnim.Reset(wobble);
    value->_canvas.Reset(canvasObject);
    value->_valueText.Reset(text);
    value->_blackValueBgTrans.Reset(engine::RectTransform::Of(dark));
    value->_whileValueBgTrans.Reset(engine::RectTransform::Of(light));
    value->_margin = number.margin;
    value->_color1 = number.color;
    value->_color2 = number.flash;
  });
}

engine::Template ThemeTemplates::HitEffect(const ThemeLook::Effect& effect) {
  return engine::Template::FromRecipe("HitEnemyVFX", [effect](GameObject& root) {
    auto* vfx = root.AddComponent<HitEnemyVFX>();
    vfx->lifeTime = effect.lifeTime;
    ConfigureBurst(*root.AddComponent<engine::ParticleSystem>(), effect, effect.count, 1.0f, 1.0f, effect.color);
  });
}

engine::Template ThemeTemplates::DieEffect(const ThemeLook::Effect& effect) {
  return engine::Template::FromRecipe("EnemyDieVFX", [effect](GameObject& root) {
    auto* vfx = root.AddComponent<EnemyDieVFX>();
    vfx->lifeTime = effect.lifeTime;
    ConfigureBurst(*root.AddComponent<engine::ParticleSystem>(), effect, effect.count, 1.0f, 1.0f, effect.color);
    if (effect.puffCount > 0) {
      ConfigureBurst(*Child(root, "Puff")->AddComponent<engine::ParticleSystem>(), effect, effect.puffCount, 3.0f,
                     0.35f, effect.puffColor);
    }
  });
}

engine::SpriteRef ThemeTemplates::Background(const ThemeLook::Background& bg) {
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->name = "Background";
  // Hundreds of static shapes: drawn once into a texture, then shown as one quad.
  sprite->cacheAsTexture = true;
  const glm::vec2 half = 0.5f * kBackgroundSize;
  sprite->size = 2.0f * half;
  sprite->parts.push_back(SpritePart(Shape2D::RoundedRect(2.0f * half, 0.0f), bg.color));
  const Color a = bg.accent;
  if (bg.pattern == "dots") {
    for (float y = -half.y + 0.5f; y < half.y; y += 1.0f)
      for (float x = -half.x + 0.5f; x < half.x; x += 1.0f) {
        float dx = static_cast<int>(std::floor(y)) % 2 == 0 ? 0.0f : 0.5f;
        sprite->parts.push_back(SpritePart(Shape2D::Circle(0.07f, {x + dx, y}), a));
      }
  } else if (bg.pattern == "stripes") {
    for (float x = -half.x - half.y; x < half.x + half.y; x += 1.4f)
      sprite->parts.push_back(SpritePart(Shape2D::Line({x, -half.y}, {x + half.y, half.y}, 0.25f), a));
  } else if (bg.pattern == "grid") {
    for (float x = -half.x; x <= half.x; x += 1.5f)
      sprite->parts.push_back(SpritePart(Shape2D::Line({x, -half.y}, {x, half.y}, 0.04f), a));
    for (float y = -half.y; y <= half.y; y += 1.5f)
      sprite->parts.push_back(SpritePart(Shape2D::Line({-half.x, y}, {half.x, y}, 0.04f), a));
  } else if (bg.pattern == "bubbles") {
    engine::Random random(77);
    for (int i = 0; i < 45; ++i) {
      glm::vec2 c(random.Range(-half.x, half.x), random.Range(-half.y, half.y));
      sprite->parts.push_back(SpritePart(Shape2D::Circle(random.Range(0.15f, 0.9f), c), a));
    }
  } else if (bg.pattern == "chevrons") {
    for (float y = -half.y; y < half.y; y += 1.6f)
      for (float x = -half.x; x < half.x; x += 1.6f) {
        sprite->parts.push_back(SpritePart(Shape2D::Line({x, y}, {x + 0.4f, y + 0.4f}, 0.12f), a));
        sprite->parts.push_back(SpritePart(Shape2D::Line({x + 0.4f, y + 0.4f}, {x + 0.8f, y}, 0.12f), a));
      }
  }
  return sprite;
}

void ThemeTemplates::ReserveBackground() {
  engine::Graphics* graphics = engine::Graphics::Current();
  const float width = static_cast<float>(engine::Screen::width());
  const float height = static_cast<float>(engine::Screen::height());
  if (!graphics || !(width > 0) || !(height > 0)) return;
  // As the renderer sizes a cached picture: one texel per pixel of the game camera's view, the
  // background at scale 1.
  const float unitsHigh = 2.0f * CameraSizeAdapter::OrthographicSizeFor(PlayArea::kCameraSize, width, height);
  const glm::vec2 extent = kBackgroundSize * (height / unitsHigh) * graphics->pixelScale();
  const glm::ivec2 size = engine::Sprite::CachedSize(extent);
  graphics->ReserveTexture(size.x, size.y);
}

engine::Template ThemeTemplates::Theme(const ThemeLook& look) {
  std::vector<engine::Template> skins;
  for (const auto& s : look.skins) skins.push_back(Skin(s, look.body));
  engine::Template enemy = EnemyBody(look);
  engine::Template carrier = Carrier(look);
  engine::Template boss = BossTemplates::Boss(look);
  engine::Template hit = HitEffect(look.hit);
  engine::Template die = DieEffect(look.die);
  engine::SpriteRef background = Background(look.background);
  ThemeLook copy = look;
  return engine::Template::FromRecipe(look.templateName, [=](GameObject& root) {
    root.SetName(copy.templateName);
    auto* theme = root.AddComponent<::Theme>();
    theme->SetEnemyColors(copy.enemyColors);
    theme->SetThemeStyle(copy.style);
    theme->SetEnemyTemplate(enemy);
    theme->SetEnemySkins(skins);
    theme->SetPowerUpContainerSkin(carrier);
    theme->SetBossTemplate(boss);
    theme->SetHitEnemyVFXTemplate(hit);
    theme->SetEnemyDieVFXTemplate(die);
    GameObject* bg = Child(root, "Background", {0.0f, 0.0f, kBackgroundDepth});
    bg->AddComponent<engine::SpriteRenderer>(background);
  });
}
