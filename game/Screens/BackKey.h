#pragma once
#include "Screens/FrontEndFlow.h"
#include "engine/core/Component.h"

/// The phone's back key (Esc on a desktop): takes the way back of the screen on top, as its own
/// button would (closes the top pop-up, leaves the store or the upgrades; in play it pauses, and
/// on the pause it resumes). A screen on top without a way back (the menu, the revive offer's
/// countdown, the guide) keeps the key to itself: nothing under it is pressed.
class BackKey : public engine::Component {
 public:
  ENGINE_CLONEABLE(BackKey)
  FrontEndFlow::Screens screens;

  void Update() override;
  /// The way back the key takes now (null: none).
  engine::Button* Target() const;
};
