#pragma once
#include "engine/core/Component.h"

/// Kept in the scenes; does nothing.
class ScoreBoard : public engine::Component {
 public:
  ENGINE_CLONEABLE(ScoreBoard)
};
