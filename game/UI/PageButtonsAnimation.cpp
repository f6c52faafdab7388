/*
 * Paints a row of tabs by swapping background sprites and changing icon opacity. Enabling gives
 * the row a neutral look. A click first returns all backgrounds to normal and then paints the
 * chosen one, so the previously selected tab need not be known.
 */
#include "UI/PageButtonsAnimation.h"

#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

void PageButtonsAnimation::OnEnable() {
  for (size_t i = 0; i < _btns.size(); ++i) SetButtonSprite(i, _normalBgSprites);
  for (size_t i = 0; i < _icons.size(); ++i) SetIconAlpha(i, 1.0f);
}

void PageButtonsAnimation::OnClick(int index) {
  _selectedIndex = index;
  for (size_t i = 0; i < _icons.size(); ++i) {
    SetIconAlpha(i, static_cast<int>(i) == index ? 1.0f : _transparency);
  }
  for (size_t i = 0; i < _btns.size(); ++i) SetButtonSprite(i, _normalBgSprites);
  // An index outside the row leaves every tab unselected rather than reading past the arrays.
  if (index >= 0) SetButtonSprite(static_cast<size_t>(index), _selectedBgSprites);
}

void PageButtonsAnimation::SetButtonSprite(size_t i, const std::vector<std::string>& sprites) {
  // Both lists are checked because the sprite list may be shorter than the row: with 4 buttons and
  // 3 sprites, button 3 keeps the sprite it has.
  if (i >= _btns.size() || i >= sprites.size()) return;
  engine::Button* button = _btns[i].Get();
  if (!button) return;
  engine::Image* image = dynamic_cast<engine::Image*>(button->targetGraphic());
  if (!image) image = button->GetComponent<engine::Image>();
  if (image) image->SetSprite(sprites[i]);
}

void PageButtonsAnimation::SetIconAlpha(size_t i, float alpha) {
  engine::Image* icon = _icons[i].Get();
  if (!icon) return;
  engine::Color c = icon->color();
  // Only the alpha is replaced, so the icon keeps its own tint.
  c.a = alpha;
  icon->SetColor(c);
}

void PageButtonsAnimation::RemapRefs(const engine::CloneMap& map) { map.Remap(_btns, _icons); }
