#include "Screens/StoreScreen.h"

#include <algorithm>
#include <string>
#include <type_traits>

#include "Database/CharacterDatabase.h"
#include "Database/ThemeDatabase.h"
#include "Screens/ProductArt.h"
#include "Screens/ScreenKit.h"
#include "Screens/ShopKit.h"
#include "Tools/ButtonSound.h"
#include "UI/Animations/Base/TweenLocalScaleAnimation.h"
#include "UI/Animations/SettingAnimationController.h"
#include "UI/Animations/StoreAnimationController.h"
#include "UI/Store/CharacterItem.h"
#include "UI/Store/StoreController.h"
#include "UI/Store/ThemeItem.h"
#include "UI/Store/UnlockConditionController.h"
#include "UserData/UnlockStats.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/IconFont.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"

namespace ui = engine::ui;
using engine::Color;
using engine::RectTransform;
using engine::TextAnchor;

namespace {

constexpr int kSortingOrder = 30;
constexpr int kPopUpOrder = 36;
constexpr float kViewHeight = 1330;

/// A locked card's goal under its picture and how far the player is on its bar ("Play 30 games",
/// "12/30"), so that what a card asks for is seen without a tap; hidden once it is unlocked.
class LockedCardGoal : public engine::Component {
 public:
  ENGINE_CLONEABLE(LockedCardGoal)
  engine::Ref<ProductItem> item;
  engine::Ref<engine::Text> goal;
  engine::Ref<engine::Text> count;

