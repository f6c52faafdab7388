#pragma once
#include <optional>
#include <string>

#include "Database/CharacterDefinition.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/render/Animator.h"

class Blink;
class CharacterCollider;

/// Loads the active (or a random owned) character's template as a child of the player object
/// and hands its parts (collider, animator, blinker, bullets) to the player's other components.
class PlayerCharacter : public engine::Component {
 public:
  ENGINE_CLONEABLE(PlayerCharacter)

  /// Loads the character the profile asks for, unless it is the one loaded.
  void Reload();
  void LoadCharacter(const CharacterDefinition& characterData);
  void InitCharacterComponents(const CharacterDefinition& characterData);
  /// Destroys the loaded character object.
  void CleanUp();
  /// The character object back at local position zero.
  void Reset();
  void SetColliderEnabled(bool enabled);

  /// The character's fire point, or nullptr.
  engine::Transform* firePoint() const;
  engine::GameObject* character() const { return _character.Get(); }

  void RemapRefs(const engine::CloneMap& map) override;

  engine::Ref<CharacterCollider> characterCollider;
  engine::Ref<engine::Animator> animator;
  engine::Ref<Blink> blink;
  engine::Template lightBulletTemplate;
  engine::Template darkBulletTemplate;
  float bulletPadding = 0.0f;
  /// Raised after a character has been loaded.
  engine::Event<> onReloadFinished;

  /// Shown, with an error line, when a character's template is missing: the game stays playable.
  engine::Template fallbackCharacterTemplate;
  /// Used, with an error line, for a bullet template that is missing.
  engine::Template fallbackBulletTemplate;

 private:
  engine::Template LoadTemplateOrFallback(const std::string& name, const engine::Template& fallback) const;

  engine::Ref<engine::GameObject> _character;
};
