#pragma once
#include "Database/ThemeDefinition.h"
#include "UI/Store/ProductItem.h"

/// A store cell of a theme.
class ThemeItem : public ProductItem {
 public:
  ENGINE_CLONEABLE(ThemeItem)

  ThemeDefinition theme;

  void Init(const std::any& value) override;
  void Unlock() override;
  void RefreshUnlockProgress() override;
};
