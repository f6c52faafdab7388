#pragma once

#include "Screens/FrontEndFlow.h"

/// What the self-playing pilot does on each screen of the flow, as a player would: the guide
/// first; then play, revive and claim by the ad policy; between levels now and then (on a fixed
/// schedule, so a seeded run is the same every time) the sign-in when it can be claimed, the
/// upgrades when something is affordable (it buys what it can on every tab and tries another
/// owned pet), the store (another owned character and theme, if any) and the settings (looked
/// at, the switches left as they are); the offline income and unlock pop-ups when they show.
/// Every screen's visit is logged.
class AutoPilotPlan {
 public:
  static void Register(const FrontEndFlow::Screens& screens);
};