  void LateUpdate() override {
    const ProductItem* cell = item.Get();
    if (!cell || !goal || !count) return;
    const engine::Image* lock = cell->_lockImage.Get();
    const bool locked = lock && lock->gameObject()->activeSelf();
    if (goal->gameObject()->activeSelf() != locked) goal->gameObject()->SetActive(locked);
    if (count->gameObject()->activeSelf() != locked) count->gameObject()->SetActive(locked);
    if (!locked) return;
    std::string stat;
    int value = 0;
    if (const auto* character = dynamic_cast<const CharacterItem*>(cell)) {
      stat = character->character.unlockStats, value = character->character.unlockValue;
    } else if (const auto* theme = dynamic_cast<const ThemeItem*>(cell)) {
      stat = theme->theme.unlockStats, value = theme->theme.unlockValue;
    }
    const int64_t reached = std::clamp<int64_t>(UnlockStats::instance().GetCurrentValue(stat), 0, value);
    const std::string line = engine::Format(ScreenKit::Term(stat), value);
    const std::string progress = std::to_string(reached) + "/" + std::to_string(value);
    if (goal->text() != line) goal->SetText(line);
    if (count->text() != progress) count->SetText(progress);
  }
  void RemapRefs(const engine::CloneMap& map) override { map.Remap(item, goal, count); }
};

/// Builds one card on `cell`; `T` is its cell class. The picture sits in a holder the pulse
/// scales; `question` draws the random card's mark instead of a picture.
template <typename T>
T* Card(RectTransform* cell, StoreController* store, bool question) {
  const UiStyle& style = UiStyle::Current();
  auto* item = cell->gameObject()->AddComponent<T>();
  item->storeController = store;
  if constexpr (std::is_same_v<T, CharacterItem>) {
    // The pictures are centred on their holder already: the tall ones keep the same place.
    item->_dogIconAnchorPositionY = 0;
    item->_dogShadowAnchorPositionY = -10;
  }
  item->_background = ui::AddSliced(cell, UiStyle::kPanelSprite, Color::White());
  item->_background->SetDropShadow(style.colors.shade, {0, -10});
  item->_selectColor = UiStyle::Darker(style.colors.accent, -0.1f);
  item->_unSelectColor = style.colors.panelInset;
  item->_background->SetColor(item->_unSelectColor);
  engine::Button* button = ui::AddButton(cell, 0.96f);
  button->SetTransition(engine::Selectable::Transition::None);
  RectTransform* frame = ui::Stretched(cell->transform(), "Selected", engine::Padding::All(-8));
  item->_selected = ui::AddSliced(frame, UiStyle::kFrameSprite, style.colors.accent);
  item->_selected->SetRaycastTarget(false);
  frame->gameObject()->SetActive(false);
  RectTransform* pulse = ui::Centered(cell->transform(), "Pulse", {0, 20}, {260, 300});
  item->_scaleAnimation = pulse->gameObject()->AddComponent<TweenLocalScaleAnimation>();
  item->_scaleAnimation->to = {1.08f, 1.08f, 1.0f};
  item->_scaleAnimation->duration = 0.5f;
  item->_scaleAnimation->loop = -1;
  item->_scaleAnimation->loopType = engine::LoopType::PingPong;
  item->_scaleAnimation->easeType = engine::Ease::SineInOut;
  item->_scaleAnimation->SetEnabled(false);
  RectTransform* holder = ui::Centered(pulse->transform(), "ShadowHolder", {0, -10}, {0, 0});
  holder->transform().SetLocalScale({1.7f, 1.7f, 1.0f});
  RectTransform* icon = ui::Centered(holder->transform(), "Icon", {0, 0}, {120, 120});
  item->_icon1 = ui::AddImage(icon, Color::White());
  item->_icon1->SetRaycastTarget(false);
  if (question) {
    item->_icon1->SetColor(Color(1, 1, 1, 0));
    ScreenKit::Text(pulse->transform(), "Mark", "", 170, style.colors.accent, TextAnchor::MiddleCenter, "?");
    RectTransform* caption = ui::Centered(cell->transform(), "Caption", {0, -150}, {280, 60});
    ScreenKit::Text(caption->transform(), "Label", "Store_Random", style.fontSizes.caption, style.colors.text);
  }
  RectTransform* lock = ui::Centered(cell->transform(), "Lock", {95, 150}, {76, 76});
  item->_lockImage = ui::AddImage(lock, style.colors.outline, UiStyle::kDiscSprite);
  item->_lockImage->SetRaycastTarget(false);
  ui::Icon(lock->transform(), engine::Icon::kLock, 40, style.colors.text);
  item->_unlockProgressSlider =
      ScreenKit::Bar(cell->transform(), "Progress", {0, -160}, {240, 34}, style.colors.primary, style.colors.outline);
  if (!question) {
    auto* goal = cell->gameObject()->AddComponent<LockedCardGoal>();
    goal->item = item;
    // Up to two lines over the picture's feet.
    RectTransform* goalRect = ui::Centered(cell->transform(), "Goal", {0, -106}, {272, 64});
    goal->goal = ScreenKit::Text(goalRect->transform(), "Label", "", style.fontSizes.small - 6, style.colors.text);
    goal->goal->SetLineSpacing(0.9f);
    goal->goal->SetVerticalOverflow(engine::VerticalWrapMode::Overflow);
    RectTransform* countRect = ui::Stretched(item->_unlockProgressSlider->transform(), "Count");
    goal->count = ui::AddText(countRect, "", style.fontSizes.small - 6, TextAnchor::MiddleCenter, style.colors.text);
    goal->count->SetFontStyle(engine::FontStyle::Bold);
    ScreenKit::Outline(goal->count.Get());
  }
  RectTransform* dot = ui::Centered(cell->transform(), "RedPoint", {120, 180}, {44, 44});
  ui::AddImage(dot, style.colors.danger, UiStyle::kDiscSprite)->SetRaycastTarget(false);
  item->_redPoint = dot->gameObject();
  if (question) {
    lock->gameObject()->SetActive(false);
    item->_unlockProgressSlider->gameObject()->SetActive(false);
    dot->gameObject()->SetActive(false);
  }
  return item;
}

/// A grid page: scroll view, clipping viewport, content as long as its rows, the random card at
/// slot 0 and the hidden cell template beside it.
template <typename T>
engine::GameObject* Grid(RectTransform* area, const char* name, StoreController* store, size_t definitions,
                         engine::Ref<ProductItem>& random, engine::Ref<engine::GameObject>& itemTemplate) {
  const StoreController& s = *store;
  const UiStyle& style = UiStyle::Current();
  RectTransform* view = ui::Stretched(area->transform(), name);
  auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
  scroll->SetHorizontal(false);
  RectTransform* viewport = ui::Stretched(view->transform(), "Viewport");
  ui::AddImage(viewport, Color(1, 1, 1, 0.0f));
  viewport->gameObject()->AddComponent<engine::Mask>();
  // One more cell for the random card, then plus 2 to round the division up. With 8 definitions
  // that is 11 / 3 = 3 rows; with 9 it is 12 / 3 = 4, as the tenth cell opens a new row.
  const int rows = static_cast<int>((definitions + 1 + 2) / 3);
  const float height = std::max(kViewHeight, rows * s._height + 40);
  // Anchor and pivot are both at the top middle, so extra height grows downwards and the first row
  // stays at the top.
  RectTransform* content =
      ui::Element(viewport->transform(), "Content", {0.5f, 1}, {0.5f, 1}, {0, 0}, {3 * s._width, height}, {0.5f, 1});
  scroll->SetViewport(viewport);
  scroll->SetContent(content);
  // Middle of the left column and the top row: by default x is -316 and y is -20 - 214 = -234. The
  // 20 here and the 40 in the height leave equal margins above and below the rows.
  const glm::vec2 slot0{-s._width, -20 - s._height * 0.5f};
  RectTransform* randomCell =
      ui::Element(content->transform(), "RandomItem", {0.5f, 1}, {0.5f, 1}, slot0, style.layout.store.cellSize);
  random = Card<ProductItem>(randomCell, store, true);
  RectTransform* cell =
      ui::Element(content->transform(), "ItemTemplate", {0.5f, 1}, {0.5f, 1}, slot0, style.layout.store.cellSize);
  Card<T>(cell, store, false);
  // The template stands on the same slot as the random card, so left active it would overlap it.
  cell->gameObject()->SetActive(false);
  itemTemplate = cell->gameObject();
  return view->gameObject();
}

/// The top bar: the way home and the title, left of the wallet in the top-right corner.
struct TopBar {
  engine::RectTransform* back = nullptr;
  engine::RectTransform* title = nullptr;
};
TopBar BuildTopBar(RectTransform* safe, StoreScreen::Handles& h) {
  const UiStyle& style = UiStyle::Current();
  const UiStyle::Layout::Store& at = style.layout.store;
  RectTransform* bar = ui::Band(safe->transform(), "TopBar", true, style.sizes.topBarHeight);
  ScreenKit::StyledButton back = ScreenKit::IconButton(bar->transform(), "BackButton", engine::Icon::kHome,
                                                       style.colors.secondary, style.sizes.smallButton);
  back.rect->SetAnchors({0, 0.5f}, {0, 0.5f});
  back.rect->SetPivot({0, 0.5f});
  back.rect->SetAnchoredPosition({style.sizes.padding, 0});
  back.sound->kind = ButtonSound::Kind::Close;
  h.back = back.button;
  const float titleX = style.sizes.padding + style.sizes.smallButton + style.sizes.spacing;
  RectTransform* title = ScreenKit::Pill(bar->transform(), "StoreTitle", {0, 0}, at.titleSize, style.colors.accent);
  title->SetAnchors({0, 0.5f}, {0, 0.5f});
  title->SetPivot({0, 0.5f});
  title->SetAnchoredPosition({titleX, 0});
  ScreenKit::Text(title->transform(), "Label", "Store_Title", style.fontSizes.title, style.colors.text);

  return {back.rect, title};
}

/// The content panel: the tab bar, the unlocked count and the two grids.
RectTransform* Content(RectTransform* safe, StoreController* c, StoreScreen::Handles& h) {
  const UiStyle& style = UiStyle::Current();
  const UiStyle::Layout::Store& at = style.layout.store;
  const float side = style.sizes.padding;
  RectTransform* content =
      ui::Stretched(safe->transform(), "Content", {side, side, style.sizes.topBarHeight + style.sizes.spacing, 60});
  c->_bgImage = ui::AddSliced(content, UiStyle::kPanelSprite, style.colors.panel);
  c->_characterBgColor = style.colors.panel;
  c->_themeBgColor = UiStyle::Darker(style.colors.secondary, 0.45f);
  RectTransform* tabBar =
      ui::Pinned(content->transform(), "TabBar", {0.5f, 1}, {0, -30}, {ProductArt::kTabWidth, ProductArt::kTabHeight});
  c->_tabBgImage = ui::AddImage(tabBar, Color::White(), ProductArt::kTabCharacters);
  c->_tabCharacterSprite = ProductArt::kTabCharacters;
  c->_tabThemeSprite = ProductArt::kTabThemes;
  const char* tabKeys[2] = {"Store_Characters", "Store_Themes"};
  engine::Button* tabButtons[2] = {nullptr, nullptr};
  for (int i = 0; i < 2; ++i) {
    RectTransform* half =
        ui::Element(tabBar->transform(), tabKeys[i], {i * 0.5f, 0}, {i * 0.5f + 0.5f, 1}, {0, 0}, {0, 0});
    ui::AddImage(half, Color(1, 1, 1, 0));
    tabButtons[i] = ui::AddButton(half, 0.97f);
    ScreenKit::Text(half->transform(), "Label", tabKeys[i], style.fontSizes.body, style.colors.text);
  }
  h.characterTab = tabButtons[0];
  h.themeTab = tabButtons[1];
  RectTransform* count =
      ScreenKit::Pill(content->transform(), "UnlockCount", {0, 0}, {220, 70}, style.colors.panelInset);
  count->SetAnchors({1, 1}, {1, 1});
  count->SetAnchoredPosition(at.unlockCount);
  RectTransform* countIcon = ui::Centered(count->transform(), "Icon", {-70, 0}, {60, 60});
  ui::Icon(countIcon->transform(), engine::Icon::kLock, 30, style.colors.textMuted);
  RectTransform* countText = ui::Centered(count->transform(), "Text", {20, 0}, {150, 70});
  c->_unlockCountText =
      ScreenKit::Text(countText->transform(), "Label", "", style.fontSizes.caption, style.colors.text);

  RectTransform* grids = ui::Stretched(content->transform(), "Grids", {15, 15, 250, 20});
  const size_t characters =
      CharacterDatabase::instance() ? CharacterDatabase::instance()->GetAllCharacters().size() : 0;
  const size_t themes = ThemeDatabase::instance() ? ThemeDatabase::instance()->GetAllThemes().size() : 0;
  c->_characterPanel =
      Grid<CharacterItem>(grids, "CharacterPanel", c, characters, c->_randomCharacterItem, c->_characterItem);
  c->_themePanel = Grid<ThemeItem>(grids, "ThemePanel", c, themes, c->_randomThemeItem, c->_themeItem);
  c->_themePanel->SetActive(false);

  return content;
}

/// The tabs and the random cells answer the player.
void WireTabs(StoreController* c, const StoreScreen::Handles& h) {
  engine::Ref<StoreController> self = c;
  h.characterTab->onClick.AddListener([self] {
    if (self) self->ShowCharacterPanel();
  });
  h.themeTab->onClick.AddListener([self] {
    if (self) self->ShowThemePanel();
  });
  for (engine::Ref<ProductItem>* random : {&c->_randomCharacterItem, &c->_randomThemeItem}) {
    const bool characterCell = random == &c->_randomCharacterItem;
    engine::Button* button = (*random)->gameObject()->GetComponent<engine::Button>();
    button->onClick.AddListener([self, characterCell] {
      if (!self) return;
      if (characterCell) {
        self->OnCharacterRandomSelected();
      } else {
        self->OnThemeRandomSelected();
      }
    });
  }
}

/// The pop-up telling a locked card's condition, over the store.
void ConditionPopUp(engine::Engine& engine, StoreController* c, StoreScreen::Handles& h) {
  const UiStyle& style = UiStyle::Current();
  ShopKit::PopUp popup = ShopKit::MakePopUp(engine, "UnlockConditionPanel", {760, 460}, "Store_Locked", kPopUpOrder);
  auto* condition = popup.root->gameObject()->AddComponent<UnlockConditionController>();
  condition->_animationController = popup.animation;
  RectTransform* lockIcon = ui::Centered(popup.card->transform(), "Lock", {0, 40}, {120, 120});
  ui::Icon(lockIcon->transform(), engine::Icon::kLock, 90, style.colors.textMuted);
  RectTransform* text = ui::Centered(popup.card->transform(), "Condition", {0, -110}, {680, 120});
  condition->_conditionText =
      ScreenKit::Text(text->transform(), "Label", "", style.fontSizes.heading, style.colors.text);
  engine::Ref<UnlockConditionController> conditionRef = condition;
  h.conditionClose = ShopKit::CloseButton(popup.card);
  h.conditionClose->onClick.AddListener([conditionRef] {
    if (conditionRef) conditionRef->Back();
  });
  popup.root->gameObject()->AddComponent<engine::Button>()->onClick.AddListener([conditionRef] {
    if (conditionRef) conditionRef->Back();
  });
  c->_unlockIntroduceController = condition;
  h.conditionPopUp = popup.root->gameObject();
}

/// The store's slide in and out.
StoreAnimationController* Animation(RectTransform* root, const TopBar& bar, RectTransform* content,
                                    engine::Image* background) {
  auto* animation = root->gameObject()->AddComponent<StoreAnimationController>();
  animation->_backBtn = bar.back;
  animation->_backBtnEndPosition = bar.back->anchoredPosition() + glm::vec2(-400, 0);
  animation->_storeTitle = bar.title;
  animation->_storeTitleEndPosition = bar.title->anchoredPosition() + glm::vec2(0, 400);
  animation->_content = content;
  animation->_contentEndOffsetMax = content->offsetMax() + glm::vec2(0, -1900);
  animation->_background = background;
  animation->_easeType = engine::Ease::CubicOut;
  return animation;
}

}  // namespace

