#pragma once
#include <vector>

#include "Theme/ThemeLook.h"
#include "engine/core/Template.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"

/// Builds a theme's templates from its look: the enemy body with its number display, the skins,
/// the carrier skin, the hit and death effects, the background and the theme object itself.
/// Everything is flat vector art made of the engine's shapes, procedural sprites and particles.
class ThemeTemplates {
 public:
  static engine::Template Theme(const ThemeLook& look);
  static engine::Template EnemyBody(const ThemeLook& look);
  static engine::Template Skin(const ThemeLook::Skin& skin, const ThemeLook::Body& body);
  static engine::Template Carrier(const ThemeLook& look);
  static engine::Template HitEffect(const ThemeLook::Effect& effect);
  static engine::Template DieEffect(const ThemeLook::Effect& effect);
  static engine::SpriteRef Background(const ThemeLook::Background& background);
  /// Makes ready the memory of the background's picture at the size the game scene will show it
  /// on this screen, so the scene's first frame does not take it in (a background is larger than
  /// the view, tens of megabytes on a phone's screen). Nothing on a backend without textures.
  static void ReserveBackground();
  /// The carrier's pictures, from undamaged to most damaged.
  static std::vector<engine::SpriteRef> CarrierPictures(const ThemeLook::Carrier& carrier);
  /// A plate behind an enemy's number on its world-space canvas, in `color`.
  static engine::GameObject* NumberPlate(engine::GameObject& canvas, const char* name, engine::Color color,
                                         const ThemeLook::Number& number);
  /// The label of an enemy's number on its world-space canvas, over the plates.
  static engine::Text* NumberLabel(engine::GameObject& canvas, const ThemeLook::Number& number);
  /// A soft shadow on the floor under `body` (its parent), `halfWidth` across at full size, that
  /// shrinks to nothing as the body rises `fadeHeight` above the floor. Drawn just behind the body.
  static engine::GameObject* GroundShadow(engine::GameObject& body, float halfWidth, float fadeHeight);
  /// The spin of an enemy's drawing: about z only (a flat drawing turned about x or y would go
  /// edge-on), up to `maxSpeed` degrees per second either way.
  static void AddSpin(engine::GameObject& drawing, float maxSpeed);
  /// Draw depth of the background (behind every enemy slot).
  static constexpr float kBackgroundDepth = 600.0f;
  /// The background's extent in world units, centred on the view (larger than any screen shows).
  static constexpr glm::vec2 kBackgroundSize{14.0f, 26.0f};
};
