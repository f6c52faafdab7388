#pragma once

/// The settings every timed effect is started with. Callers derive their own records from it; one
/// record may be shared by all the enemies that receive an enemy-wide effect.
struct BaseBuffParameter {
  virtual ~BaseBuffParameter() = default;

  float multipler = 0.0f;
  /// Seconds.
  float duration = 0.0f;
};
