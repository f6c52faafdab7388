#pragma once
#include "Database/CharacterDefinition.h"
#include "UI/Store/ProductItem.h"

/// A store cell of a character.
class CharacterItem : public ProductItem {
 public:
  ENGINE_CLONEABLE(CharacterItem)

  CharacterDefinition character;
  /// Heights of the picture and its shadow holder for the tall characters.
  float _dogIconAnchorPositionY = 137.0f;
  float _dogShadowAnchorPositionY = -117.0f;

  void Init(const std::any& value) override;
  void Unlock() override;
  void RefreshUnlockProgress() override;
};
