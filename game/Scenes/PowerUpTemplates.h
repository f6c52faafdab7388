#pragma once
#include <memory>
#include <string>
#include <vector>

#include "PowerUp/PowerUp.h"
#include "PowerUp/PowerUpSettings.h"
#include "RuntimeList/EnemyList.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/render/Sprite.h"

/// The looks and templates of the power-ups, drawn from flat shapes: an icon per kind (the pickup's
/// face and the timer's picture), the pickups, the fist, the shield, the brother beside the
/// character, the slow-down mark on enemies, the pickup burst and the timer icon.
namespace PowerUpTemplates {

/// The icon sprite of a kind ("PowerUpIcon_Shield", ...), registered in the sprite library.
std::string IconName(PowerUp::PowerUpType type);
/// Registers the five icons and the timer's ring and disc (again, after a library clear).
void RegisterSprites();
/// The name term of a kind ("PowerUp_Shield", ...).
std::string NameTerm(PowerUp::PowerUpType type);

/// The five pickup templates, Gems first, as stored objects with the settings' values.
std::vector<engine::Ref<PowerUp>> Pickups(const PowerUpSettings& settings, const std::shared_ptr<EnemyList>& enemies);

engine::Template Fist(const PowerUpSettings& settings, const std::shared_ptr<EnemyList>& enemies);
engine::Template Shield();
engine::Template BrotherLook();
engine::Template SlowDownMark();
/// The burst where a power-up is collected.
engine::Template UseBurst();
/// Which side of the timer's picture its name stands on: towards the middle of the screen.
enum class NameSide { Left, Right };
/// Width and height of a timer's round gauge, in canvas units.
constexpr float kTimerIconSize = 136.0f;
/// One timer of the in-level display (a PowerUpIcon with its gauge, picture and name), at
/// anchored x `x` in its column.
engine::Template TimerIcon(NameSide side = NameSide::Left, float x = 440.0f);

}  // namespace PowerUpTemplates
