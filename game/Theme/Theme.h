#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Template.h"

/// The look of the play area: which enemy, boss and carrier skins level play uses, the hit and
/// death effects, the light or dark style and the enemy colour by value. One theme is current at
/// a time: the first one enabled while none is.
class Theme : public engine::Component {
 public:
  ENGINE_CLONEABLE(Theme)

  enum class ThemeStyle : int32_t { Light = 0, Dark = 1 };

  Theme();

  static Theme* current() { return s_current.Get(); }

  /// The colour of an enemy whose value is `value`, along the ramp from the highest values (first
  /// colour) down to value 0 (last colour).
  engine::Color GetEnemyColorForValue(float value) const;
  bool IsThemeStyleLight() const { return _themeStyle == ThemeStyle::Light; }

  /// The ramp lookup for a position t (0 = value 0, 1 = the top value) with n phases of width s.
  static engine::Color RampColor(const std::vector<engine::Color>& colors, int phaseCount, float lerpStep, float t);

  const std::vector<engine::Color>& enemyColors() const { return _enemyColors; }
  const engine::Template& enemyTemplate() const { return _enemyTemplate; }
  const std::vector<engine::Template>& enemySkins() const { return _enemySkins; }
  const engine::Template& powerUpContainerSkin() const { return _powerUpContainerSkin; }
  const engine::Template& bossTemplate() const { return _bossTemplate; }
  const engine::Template& hitEnemyVFXTemplate() const { return _hitEnemyVFXTemplate; }
  const engine::Template& enemyDieVFXTemplate() const { return _enemyDieVFXTemplate; }
  ThemeStyle themeStyle() const { return _themeStyle; }
  int enemyColorPhaseCount() const { return _enemyColorPhaseCount; }
  float enemyColorLerpStep() const { return _enemyColorLerpStep; }

  // Designer set-up (the theme's template fills these before the theme is enabled).
  void SetEnemyColors(std::vector<engine::Color> colors) { _enemyColors = std::move(colors); }
  void SetThemeStyle(ThemeStyle style) { _themeStyle = style; }
  void SetEnemyTemplate(engine::Template t) { _enemyTemplate = std::move(t); }
  void SetEnemySkins(std::vector<engine::Template> skins) { _enemySkins = std::move(skins); }
  void SetPowerUpContainerSkin(engine::Template t) { _powerUpContainerSkin = std::move(t); }
  void SetBossTemplate(engine::Template t) { _bossTemplate = std::move(t); }
  void SetHitEnemyVFXTemplate(engine::Template t) { _hitEnemyVFXTemplate = std::move(t); }
  void SetEnemyDieVFXTemplate(engine::Template t) { _enemyDieVFXTemplate = std::move(t); }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void StopBeingCurrent();

  static inline engine::Ref<Theme> s_current;

  std::vector<engine::Color> _enemyColors;
  ThemeStyle _themeStyle = ThemeStyle::Light;
  engine::Template _enemyTemplate;
  std::vector<engine::Template> _enemySkins;
  engine::Template _powerUpContainerSkin;
  engine::Template _bossTemplate;
  engine::Template _hitEnemyVFXTemplate;
  engine::Template _enemyDieVFXTemplate;
  float _enemyColorLerpStep = 0;
  int _enemyColorPhaseCount = 0;
};
