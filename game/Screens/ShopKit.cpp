#include "Screens/ShopKit.h"

#include "Screens/ScreenKit.h"
#include "UI/Animations/SettingAnimationController.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/IconFont.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"

namespace ui = engine::ui;

ShopKit::PopUp ShopKit::MakePopUp(engine::Engine& engine, const std::string& name, glm::vec2 cardSize,
                                  const std::string& titleKey, int sortingOrder, int titleSize) {
  const UiStyle& style = UiStyle::Current();
  engine::Canvas* canvas = ScreenKit::Canvas(engine, name + "Canvas", sortingOrder);
  engine::RectTransform* root = ui::Stretched(canvas->transform(), name);
  root->gameObject()->SetActive(false);
  root->gameObject()->AddComponent<engine::CanvasGroup>();
  ScreenKit::Dim(root->transform());
  engine::RectTransform* card = ScreenKit::Panel(root->transform(), "Content", {0, 0}, cardSize);
  engine::RectTransform* header = ScreenKit::Pill(card->transform(), "Header", {0, cardSize.y * 0.5f},
                                                  {cardSize.x * 0.72f, 130}, style.colors.accent);
  // Titles differ in length between languages: one line, shrunk to the heading size.
  engine::Text* title = ScreenKit::Text(header->transform(), "Title", titleKey,
                                        titleSize > 0 ? titleSize : style.fontSizes.heading, style.colors.text);
  title->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
  auto* animation = root->gameObject()->AddComponent<SettingAnimationController>();
  animation->_contentPanel = card;
  animation->_duration = 0.3f;
  animation->_easeType = engine::Ease::BackOut;
  return {root, card, animation};
}

engine::Button* ShopKit::CloseButton(engine::RectTransform* card) {
  const UiStyle& style = UiStyle::Current();
  ScreenKit::StyledButton close =
      ScreenKit::IconButton(card->transform(), "CloseButton", engine::Icon::kClose, style.colors.danger, 100);
  close.rect->SetAnchors({1, 1}, {1, 1});
  // The offset counts from the corner anchored above, so it is set after the anchors. The centre
  // lies 20 inside both edges, and the button, 100 across, reaches 30 past them.
  close.rect->SetAnchoredPosition({-20, -20});
  return close.button;
}
