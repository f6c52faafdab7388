#include "Scenes/FrontEndServices.h"

#include "Localization/LanguageSource.h"
#include "Localization/LocalizationManager.h"
#include "Tools/AdsManager.h"
#include "UI/MessageBar.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using engine::GameObject;

// Over the screens, under the SDK's ad.
constexpr int kMessageBarSortingOrder = 1000;

MessageBar* BuildMessageBar(engine::Engine& engine) {
  GameObject* root = engine.CreateObject("MessageBar");
  root->AddComponent<engine::Canvas>()->SetSortingOrder(kMessageBarSortingOrder);

  GameObject* bar = engine.CreateObject("Bar");
  bar->transform().SetParent(&root->transform(), false);
  auto* barRect = engine::RectTransform::Require(bar);
  barRect->SetAnchors({0.1f, 0.62f}, {0.9f, 0.62f});
  barRect->SetSizeDelta({0.0f, 140.0f});
  auto* group = bar->AddComponent<engine::CanvasGroup>();
  // A message never takes the finger away from the game.
  group->SetBlocksRaycasts(false);
  group->SetAlpha(0.0f);
  bar->AddComponent<engine::Image>()->SetColor(engine::Color(0.0f, 0.0f, 0.0f, 0.7f));

  GameObject* label = engine.CreateObject("Text");
  label->transform().SetParent(&bar->transform(), false);
  auto* labelRect = engine::RectTransform::Require(label);
  labelRect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  labelRect->SetSizeDelta({-40.0f, -20.0f});
  auto* text = label->AddComponent<engine::Text>();
  text->SetFontSize(44);
  text->SetAlignment(engine::TextAnchor::MiddleCenter);
  text->SetColor(engine::Color::White());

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