StoreScreen::Handles StoreScreen::Build(engine::Engine& engine) {
  const UiStyle& style = UiStyle::Current();
  Handles h;
  engine::Canvas* canvas = ScreenKit::Canvas(engine, "StoreCanvas", kSortingOrder);
  RectTransform* root = ui::Stretched(canvas->transform(), "StorePanel");
  h.root = root->gameObject();
  h.root->SetActive(false);
  auto* c = h.root->AddComponent<StoreController>();
  h.controller = c;
  const UiStyle::Layout::Store& at = style.layout.store;
  c->_width = at.cellPitch.x;
  c->_height = at.cellPitch.y;
  c->_characterReachBottom = -1000;
  c->_themeReachBottom = -600;

  // The backdrop fades in from clear: its colour is baked into its picture.
  RectTransform* backdrop = ui::Stretched(root->transform(), "Background");
  ProductArt::Tinted(UiStyle::kPanelSprite, "art/store_backdrop", UiStyle::Darker(style.colors.panel, 0.35f));
  engine::Image* background = ui::AddSliced(backdrop, "art/store_backdrop", Color::White());

  // Everything but the backdrop stays clear of notches; the top bar holds the way home and the
  // title, left of the wallet in the top-right corner.
  RectTransform* safe = ui::Stretched(root->transform(), "Safe");
  safe->gameObject()->AddComponent<engine::SafeArea>();
  const TopBar bar = BuildTopBar(safe, h);
  RectTransform* content = Content(safe, c, h);
  WireTabs(c, h);
  ConditionPopUp(engine, c, h);
  h.animation = Animation(root, bar, content, background);
  engine::Ref<StoreAnimationController> panel = h.animation;
  h.back->onClick.AddListener([panel] {
    if (panel) panel->Out(nullptr);
  });
  return h;
}
