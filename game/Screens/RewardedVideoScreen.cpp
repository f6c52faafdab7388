#include "Screens/RewardedVideoScreen.h"

#include "Screens/ScreenKit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/IconFont.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"

namespace ui = engine::ui;
using engine::RectTransform;

namespace {

constexpr glm::vec2 kCardSize{860, 900};

/// The mark, the title, the seconds left in a ring and the line on the reward, top to bottom.
engine::Text* BuildCard(RectTransform& card) {
  const UiStyle& style = UiStyle::Current();
  RectTransform* column = ui::Stretched(card.transform(), "Content", engine::Padding::All(style.sizes.padding));
  ui::Column(column, style.sizes.spacing);
  RectTransform* mark = ui::Centered(column->transform(), "Mark", {0, 0}, {kCardSize.x, 170});
  ui::Icon(mark->transform(), engine::Icon::kVideo, 120, style.colors.video)->SetOutline(style.colors.outline, 4);
  RectTransform* title = ui::Centered(column->transform(), "Title", {0, 0}, {kCardSize.x, 110});
  ScreenKit::Text(title->transform(), "Label", "Ad_Title", style.fontSizes.title, style.colors.text);
  RectTransform* ringHolder = ui::Centered(column->transform(), "Countdown", {0, 0}, {kCardSize.x, 260});
  RectTransform* ring = ui::Centered(ringHolder->transform(), "Ring", {0, 0}, {240, 240});
  ui::AddImage(ring, style.colors.panelInset, UiStyle::kDiscSprite)->SetRaycastTarget(false);
  engine::Text* seconds = ui::AddText(ui::Stretched(ring->transform(), "Seconds"), "", style.fontSizes.huge,
                                      engine::TextAnchor::MiddleCenter, style.colors.text);
  seconds->SetFontStyle(engine::FontStyle::Bold);
  ScreenKit::Outline(seconds);
  RectTransform* hint = ui::Centered(column->transform(), "Hint", {0, 0}, {kCardSize.x - 80, 130});
  ScreenKit::Text(hint->transform(), "Label", "Ad_Hint", style.fontSizes.body, style.colors.textMuted);
  return seconds;
}

}  // namespace

engine::RewardedAdOverlay::Face RewardedVideoScreen::Build(engine::GameObject& root) {
  const UiStyle& style = UiStyle::Current();
  engine::RewardedAdOverlay::Face face;
  // Opaque: the ad covers the game.
  RectTransform* backdrop = ui::Stretched(root.transform(), "Backdrop");
  ui::AddImage(backdrop, style.colors.dim.WithAlpha(1.0f));
  RectTransform* safe = ui::Stretched(root.transform(), "Safe");
  safe->gameObject()->AddComponent<engine::SafeArea>();
  RectTransform* card = ScreenKit::Panel(safe->transform(), "Card", {0, 0}, kCardSize);
  face.countdown = BuildCard(*card);
  ScreenKit::StyledButton close =
      ScreenKit::IconButton(safe->transform(), "CloseButton", engine::Icon::kClose, style.colors.danger, 110);
  close.rect->SetAnchors({1, 1}, {1, 1});
  close.rect->SetPivot({1, 1});
  close.rect->SetAnchoredPosition({-style.sizes.padding, -style.sizes.padding});
  face.close = close.button;
  return face;
}
