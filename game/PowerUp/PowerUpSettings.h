#pragma once
#include <string>
#include <string_view>

#include "engine/json/Json.h"

/// The designer's values of the power-ups (assets/powerups.json): how long each kind runs and the
/// few numbers of its effect, and the life of a pickup lying in the field. A missing file or
/// member keeps the default; a bad value is logged and keeps its default.
struct PowerUpSettings {
  static constexpr const char* kAssetFile = "powerups.json";

  struct Pickup {
    float life = 10.0f;
    float blinkingTime = 3.0f;
    float volume = 0.8f;
  } pickup;
  struct Gems {
    float duration = 0.5f;
  } gems;
  struct Brother {
    float duration = 10.0f;
  } brother;
  struct Fist {
    float duration = 8.0f;
    float interval = 1.0f;
    float speed = 7.0f;
    float distanceThreshold = 0.5f;
  } fist;
  struct TimeSlow {
    float duration = 8.0f;
    float minInterval = 0.2f;
    float maxInterval = 0.4f;
    float delay = 0.2f;
  } timeSlow;
  struct Shield {
    float duration = 10.0f;
    float blinkingTime = 3.0f;
    float rotateDuration = 2.0f;
  } shield;

  static PowerUpSettings FromJsonText(std::string_view text, std::string_view source);
  static PowerUpSettings FromJson(const engine::Json& json, std::string_view source);
  /// The shipped file; the defaults, with a log line, when it is missing or unreadable.
  static PowerUpSettings LoadAsset();
};
