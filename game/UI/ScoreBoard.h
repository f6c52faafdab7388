#pragma once
#include "engine/core/Component.h"

/// A placeholder the main menu still carries on its best-score panel, kept so the scene keeps its
/// parts; it does nothing (the menu controller writes the score).
class ScoreBoard : public engine::Component {
 public:
  ENGINE_CLONEABLE(ScoreBoard)
};
