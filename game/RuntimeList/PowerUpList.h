#pragma once
#include "RuntimeList/RuntimeList.h"
#include "engine/core/Object.h"

class PowerUp;

/// The power-ups active on the player. Weak handles, so a destroyed one reads as empty.
class PowerUpList : public RuntimeList<engine::Ref<PowerUp>> {};
