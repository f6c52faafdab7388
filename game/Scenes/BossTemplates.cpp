#include "Scenes/BossTemplates.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Enemy/Boss/BossController.h"
#include "Enemy/Boss/BossMovement.h"
#include "Enemy/EnemyCollider.h"
#include "Enemy/EnemyValue.h"
#include "Shared/Layers.h"
#include "Shared/TemplateParts.h"
#include "UI/Animations/Base/PingPongRotateAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Material.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Shape2D;

constexpr float kPi = 3.14159265358979f;
constexpr float kCanvasScale = 0.02f;

using TemplateParts::Child;

std::vector<glm::vec2> Spikes(float outer, float inner, int points) {
  std::vector<glm::vec2> pts;
  for (int i = 0; i < points * 2; ++i) {
    float r = i % 2 == 0 ? outer : inner;
    float a = kPi / 2.0f + kPi * static_cast<float>(i) / static_cast<float>(points);
    pts.push_back(r * glm::vec2(std::cos(a), std::sin(a)));
  }
  return pts;
}

}  // namespace

engine::Template BossTemplates::Boss(const ThemeLook& look) {
  // The strongest colour of the theme's ramp, with the ramp's end as its detail colour.
  Color main = look.enemyColors.empty() ? Color::FromBytes(210, 60, 60) : look.enemyColors.front();
  Color detail = look.enemyColors.size() > 1 ? look.enemyColors.back() : Color::White();
  ThemeLook::Number number = look.number;
  return engine::Template::FromRecipe("Boss", [main, detail, number](GameObject& root) {
    root.SetName("Boss");
    int layer = Layers::Enemy();
    if (layer >= 0) root.SetLayer(layer);
    root.transform().SetPosition({0.0f, kOriginY + kGlideHeight, 0.0f});
    // The path sets the transform itself: physics only reports the hits.
    auto* rigidbody = root.AddComponent<engine::Rigidbody2D>();
    rigidbody->SetIsKinematic(true);
    rigidbody->SetFreezeRotation(true);
    auto* controller = root.AddComponent<BossController>();
    auto* value = root.AddComponent<EnemyValue>();
    auto* movement = root.AddComponent<BossMovement>();
    movement->gameHeight = kGlideHeight;
    movement->gameHalfWidth = 2.5f;
    movement->bossWidth = kWidth;
    movement->bossHeight = kHeight;
    movement->bossOriginPos = {0.0f, kOriginY, 0.0f};
    controller->value.Reset(value);
    controller->movement.Reset(movement);
    controller->_spawnPositionOffset = {0.0f, -0.6f, 0.0f};

    GameObject* colliderObject = Child(root, "Collider");
    colliderObject->AddComponent<engine::CircleCollider2D>(kWidth / 2.0f);
    colliderObject->AddComponent<EnemyCollider>();

    auto material = std::make_shared<engine::Material>("BossSkin", false);
    material->DeclareTexture(engine::Material::kMainTex);
    GameObject* shape = Child(root, "Shape");
    int order = 0;
    auto part = [&](Shape2D s, Color c) {
      auto* r = Child(*shape, "Part" + std::to_string(order))->AddComponent<engine::ShapeRenderer>(s, c);
      r->SetSharedMaterial(material);
      r->sortingOrder = order++;
    };
    part(Shape2D::Polygon(Spikes(kWidth * 0.62f, kWidth * 0.45f, 10)), detail);
    part(Shape2D::Circle(kWidth * 0.46f), main);
    part(Shape2D::Capsule({-0.55f, 0.35f}, {-0.2f, 0.22f}, 0.07f), detail);
    part(Shape2D::Capsule({0.55f, 0.35f}, {0.2f, 0.22f}, 0.07f), detail);
    part(Shape2D::Circle(0.13f, {-0.36f, 0.08f}), detail);
    part(Shape2D::Circle(0.13f, {0.36f, 0.08f}), detail);

    GameObject* fury = Child(*shape, "Fury");
    fury->AddComponent<engine::ShapeRenderer>(Shape2D::Circle(kWidth * 0.7f), main.WithAlpha(0.35f))->sortingOrder = -1;
    controller->furyVFX.Reset(fury);

    GameObject* canvasObject = Child(root, "Canvas", {0.0f, -0.35f, -0.01f});
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::RenderMode::WorldSpace);
    engine::RectTransform::Require(canvasObject)->SetSizeDelta({300.0f, number.plateHeight});
    canvasObject->transform().SetLocalScale(glm::vec3(kCanvasScale));
    GameObject* plate = Child(*canvasObject, "DarkPlate");
    auto* image = plate->AddComponent<engine::Image>();
    image->SetColor(number.darkPlate);
    image->SetRaycastTarget(false);
    engine::RectTransform::Require(plate)->SetSizeDelta({100.0f, number.plateHeight});
    GameObject* label = Child(*canvasObject, "Value");
    auto* text = label->AddComponent<engine::Text>();
    text->SetFontSize(number.fontSize);
    text->SetFontStyle(engine::FontStyle::Bold);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    text->SetVerticalOverflow(engine::VerticalWrapMode::Overflow);
    text->SetColor(number.color);
    text->SetRaycastTarget(false);
    engine::RectTransform::Require(label)->SetSizeDelta({300.0f, number.plateHeight});
    value->_canvas.Reset(canvasObject);
    value->_valueText.Reset(text);
    value->_blackValueBgTrans.Reset(engine::RectTransform::Of(plate));
    value->_margin = number.margin;
    value->_color1 = number.color;
    value->_color2 = number.flash;
  });
}
