#include "Screens/FrontEndServices.h"

#include "Localization/LanguageSource.h"
#include "Localization/LocalizationManager.h"
#include "Screens/UiStyle.h"
#include "Tools/AdsManager.h"
#include "UI/MessageBar.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"

namespace {

using engine::GameObject;

// Over the screens, under the SDK's ad.
constexpr int kMessageBarSortingOrder = 1000;
/// Where the bar stands, as a fraction of the screen height from the bottom, and its size.
constexpr float kMessageBarHeight = 0.83f;
constexpr glm::vec2 kMessageBarSize{920.0f, 150.0f};

MessageBar* BuildMessageBar(engine::Engine& engine) {
  const UiStyle& style = UiStyle::Current();
  engine::Canvas* canvas = engine::ui::ScreenCanvas(engine, "MessageBar", kMessageBarSortingOrder);
  GameObject* root = canvas->gameObject();

  // A dark rounded plate across the upper middle, clear of the pop-ups' buttons.
  engine::RectTransform* barRect = engine::ui::Element(root->transform(), "Bar", {0.5f, kMessageBarHeight},
                                                       {0.5f, kMessageBarHeight}, {0, 0}, kMessageBarSize);
  GameObject* bar = barRect->gameObject();
  auto* group = bar->AddComponent<engine::CanvasGroup>();
  // A message never takes the finger away from the game.
  group->SetBlocksRaycasts(false);
  group->SetAlpha(0.0f);
  engine::Image* plate = engine::ui::AddSliced(barRect, UiStyle::kPillSprite, style.colors.textDark);
  plate->SetRaycastTarget(false);
  plate->SetDropShadow(style.colors.shade, {0, -10});

  engine::RectTransform* labelRect =
      engine::ui::Stretched(barRect->transform(), "Text", engine::Padding::All(style.sizes.padding * 0.5f));
  engine::Text* text =
      engine::ui::AddText(labelRect, "", style.fontSizes.body, engine::TextAnchor::MiddleCenter, style.colors.text);
  text->SetFontStyle(engine::FontStyle::Bold);
  text->SetOutline(style.colors.outline, style.sizes.textOutline);

  auto* messages = root->AddComponent<MessageBar>();
  messages->_parent = bar;
  messages->_canvasGroup = group;
  messages->_text = text;
  bar->SetActive(false);
  return messages;
}

}  // namespace

FrontEndServices::Objects FrontEndServices::Build(engine::Engine& engine) {
  Objects objects;
  objects.ads = AdsManager::Instance();
  if (!objects.ads) objects.ads = engine.CreateObject("AdsManager")->AddComponent<AdsManager>();

  // The sources first: the manager chooses among them when it is created.
  GameObject* localization = engine.CreateObject("LocalizationManager");
  objects.localization =
      localization->AddComponent<LocalizationManager>(LanguageSource::LoadSources(*localization, kLanguageFile));

  objects.messageBar = BuildMessageBar(engine);
  return objects;
}
