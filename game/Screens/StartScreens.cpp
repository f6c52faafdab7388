#include "Screens/StartScreens.h"

#include "Localization/LanguageSource.h"
#include "Localization/LocalizationManager.h"
#include "Screens/FrontEndServices.h"
#include "Screens/ScreenKit.h"
#include "Tools/CheckAndroidPermission.h"
#include "UI/EntranceController.h"
#include "UI/SplashController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UiBuilder.h"

namespace ui = engine::ui;

namespace {

engine::Canvas* Backdrop(engine::Engine& engine, const engine::Color& color) {
  // Systems outlive a scene, so the UI system is added only if an earlier scene has not done so.
  // The camera and canvas are new on each call, so a scene should call this once.
  if (!engine.GetSystem<engine::UISystem>()) engine.AddSystem<engine::UISystem>();
  UiStyle::Install();
  engine::GameObject* camera = engine.CreateObject("Main Camera");
  camera->SetTag("MainCamera");
  camera->transform().SetPosition({0, 0, -10});
  camera->AddComponent<engine::Camera>()->backgroundColor = color;
  return ScreenKit::Canvas(engine, "Canvas", 0);
}

}  // namespace

void StartScreens::BuildSplashScene(engine::Engine& engine) {
  const UiStyle& style = UiStyle::Current();
  engine::Canvas* canvas = Backdrop(engine, engine::Color::FromBytes(20, 24, 46));
  engine::RectTransform* title = ui::Centered(canvas->transform(), "Title", {0, 60}, {1000, 240});
  engine::Text* text =
      ui::AddText(title, "SPLITFIRE", style.fontSizes.huge + 20, engine::TextAnchor::MiddleCenter, style.colors.accent);
  text->SetFontStyle(engine::FontStyle::Bold);
  text->SetOutline(style.colors.outline, 7);
  engine::GameObject* go = engine.CreateObject("Splash");
  // The check is made before the controller, which needs a pointer to it. That pointer is set
  // after the controller has joined the object, so it is not there yet while the controller is
  // being added.
  auto* check = go->AddComponent<CheckAndroidPermission>(
      std::vector<std::string>{"android.permission.READ_PHONE_STATE", "android.permission.WRITE_EXTERNAL_STORAGE"});
  go->AddComponent<SplashController>()->_checkAndroidPermission = check;
}

void StartScreens::BuildEntryScene(engine::Engine& engine) {
  const UiStyle& style = UiStyle::Current();
  engine::Canvas* canvas = Backdrop(engine, engine::Color::Black());
  // The advice text is language data.
  engine::GameObject* localization = engine.CreateObject("LocalizationManager");
  localization->AddComponent<LocalizationManager>(
      LanguageSource::LoadSources(*localization, FrontEndServices::kLanguageFile));

  engine::RectTransform* adviceParent = ui::Stretched(canvas->transform(), "AdviceRoot");
  engine::RectTransform* advice = ui::Stretched(adviceParent->transform(), "AdvicePanel");
  ui::AddImage(advice, engine::Color::FromBytes(20, 24, 46));
  engine::RectTransform* card = ScreenKit::Panel(advice->transform(), "Card", {0, 0}, {900, 760});
  engine::RectTransform* content =
      ui::Stretched(card->transform(), "Content", engine::Padding::All(style.sizes.padding));
  ui::Column(content, style.sizes.spacing);
  engine::RectTransform* heading = ui::Centered(content->transform(), "Title", {0, 0}, {820, 110});
  ScreenKit::Text(heading->transform(), "Label", "Entry_AdviceTitle", style.fontSizes.heading, style.colors.header);
  engine::RectTransform* body = ui::Centered(content->transform(), "Text", {0, 0}, {820, 480});
  engine::Text* text =
      ScreenKit::Text(body->transform(), "Label", "Entry_Advice", style.fontSizes.body, style.colors.text);
  text->SetLineSpacing(1.35f);
  advice->gameObject()->SetActive(false);
  engine::RectTransform* black = ui::Stretched(canvas->transform(), "BlackPanel");
  ui::AddImage(black, engine::Color::Black());
  black->gameObject()->SetActive(false);

  auto* entrance = engine.CreateObject("Entrance")->AddComponent<EntranceController>();
  entrance->_advicePanel = advice->gameObject();
  entrance->_blackPanel = black->gameObject();
}
