#pragma once
#include "RuntimeList/RuntimeList.h"
#include "engine/core/Object.h"

class EnemyController;

/// The live enemies of the level. Weak handles, so a destroyed enemy reads as empty, never dangles.
class EnemyList : public RuntimeList<engine::Ref<EnemyController>> {};
