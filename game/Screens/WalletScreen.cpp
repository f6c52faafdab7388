#include "Screens/WalletScreen.h"

#include "Screens/ScreenKit.h"
#include "Shared/TemplateParts.h"
#include "Tools/AdjustPositionByTextLength.h"
#include "UI/Gems/CollectGemAnimation.h"
#include "UI/Gems/GemBar.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/IconFont.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"

namespace ui = engine::ui;

namespace {
/// Over the menus and the results, which slide it in.
constexpr int kSortingOrder = 40;
/// The gems' pop-ups belong to play: just under the in-level display (its pause overlay covers
/// them) and every screen over play.
constexpr int kGemPopupSortingOrder = 9;
constexpr float kGemPopupWidth = 220;
constexpr float kGemPopupHeight = 90;
/// Thicker than the screens' outline: the label flies over a busy play field.
constexpr float kGemPopupOutline = 5;
}  // namespace

WalletScreen::Handles WalletScreen::Build(engine::Engine& engine, float burstCentreY) {
  const UiStyle& style = UiStyle::Current();
  Handles h;
  // The gems' "+value" pop-ups are shown in this panel, found by name.
  engine::Canvas* popups = ScreenKit::Canvas(engine, "GemUIAnimationPanel", kGemPopupSortingOrder);
  popups->SetReceivesPointerEvents(false);

  engine::Canvas* canvas = ScreenKit::Canvas(engine, "WalletCanvas", kSortingOrder);
  canvas->SetReceivesPointerEvents(false);
  engine::RectTransform* safe = ui::Stretched(canvas->transform(), "Safe");
  safe->gameObject()->AddComponent<engine::SafeArea>();
  engine::RectTransform* bar = ScreenKit::Pill(safe->transform(), "GemBar", {0, 0}, {300, 90}, style.colors.panelInset);
  bar->SetAnchors({1, 1}, {1, 1});
  bar->SetAnchoredPosition(style.layout.wallet.shown);
  bar->gameObject()->SetActive(false);
  engine::RectTransform* icon = ui::Centered(bar->transform(), "GemIcon", {50, 0}, {80, 80});
  engine::Text* glyph = ui::Icon(icon->transform(), engine::Icon::kGem, 52, style.colors.gem);
  // The glyph floats inside its holder, which the number's width moves.
  ScreenKit::RiseOnEnable(*engine::RectTransform::Of(glyph->gameObject()), style.motions.gemBob);
  engine::RectTransform* number = ui::Centered(bar->transform(), "GemNumber", {30, 0}, {200, 90});
  engine::Text* label =
      ui::AddText(number, "0", style.fontSizes.body, engine::TextAnchor::MiddleRight, style.colors.text);
  label->SetFontStyle(engine::FontStyle::Bold);
  h.wallet = bar->gameObject()->AddComponent<GemBar>();
  h.wallet->_positionAdjuster = bar->gameObject()->AddComponent<AdjustPositionByTextLength>(icon, label);
  h.wallet->_gemIcon = icon;
  h.wallet->_endedPosition = style.layout.wallet.hidden;
  bar->gameObject()->SetActive(true);

  engine::GameObject* burst = engine.CreateObject("CollectGemAnimation");
  burst->transform().SetPosition({0.0f, burstCentreY, 0.0f});
  h.payout = burst->AddComponent<CollectGemAnimation>();
  h.payout->_template = engine::Template::FromRecipe("GemCopy", [](engine::GameObject& root) {
    const float r = TemplateParts::kGemWidth * 0.5f;
    root.AddComponent<engine::ShapeRenderer>(engine::Shape2D::Polygon({{-r, 0.0f}, {0.0f, r}, {r, 0.0f}, {0.0f, -r}}),
                                             engine::Color(0.3f, 0.85f, 1.0f, 1.0f));
  });
  return h;
}

engine::Template WalletScreen::GemPopup() {
  return engine::Template::FromRecipe(
      "GemPopup",
      [](engine::GameObject& root) {
        // Read inside the recipe, so the style is the one current when the recipe runs, not when
        // the template is made.
        const UiStyle& style = UiStyle::Current();
        engine::RectTransform* rect = engine::RectTransform::Require(&root);
        rect->SetSizeDelta({kGemPopupWidth, kGemPopupHeight});
        engine::Text* label =
            ui::AddText(rect, "+0", style.fontSizes.heading, engine::TextAnchor::MiddleCenter, style.colors.text);
        label->SetFontStyle(engine::FontStyle::Bold);
        // A number too long for the 220 units runs past the box instead of breaking into a second
        // line.
        label->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
        label->SetOutline(style.colors.outline, kGemPopupOutline);
      },
      false);
}
