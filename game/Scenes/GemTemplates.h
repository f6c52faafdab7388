#pragma once
#include "engine/core/Template.h"

/// The gem pickup and its flying copy as flat faceted shapes. Their base shape takes the colour
/// of the gem's material (its table entry's), the facets shade it with light and shadow.
namespace GemTemplates {

/// The pickup: a falling, bouncing body on the `Gem` layer that lives and blinks (LifeControl,
/// Blink) and is collected on contact (Gem).
engine::Template Gem();
/// The copy that flies to the level gem counter (GemDummy).
engine::Template GemDummy();

}  // namespace GemTemplates
