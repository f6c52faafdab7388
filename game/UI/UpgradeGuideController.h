#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/ui/Image.h"

/// The arrows over the upgrade tabs: each shows while an upgrade of its tab is affordable, until
/// a purchase on that tab (or the menu) latches it off; disabling the guide releases the latches.
class UpgradeGuideController : public engine::Component {
 public:
  ENGINE_CLONEABLE(UpgradeGuideController)

  /// One arrow per tab: 0 weapons, 1 pet, 2 income.
  std::vector<engine::Ref<engine::Image>> _arrows;

  /// Keeps arrow `id` hidden until the guide is disabled; an id outside the arrows is ignored.
  void Hide(int id);

  bool needActive(int id) const;
  bool forceDisabled(int id) const;

  void Start() override;
  void Update() override;
  void OnDisable() override;
  void RemapRefs(const engine::CloneMap& map) override { map.Remap(_arrows); }

 private:
  std::vector<bool> _needActive;
  std::vector<bool> _forceDisable;
};
