#include "Screens/UpgradesScreen.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Database/PetDatabase.h"
#include "Screens/ProductArt.h"
#include "Screens/ScreenKit.h"
#include "Screens/ShopKit.h"
#include "UI/Animations/UpgradeAnimationController.h"
#include "UI/UpgradeController.h"
#include "UI/UpgradeGuideController.h"
#include "UserData/PetProfile.h"
#include "UserData/UnlockStats.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/IconFont.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"

namespace ui = engine::ui;
using engine::Color;
using engine::RectTransform;
using engine::TextAnchor;

namespace {

constexpr int kSortingOrder = 30;
constexpr int kPetCells = 6;

struct RowParts {
  engine::Button* buy = nullptr;
  engine::Button* ad = nullptr;
  engine::Text* value = nullptr;
  engine::Text* price = nullptr;
  engine::GameObject* max = nullptr;
  engine::Image* label = nullptr;
};

/// A price button: a gem and the price, green.
engine::Button* PriceButton(engine::Transform& parent, glm::vec2 at, engine::Text*& price) {
  const UiStyle& style = UiStyle::Current();
  ScreenKit::StyledButton b = ScreenKit::Button(parent, "BuyButton", "", style.colors.primary, {240, 120},
                                                engine::Icon::kGem, style.fontSizes.body);
  b.rect->SetAnchoredPosition(at);
  RectTransform* text = ui::Centered(b.rect->transform(), "Price", {0, 0}, {150, 110});
  price = ui::AddText(text, "1", style.fontSizes.body, TextAnchor::MiddleCenter, style.colors.text);
  price->SetFontStyle(engine::FontStyle::Bold);
  price->SetShadow(UiStyle::Darker(style.colors.primary, 0.55f), {0, -4});
  return b.button;
}

/// The free-by-video button: a film mark and "Free".
engine::Button* VideoButton(engine::Transform& parent, glm::vec2 at) {
  const UiStyle& style = UiStyle::Current();
  ScreenKit::StyledButton b = ScreenKit::Button(parent, "AdButton", "Upgrade_Free", style.colors.video, {240, 120},
                                                engine::Icon::kVideo, style.fontSizes.caption);
  b.rect->SetAnchoredPosition(at);
  return b.button;
}

/// The line under the pets: the active pet's name and what it does ("Squirrel · Fires along
/// with you"), from the terms named after the pet.
class PetCaption : public engine::Component {
 public:
  ENGINE_CLONEABLE(PetCaption)
  engine::Ref<engine::Text> text;

  void LateUpdate() override {
    const PetProfile* pets = PetProfile::instance();
    const PetDatabase* table = PetDatabase::instance();
    engine::Text* t = text.Get();
    if (!pets || !table || !t || pets->activePetId == _shownId) return;
    _shownId = pets->activePetId;
    const std::string& name = table->GetPetDefinitionById(_shownId).name;
    t->SetText(ScreenKit::Term("PetName_" + name) + "  ·  " + ScreenKit::Term("PetAbility_" + name));
  }

 private:
  std::string _shownId = "\n";  // none yet
};

/// A locked pet's progress on its cell ("1/3" under a lock), so that the goal is seen before a
/// tap; hidden while the pet is owned or offered for a trial.
class PetProgress : public engine::Component {
 public:
  ENGINE_CLONEABLE(PetProgress)
  std::string petId;
  engine::Ref<engine::GameObject> plate;
  engine::Ref<engine::Text> count;
  engine::Ref<engine::GameObject> trial;

