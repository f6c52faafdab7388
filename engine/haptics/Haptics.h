#pragma once

namespace engine {

/// The device's haptic feedback. Desktop machines have none: the default facility reports
/// haptics as unsupported and does nothing. Tests install a FakeHaptics.
class Haptics {
 public:
  virtual ~Haptics() = default;
  /// Prepares the facility (only some platforms need it).
  virtual void Initialize() {}
  virtual void Release() {}
  virtual bool IsSupported() const { return false; }
  /// One short, light tap.
  virtual void LightImpact() {}

  /// The installed facility, or the unsupported desktop one.
  static Haptics& Current();
  /// nullptr goes back to the desktop one.
  static void SetCurrent(Haptics* haptics);
};

}  // namespace engine
