#pragma once
#include <string>

#include "engine/core/Template.h"

/// The characters and their bullets as flat shapes, registered under the template names of the
/// character table ("character_1", "bullet_light_1", ...). The first characters each have a look of
/// their own; later ones reuse those looks in other colours.
namespace CharacterTemplates {

/// Bullets fly on a layer of their own, which meets only enemies and the recycle zone.
inline constexpr const char* kBulletLayer = "Bullet";

/// Registers every character and bullet template of the character table, plus the fallbacks.
void RegisterAll();

/// Shown when a character's template is missing.
engine::Template FallbackCharacter();
/// Used when a bullet template is missing.
engine::Template FallbackBullet();

/// Template of character number `index` (1-based; numbers past the table reuse its looks).
engine::Template Character(int index);
/// A bullet of character `index`: light ones for dark themes, dark ones for light themes.
engine::Template BulletFor(int index, bool light);

}  // namespace CharacterTemplates
