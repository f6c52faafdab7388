#pragma once
#include <any>
#include <string>
#include <vector>

#include "UI/Store/ProductItem.h"
#include "UI/Store/UnlockConditionController.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

struct CharacterDefinition;
struct ThemeDefinition;

/// The store: two tabs, characters and themes, each a scrolling grid of three columns with a
/// fixed random cell first and one cell per definition in table order. An owned cell can be
/// chosen, the random cell lets the game pick an owned one at each load, a locked cell shows its
/// progress and opens the unlock condition. The cells live while the store is open; the choice
/// is saved when it closes, and a changed choice reloads the stage.
class StoreController : public engine::Component {
 public:
  ENGINE_CLONEABLE(StoreController)

  engine::Ref<engine::Image> _bgImage;
  engine::Ref<engine::Image> _tabBgImage;
  std::string _tabCharacterSprite;
  std::string _tabThemeSprite;
  engine::Ref<engine::GameObject> _characterPanel;
  /// Template of a character cell, inactive; its own place is the grid's slot 0.
  engine::Ref<engine::GameObject> _characterItem;
  engine::Ref<engine::GameObject> _themePanel;
  engine::Ref<engine::GameObject> _themeItem;
  engine::Ref<UnlockConditionController> _unlockIntroduceController;
  engine::Ref<engine::Text> _unlockCountText;
  /// Distance between grid columns and rows.
  float _width = 330.0f;
  float _height = 440.0f;
  /// Scroll thresholds: a selected cell at or below them scrolls its grid to the bottom.
  float _characterReachBottom = -170.0f;
  float _themeReachBottom = 200.0f;
  engine::Color _characterBgColor = engine::Color::White();
  engine::Color _themeBgColor = engine::Color::White();
  engine::Ref<ProductItem> _randomThemeItem;
  engine::Ref<ProductItem> _randomCharacterItem;
  /// Raised on close when the choice changed; the stage reloads.
  engine::Event<> _uiRestartGameEvent;

  void ShowCharacterPanel();
  void ShowThemePanel();
  void OnCharacterRandomSelected();
  void OnThemeRandomSelected();
  void OnItemClicked(ProductItem* item);
  void ShowUnlockPanel(ProductItem* item);

  /// Grid place of definition `i`: slot i + 1 of three columns from the template at (x, y).
  glm::vec2 GetAnchorPositionByIndex(int i, float x, float y) const;

  const std::vector<engine::Ref<engine::GameObject>>& characterItems() const { return _characterItems; }
  const std::vector<engine::Ref<engine::GameObject>>& themeItems() const { return _themeItems; }
  ProductItem* currentCharacterItem() const { return _currentCharacterItem.Get(); }
  ProductItem* currentThemeItem() const { return _currentThemeItem.Get(); }

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void RemapRefs(const engine::CloneMap& map) override;

 private:
  template <typename T, typename Definition>
  ProductItem* CreatePanel(engine::GameObject* itemTemplate, const std::vector<Definition>& data,
                           const std::string& activeId, std::vector<engine::Ref<engine::GameObject>>& items);
  template <typename T>
  T* CreateOneItem(engine::GameObject* itemTemplate, glm::vec2 position, const std::any& data);
  static void ChangeSelectedItem(engine::Ref<ProductItem>& current, ProductItem* next);
  void SetUnlockCount(int unlock, int total);
  static void FocusToSelected(ProductItem* selected, float reachBottom);
  void OnCharacterClicked(ProductItem* item);
  void OnThemeClicked(ProductItem* item);

  engine::Ref<ProductItem> _currentCharacterItem;
  engine::Ref<ProductItem> _currentThemeItem;
  std::vector<engine::Ref<engine::GameObject>> _characterItems;
  std::vector<engine::Ref<engine::GameObject>> _themeItems;
  std::string _activeCharacterIdOnEnable;
  std::string _activeThemeIdOnEnable;
  bool _randomCharacterOnEnable = false;
  bool _randomThemeOnEnable = false;
};