  void LateUpdate() override {
    const PetProfile* pets = PetProfile::instance();
    const PetDatabase* table = PetDatabase::instance();
    engine::GameObject* p = plate.Get();
    if (!pets || !table || !p) return;
    const bool show = !pets->IsPetUnlocked(petId) && !(trial && trial->activeSelf());
    if (p->activeSelf() != show) p->SetActive(show);
    if (!show || !count) return;
    const PetDefinition& def = table->GetPetDefinitionById(petId);
    const int64_t reached =
        std::clamp<int64_t>(UnlockStats::instance().GetCurrentValue(def.unlockStats), 0, def.unlockValue);
    const std::string line = std::to_string(reached) + "/" + std::to_string(def.unlockValue);
    if (count->text() != line) count->SetText(line);
  }
};

/// One upgrade row of a page's column: icon disc, name, value, and the two buttons (or the max
/// marker).
RowParts Row(engine::Transform& page, const std::string& name, char32_t icon, const char* nameKey, const Color& tint,
             bool withLabel) {
  const UiStyle& style = UiStyle::Current();
  RowParts parts;
  RectTransform* row = ScreenKit::Panel(page, name, {0, 0}, {960, UiStyle::Current().layout.upgrades.rowHeight - 30},
                                        style.colors.panelInset);
  RectTransform* disc = ui::Centered(row->transform(), "IconDisc", {-370, 20}, {170, 170});
  ui::AddImage(disc, tint, UiStyle::kDiscSprite)->SetRaycastTarget(false);
  if (withLabel) {
    // The controller sizes the picture to its own size: the holder scales it up to the disc.
    RectTransform* label = ui::Centered(disc->transform(), "Label", {0, 0}, {120, 120});
    label->transform().SetLocalScale({1.9f, 1.9f, 1.0f});
    parts.label = ui::AddImage(label, Color::White());
    parts.label->SetRaycastTarget(false);
  } else {
    ui::Icon(disc->transform(), icon, 84, style.colors.text);
  }
  RectTransform* title = ui::Centered(row->transform(), "Name", {40, 75}, {640, 70});
  if (nameKey)
    ScreenKit::Text(title->transform(), "Label", nameKey, style.fontSizes.body, style.colors.textMuted,
                    TextAnchor::MiddleLeft);
  RectTransform* valueRect =
      ui::Centered(row->transform(), withLabel ? "Name" : "Value", {40, withLabel ? 75 : 10}, {640, 80});
  parts.value =
      ScreenKit::Text(valueRect->transform(), "Label", "", withLabel ? style.fontSizes.body : style.fontSizes.heading,
                      style.colors.text, TextAnchor::MiddleLeft);
  // The buttons keep to the right half, clear of the value's longest texts ("110%", "3发/秒").
  parts.buy = PriceButton(row->transform(), {70, -70}, parts.price);
  parts.ad = VideoButton(row->transform(), {340, -70});
  if (withLabel) {
    RectTransform* max = ScreenKit::Pill(row->transform(), "MaxMarker", {205, -70}, {510, 110}, style.colors.accent);
    ScreenKit::Text(max->transform(), "Label", "Upgrade_Max", style.fontSizes.body, style.colors.text);
    parts.max = max->gameObject();
    max->gameObject()->SetActive(false);
  }
  return parts;
}

/// The sheet over the lower screen (the camera shows the player above it), its title plate and
/// its close button.
RectTransform* Sheet(RectTransform* root, UpgradesScreen::Handles& h) {
  const UiStyle& style = UiStyle::Current();
  const float sheetHeight = style.layout.upgrades.sheetHeight;
  RectTransform* sheet = ui::Pinned(root->transform(), "AnimationPanel", {0.5f, 0}, {0, -40}, {1040, sheetHeight + 40});
  ui::AddSliced(sheet, UiStyle::kPanelSprite, style.colors.panel)->SetDropShadow(style.colors.shade, {0, 14});
  RectTransform* header =
      ScreenKit::Pill(sheet->transform(), "Header", {0, (sheetHeight + 40) * 0.5f}, {600, 120}, style.colors.accent);
  ScreenKit::Text(header->transform(), "Title", "Upgrade_Title", style.fontSizes.heading, style.colors.text);
  ScreenKit::StyledButton close =
      ScreenKit::IconButton(sheet->transform(), "CloseButton", engine::Icon::kClose, style.colors.danger, 110);
  close.rect->SetAnchors({1, 1}, {1, 1});
  close.rect->SetAnchoredPosition({-40, 10});
  h.close = close.button;
  return sheet;
}

/// Lights the chosen tab's face.
using TabLight = std::function<void(int)>;

/// The three tabs in a row, each with the guide's can-buy badge, and a page per tab, stacked in a
/// column; the tabs switch the pages.
TabLight Tabs(engine::Engine& engine, RectTransform* sheet, UpgradeController* c, UpgradesScreen::Handles& h) {
  const UiStyle& style = UiStyle::Current();
  const float sheetHeight = style.layout.upgrades.sheetHeight;
  constexpr glm::vec2 kTab{300, 120};
  RectTransform* tabs = ui::Centered(sheet->transform(), "Tabs", {0, sheetHeight * 0.5f - 110}, {960, 140});
  ui::Row(tabs, style.layout.upgrades.tabPitch - kTab.x, {}, TextAnchor::MiddleCenter);
  engine::GameObject* guideObject = engine.CreateObject("UpgradeGuide");
  guideObject->transform().SetParent(&tabs->transform(), false);
  auto* guide = guideObject->AddComponent<UpgradeGuideController>();
  h.guide = guide;
  c->_upgradeGuideController = guide;
  const char* tabKeys[3] = {"Upgrade_TabWeapon", "Upgrade_TabPet", "Upgrade_TabIncome"};
  const char32_t tabIcons[3] = {engine::Icon::kCrosshairs, engine::Icon::kPaw, engine::Icon::kGem};
  RectTransform* pagesRect = ui::Centered(sheet->transform(), "Pages", {0, -80}, {1000, sheetHeight - 260});
  auto faces = std::make_shared<std::vector<engine::Ref<engine::Image>>>();
  const Color lit = style.colors.accent;
  const Color unlit = style.colors.secondary;
  TabLight light = [faces, lit, unlit](int tab) {
    for (size_t t = 0; t < faces->size(); ++t) {
      if (engine::Image* face = (*faces)[t].Get()) {
        const Color& c = static_cast<int>(t) == tab ? lit : unlit;
        face->SetColor(c);
        face->SetDropShadow(UiStyle::Darker(c, 0.3f), {0, -UiStyle::Current().sizes.buttonLip});
      }
    }
  };
  for (int i = 0; i < 3; ++i) {
    ScreenKit::StyledButton tab =
        ScreenKit::Button(tabs->transform(), std::string("Tab") + std::to_string(i), tabKeys[i], style.colors.secondary,
                          kTab, tabIcons[i], style.fontSizes.caption);
    h.tabs[i] = tab.button;
    faces->emplace_back(tab.face);
    RectTransform* arrow = ui::Centered(tab.rect->transform(), "GuideArrow", {130, 62}, {64, 64});
    // Something on the tab can be bought: a gain, so green and pointing up.
    auto* dot = ui::AddImage(arrow, style.colors.primary, UiStyle::kDiscSprite);
    dot->SetDropShadow(style.colors.shade, {0, -4});
    dot->SetRaycastTarget(false);
    ui::Icon(arrow->transform(), engine::Icon::kArrowRight, 34, style.colors.text)
        ->transform()
        .SetLocalEulerAngles({0, 0, 90});
    arrow->gameObject()->SetActive(false);
    guide->_arrows.emplace_back(dot);
    RectTransform* page = ui::Stretched(pagesRect->transform(), std::string("Page") + std::to_string(i));
    ui::Column(page, style.sizes.spacing, {}, TextAnchor::UpperCenter);
    c->_upgradePanels.emplace_back(page->gameObject());
    engine::Ref<UpgradeController> self = c;
    tab.button->onClick.AddListener([self, i, light] {
      UpgradeController* me = self.Get();
      if (!me) return;
      light(i);
      for (size_t p = 0; p < me->_upgradePanels.size(); ++p) {
        if (engine::GameObject* go = me->_upgradePanels[p].Get()) go->SetActive(static_cast<int>(p) == i);
      }
    });
  }
  return light;
}

/// Fire rate and fire power.
void WeaponPage(UpgradeController* c) {
  const UiStyle& style = UiStyle::Current();
  engine::Transform& weapons = c->_upgradePanels[0]->transform();
  RowParts rate = Row(weapons, "FireRateRow", engine::Icon::kBolt, "Upgrade_FireRate", style.colors.secondary, false);
  c->fireRateButton = rate.buy, c->fireRateAdsButton = rate.ad, c->fireRateText = rate.value;
  c->fireRatePriceText = rate.price;
  RowParts power =
      Row(weapons, "FirePowerRow", engine::Icon::kCrosshairs, "Upgrade_FirePower", style.colors.danger, false);
  c->firePowerButton = power.buy, c->firePowerAdsButton = power.ad, c->firePowerText = power.value;
  c->firePowerPriceText = power.price;
}

/// Gem value and offline income.
void IncomePage(UpgradeController* c) {
  const UiStyle& style = UiStyle::Current();
  engine::Transform& income = c->_upgradePanels[2]->transform();
  RowParts gem = Row(income, "GemRow", engine::Icon::kGem, "Upgrade_GemValue", style.colors.gem, false);
  c->gemButton = gem.buy, c->gemAdsButton = gem.ad, c->gemText = gem.value, c->gemPriceText = gem.price;
  RowParts offline =
      Row(income, "OfflineRow", engine::Icon::kClock, "Upgrade_OfflineIncome", style.colors.accent, false);
  c->offlineIncomeButton = offline.buy, c->offlineIncomeAdsButton = offline.ad;
  c->offlineIncomeText = offline.value, c->offlineIncomePriceText = offline.price;
}

/// One pet to choose: its picture, its trial label, its progress while locked, the video mark.
void PetCell(RectTransform* strip, UpgradeController* c, const std::string& id) {
  const UiStyle& style = UiStyle::Current();
  RectTransform* cell = ui::Centered(strip->transform(), "Pet" + id, {0, 0}, {138, 190});
  RectTransform* shadow = ui::Centered(cell->transform(), "Shadow", {0, -8}, {150, 202});
  c->_petShadows.emplace_back(ui::AddSliced(shadow, UiStyle::kFrameSprite, style.colors.accent));
  c->_petShadows.back()->SetRaycastTarget(false);
  ui::AddSliced(cell, ProductArt::kPetUnlocked, Color::White());
  c->_petSelectBtns.emplace_back(ui::AddButton(cell));
  RectTransform* icon = ui::Centered(cell->transform(), "Icon", {0, 10}, {110, 110});
  c->_petIcons.emplace_back(ui::AddImage(icon, Color::White()));
  c->_petIcons.back()->SetRaycastTarget(false);
  RectTransform* trial = ScreenKit::Pill(cell->transform(), "TrialLabel", {0, -70}, {134, 46}, style.colors.video);
  ScreenKit::Text(trial->transform(), "Label", "Upgrade_Trial", style.fontSizes.small - 4, style.colors.text);
  c->_petTrailLabels.emplace_back(trial->gameObject());
  RectTransform* progress = ScreenKit::Pill(cell->transform(), "Progress", {0, -70}, {126, 44}, style.colors.outline);
  ui::Row(progress, 4, {}, TextAnchor::MiddleCenter)->fitTextWidth = true;
  RectTransform* lockRect = ui::Centered(progress->transform(), "Lock", {0, 0}, {30, 44});
  ui::Icon(lockRect->transform(), engine::Icon::kLock, 22, style.colors.textMuted);
  RectTransform* countRect = ui::Centered(progress->transform(), "Count", {0, 0}, {80, 44});
  auto* petProgress = cell->gameObject()->AddComponent<PetProgress>();
  petProgress->petId = id;
  petProgress->plate = progress->gameObject();
  petProgress->trial = trial->gameObject();
  petProgress->count =
      ui::AddText(countRect, "", style.fontSizes.small - 4, TextAnchor::MiddleCenter, style.colors.text);
  petProgress->count->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
  progress->gameObject()->SetActive(false);
  RectTransform* adMark = ui::Centered(cell->transform(), "AdIcon", {48, 70}, {52, 52});
  ui::AddImage(adMark, style.colors.video, UiStyle::kDiscSprite)->SetRaycastTarget(false);
  ui::Icon(adMark->transform(), engine::Icon::kVideo, 26, style.colors.text);
  c->_petAdIcons.emplace_back(adMark->gameObject());
  engine::Ref<UpgradeController> self = c;
  c->_petSelectBtns.back()->onClick.AddListener([self, id] {
    if (UpgradeController* me = self.Get()) me->OnPetChange(id);
  });
}

/// The pets to choose from in a row, the chosen one's name and ability, then its two abilities.
void PetPage(UpgradeController* c) {
  const UiStyle& style = UiStyle::Current();
  engine::Transform& pet = c->_upgradePanels[1]->transform();
  RectTransform* strip = ScreenKit::Panel(pet, "PetStrip", {0, 0}, {960, 230}, style.colors.panelInset);
  RectTransform* row = ui::Stretched(strip->transform(), "Pets");
  ui::Row(row, style.layout.upgrades.petCellPitch - 138, {}, TextAnchor::MiddleCenter);
  c->_petUnlockBgSprite = ProductArt::kPetUnlocked;
  c->_petLockBgSprite = ProductArt::kPetLocked;
  c->_petSelectedBgSprite = ProductArt::kPetSelected;
  if (const PetDatabase* pets = PetDatabase::instance()) {
    const std::vector<PetDefinition>& all = pets->GetAllPets();
    for (size_t i = 0; i < all.size() && i < static_cast<size_t>(kPetCells); ++i) PetCell(row, c, all[i].id);
  }
  // The offer of a trial, over the strip's right end.
  RectTransform* trialLabel =
      ScreenKit::Pill(strip->transform(), "PetTrialLabel", {330, 155}, {260, 56}, style.colors.video);
  ScreenKit::Text(trialLabel->transform(), "Label", "Upgrade_TrialOffer", style.fontSizes.small, style.colors.text);
  c->_petTrialLabel = trialLabel->gameObject();
  trialLabel->gameObject()->SetActive(false);
  // The chosen pet by name, and what it does in play.
  RectTransform* about = ui::Centered(pet, "PetAbout", {0, 0}, {940, 56});
  auto* caption = about->gameObject()->AddComponent<PetCaption>();
  caption->text = ScreenKit::Text(about->transform(), "Label", "", style.fontSizes.caption, style.colors.text);
  RowParts ability1 = Row(pet, "Ability1Row", 0, nullptr, style.colors.secondary, true);
  c->_petUpgrade1Button = ability1.buy, c->_petUpgrade1AdsButton = ability1.ad, c->petText1 = ability1.value;
  c->petPriceText1 = ability1.price, c->_petOption1MaxButton = ability1.max, c->_petLabel1 = ability1.label;
  RowParts ability2 = Row(pet, "Ability2Row", 0, nullptr, style.colors.danger, true);
  c->_petUpgrade2Button = ability2.buy, c->_petUpgrade2AdsButton = ability2.ad, c->petText2 = ability2.value;
  c->petPriceText2 = ability2.price, c->_petOption2MaxButton = ability2.max, c->_petLabel2 = ability2.label;
}

/// The sheet's slide and the camera's move.
UpgradeAnimationController* Animation(RectTransform* root, RectTransform* sheet, UpgradeController* c) {
  const float sheetHeight = UiStyle::Current().layout.upgrades.sheetHeight;
  auto* animation = root->gameObject()->AddComponent<UpgradeAnimationController>();
  c->_upgradeAnimationController = animation;
  animation->_animationPanel = sheet;
  animation->_animationPanelOriginalPosition = sheet->anchoredPosition();
  animation->_animationPanelEndedPosition = sheet->anchoredPosition() - glm::vec2(0, sheetHeight + 200);
  animation->_easeType = engine::Ease::CubicOut;
  if (engine::Camera* camera = engine::Camera::main()) {
    // The view moves down so the player stands above the sheet.
    animation->_cameraOriginalPosition = camera->transform().position();
    animation->_cameraUpgradePosition = camera->transform().position() - glm::vec3(0, 7.5f, 0);
  }
  return animation;
}

}  // namespace

