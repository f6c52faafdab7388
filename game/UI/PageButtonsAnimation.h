#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

/// The selection look of a row of tab buttons: the selected tab gets its selected background and
/// a fully opaque icon, the others their normal background and faded icons. The arrays are
/// parallel by index.
class PageButtonsAnimation : public engine::Component {
 public:
  ENGINE_CLONEABLE(PageButtonsAnimation)

  std::vector<engine::Ref<engine::Button>> _btns;
  std::vector<engine::Ref<engine::Image>> _icons;
  std::vector<std::string> _normalBgSprites;
  std::vector<std::string> _selectedBgSprites;
  /// Opacity of the icons of unselected tabs.
  float _transparency = 0.6f;
  int _selectedIndex = 0;

  /// Resets the row: normal backgrounds, opaque icons, no tab looking selected.
  void OnEnable() override;
  /// Each tab button calls this with its own index.
  void OnClick(int index);

  void RemapRefs(const engine::CloneMap& map) override;

 private:
  void SetButtonSprite(size_t i, const std::vector<std::string>& sprites);
  void SetIconAlpha(size_t i, float alpha);
};
