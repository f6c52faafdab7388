#pragma once
#include "engine/haptics/Haptics.h"

namespace engine {

/// Counts what the game asks of the haptics facility; supported or not as the test sets it.
/// Installs itself while alive.
class FakeHaptics : public Haptics {
 public:
  explicit FakeHaptics(bool supported = true) : supported(supported) { SetCurrent(this); }
  ~FakeHaptics() override { SetCurrent(nullptr); }
  FakeHaptics(const FakeHaptics&) = delete;
  FakeHaptics& operator=(const FakeHaptics&) = delete;

  void Initialize() override { ++initializeCalls; }
  void Release() override { ++releaseCalls; }
  bool IsSupported() const override {
    ++supportQueries;
    return supported;
  }
  void LightImpact() override { ++lightImpacts; }

  bool supported;
  int initializeCalls = 0;
  int releaseCalls = 0;
  mutable int supportQueries = 0;
  int lightImpacts = 0;
};

}  // namespace engine