UpgradesScreen::Handles UpgradesScreen::Build(engine::Engine& engine, UnlockSuccessController* unlock) {
  Handles h;
  engine::Canvas* canvas = ScreenKit::Canvas(engine, "UpgradeCanvas", kSortingOrder);
  RectTransform* root = ui::Stretched(canvas->transform(), "UpgradePanel");
  h.root = root->gameObject();
  h.root->SetActive(false);
  root->gameObject()->AddComponent<engine::CanvasGroup>()->SetAlpha(0.0f);
  RectTransform* sheet = Sheet(root, h);
  auto* c = h.root->AddComponent<UpgradeController>();
  h.controller = c;
  c->_unlockSuccessController = unlock;
  const TabLight light = Tabs(engine, sheet, c, h);
  WeaponPage(c);
  IncomePage(c);
  PetPage(c);
  for (size_t i = 1; i < c->_upgradePanels.size(); ++i) c->_upgradePanels[i]->SetActive(false);
  light(0);
  engine::Ref<UpgradeController> controller = c;
  h.show = [controller, light](int tab) {
    if (!controller) return;
    controller->Show(tab);
    light(tab);
  };
  h.animation = Animation(root, sheet, c);
  engine::Ref<UpgradeAnimationController> panel = h.animation;
  h.close->onClick.AddListener([panel] {
    if (panel) panel->Out(nullptr);
  });
  return h;
}
