#include "Scenes/GemTemplates.h"

#include <vector>

#include "Collectable/DroppableBehaviour.h"
#include "Collectable/Gem/Gem.h"
#include "Collectable/Gem/GemDummy.h"
#include "Collectable/LifeControl.h"
#include "Screens/UiStyle.h"
#include "Screens/WalletScreen.h"
#include "Shared/Blink.h"
#include "Shared/Layers.h"
#include "Shared/TemplateParts.h"
#include "Tools/AudioClips.h"
#include "UI/Gems/GemNumberAnimationController.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ShapeRenderer.h"

using engine::Color;
using engine::Shape2D;
using engine::ShapeRenderer;

namespace {

constexpr float kHalf = TemplateParts::kGemWidth * 0.5f;

/// A brilliant seen from the side: a flat table, a short crown and a pointed pavilion.
struct Cut {
  glm::vec2 girdleLeft{-kHalf, 0.06f}, tableLeft{-0.55f * kHalf, 0.17f}, tableRight{0.55f * kHalf, 0.17f},
      girdleRight{kHalf, 0.06f}, culet{0.0f, -0.2f}, innerLeft{-0.32f * kHalf, 0.06f}, innerRight{0.32f * kHalf, 0.06f};
};

// Scales about the origin, not outwards by a fixed margin: at 1.16 the side tips go from 0.22 to
// 0.255 and the bottom tip from -0.2 to -0.232.
std::vector<glm::vec2> Grown(std::vector<glm::vec2> points, float by) {
  for (glm::vec2& p : points) p *= by;
  return points;
}

/// Adds the gem's shapes to `root`; returns the base shape (the one the material colours) and
/// collects every renderer in `all`.
ShapeRenderer* AddGemShapes(engine::GameObject& root, std::vector<engine::Ref<engine::Renderer>>& all) {
  const Cut c;
  // Counts up with each added shape, so the rim gets 0, the base 1 and the last glint 7; moving a
  // call changes what covers what.
  int order = 0;
  auto add = [&](const Shape2D& shape, const Color& color) {
    auto* r = root.AddComponent<ShapeRenderer>(shape, color);
    r->sortingOrder = order++;
    all.emplace_back(r);
    return r;
  };
  const std::vector<glm::vec2> outline = {c.girdleLeft, c.tableLeft, c.tableRight, c.girdleRight, c.culet};
  // A dark rim keeps every colour readable on light and dark backgrounds.
  add(Shape2D::Polygon(Grown(outline, 1.16f)), Color(0.0f, 0.0f, 0.0f, 0.35f));
  ShapeRenderer* base = add(Shape2D::Polygon(outline), Color::White());
  const Color light(1.0f, 1.0f, 1.0f, 0.45f), softLight(1.0f, 1.0f, 1.0f, 0.2f);
  const Color shade(0.0f, 0.0f, 0.0f, 0.14f), deepShade(0.0f, 0.0f, 0.0f, 0.28f);
  add(Shape2D::Polygon({c.innerLeft, c.tableLeft, c.tableRight, c.innerRight}), light);
  add(Shape2D::Polygon({c.girdleLeft, c.tableLeft, c.innerLeft}), softLight);
  add(Shape2D::Polygon({c.tableRight, c.girdleRight, c.innerRight}), shade);
  add(Shape2D::Polygon({c.girdleLeft, c.innerLeft, c.culet}), softLight);
  add(Shape2D::Polygon({c.innerRight, c.girdleRight, c.culet}), deepShade);
  add(Shape2D::Circle(0.025f, {-0.3f * kHalf, 0.13f}), Color(1.0f, 1.0f, 1.0f, 0.9f));
  return base;
}

}  // namespace

namespace GemTemplates {

engine::Template Gem() {
  return engine::Template::FromRecipe(
      "Gem",
      [](engine::GameObject& root) {
        root.SetLayer(Layers::Gem());
        std::vector<engine::Ref<engine::Renderer>> renderers;
        ShapeRenderer* base = AddGemShapes(root, renderers);

        auto* body = root.AddComponent<engine::Rigidbody2D>();
        // A round collider would otherwise roll along the floor and turn the drawn facets with it.
        body->SetFreezeRotation(true);
        // Smaller than the half width of 0.22, so the side tips reach 0.04 past the contact
        // circle.
        auto* collider = root.AddComponent<engine::CircleCollider2D>(0.18f);
        // Bouncy enough for two or three hops before it lies still.
        engine::PhysicsMaterial2D surface;
        surface.bounciness = 0.5f;
        surface.friction = 0.4f;
        collider->SetSharedMaterial(surface);

        auto* drop = root.AddComponent<DroppableBehaviour>();
        drop->_rigidbody = body;
        auto* blink = root.AddComponent<Blink>();
        blink->_renderers = renderers;
        // Off at first, so a fresh gem shows steadily; LifeControl gets the handle just below.
        blink->SetEnabled(false);
        auto* life = root.AddComponent<LifeControl>();
        life->blink = blink;
        // The leading :: names the global class; plain Gem would find the function this recipe
        // sits in.
        auto* gem = root.AddComponent<::Gem>();
        gem->meshRenderer = base;
        gem->_collectedAudioClip = AudioClips::Get(AudioClips::kGemCollected);
        // The "+value" that rises where the gem was picked up, flashing white and gem blue.
        auto* popup = root.AddComponent<GemNumberAnimationController>();
        popup->_gem = gem;
        popup->_animationTemplate = WalletScreen::GemPopup();
        popup->_startColor = Color::White();
        popup->_endColor = UiStyle::Current().colors.gem;
        gem->uiControllers.emplace_back(popup);
      },
      false);
}

engine::Template GemDummy() {
  return engine::Template::FromRecipe(
      "GemDummy",
      [](engine::GameObject& root) {
        std::vector<engine::Ref<engine::Renderer>> renderers;
        ShapeRenderer* base = AddGemShapes(root, renderers);
        auto* dummy = root.AddComponent<::GemDummy>();
        dummy->_renderer = base;
      },
      false);
}

}  // namespace GemTemplates
