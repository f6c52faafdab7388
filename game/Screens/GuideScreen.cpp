#include "Screens/GuideScreen.h"

#include <algorithm>

#include "Database/Gameplay.h"
#include "Localization/Localize.h"
#include "Screens/ScreenKit.h"
#include "Stats/PriceUtil.h"
#include "UI/Animations/Base/TweenAnchorPositionAnimation.h"
#include "UI/Animations/Base/TweenLocalScaleAnimation.h"
#include "UI/Animations/MainMenuAnimationController.h"
#include "UI/Animations/UpgradeAnimationController.h"
#include "UI/GuideController.h"
#include "UI/MainMenuController.h"
#include "UI/UpgradeController.h"
#include "UserData/PlayData.h"
#include "UserData/WeaponProfile.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/IconFont.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"

namespace ui = engine::ui;
using engine::Color;
using engine::RectTransform;
using engine::TextAnchor;

namespace {

// Over every screen and pop-up, under the scene's fade.
constexpr int kSortingOrder = 60;
// How far the lit hole reaches beyond its button.
constexpr float kHoleMargin = 16;
// Seconds the menu must stand still with its upgrade button free before the guide shows.
constexpr float kSettleSeconds = 0.3f;
constexpr float kFadeSeconds = 0.25f;

/// One step of the guide: the lit spot over its target (a ring, the pointing arrow, the tap that
/// takes the step) and the bubble that says what to do.
struct Step {
  RectTransform* spot = nullptr;
  RectTransform* ring = nullptr;
  engine::Button* tap = nullptr;
  RectTransform* bubble = nullptr;
  /// The bubble goes under the spot (over what the step does not need) instead of above it.
  bool bubbleBelow = false;
};

/// Whether the first fire-rate level can be bought now.
bool FireRateAffordable() {
  const PlayData* play = PlayData::instance();
  const WeaponProfile* weapons = WeaponProfile::instance();
  const Gameplay* gameplay = Gameplay::current();
  if (!play || !weapons) return false;
  if (gameplay && weapons->fireRateLevel >= gameplay->maxFireRateLevel()) return false;
  return play->gemBalance() >= PriceUtil::CalculateFireRatePrice();
}

/// Shows the guide when its moment comes, keeps its spotlight on the current target and takes
/// it from the menu step to the upgrade step; removes the guide's canvas once the guide is done.
class GuidePresenter : public engine::Component {
 public:
  ENGINE_CLONEABLE(GuidePresenter)

  /// What the guide leads through, held weakly.
  engine::Ref<MainMenuController> menu;
  engine::Ref<MainMenuAnimationController> menuAnimation;
  engine::Ref<engine::Button> upgradeEntry;
  engine::Ref<UpgradeController> upgrades;
  engine::Ref<UpgradeAnimationController> upgradesAnimation;
  std::function<void(int)> showUpgradeTab;
  engine::Ref<GuideController> guide;
  engine::Ref<engine::CanvasGroup> group;
  /// The four dim bands around the hole: above, below, left, right.
  engine::Ref<RectTransform> bands[4];
  Step steps[2];
  /// Takes the first step by itself once it has shown for a moment (a screenshot of the second).
  bool takeFirstStep = false;

  void Update() override {
    GuideController* g = guide.Get();
    const PlayData* play = PlayData::instance();
    if (!g || (_phase == Phase::Waiting && play && play->guide != 0)) {
      // Done: the guide removed its own object, or the player bought the first fire-rate level
      // before it could show.
      engine::Destroy(gameObject());
      return;
    }
    const float dt = engine::Engine::Current().unscaledDeltaTime();
    switch (_phase) {
      case Phase::Waiting:
        _readyFor = MenuStepPossible() ? _readyFor + dt : 0.0f;
        if (_readyFor >= kSettleSeconds) ShowMenuStep();
        break;
      case Phase::Menu:
        if (!MenuStill()) {
          Hide();
          break;
        }
        Light(upgradeEntry.Get(), steps[0]);
        if (takeFirstStep && (_shownFor += dt) > 1.0f) TakeMenuStep();
        break;
      case Phase::Upgrades:
        UpdateUpgradeStep();
        break;
    }
  }

  void TakeMenuStep() {
    GuideController* g = guide.Get();
    if (_phase != Phase::Menu || !g) return;
    _phase = Phase::Upgrades;
    engine::Log::Info("Guide: to the upgrades");
    steps[0].spot->gameObject()->SetActive(false);
    steps[0].bubble->gameObject()->SetActive(false);
    g->OnClickUpgradeEntryButton();
  }

  void TakeUpgradeStep() {
    GuideController* g = guide.Get();
    if (_phase != Phase::Upgrades || !g) return;
    engine::Log::Info("Guide: the first fire-rate upgrade");
    g->OnGuideFinished();
  }

 private:
  enum class Phase { Waiting, Menu, Upgrades };

  /// The menu stands still, in full view.
  bool MenuStill() const {
    const MainMenuAnimationController* animation = menuAnimation.Get();
    if (!menu || !menu->gameObject()->activeInHierarchy()) return false;
    const engine::GameObject* mask = animation ? animation->_maskPanel.Get() : nullptr;
    return !(mask && mask->activeSelf()) && PlayData::instance() && PlayData::instance()->guide == 0 &&
           FireRateAffordable();
  }

  /// The menu is up and nothing covers its upgrade button (a pop-up of its own goes first).
  bool MenuStepPossible() const {
    return MenuStill() && upgrades && !upgrades->gameObject()->activeSelf() && upgradeEntry &&
           upgradeEntry->IsInteractable() && ScreenKit::Reachable(*upgradeEntry);
  }

  void ShowMenuStep() {
    _phase = Phase::Menu;
    _shownFor = 0.0f;
    engine::Log::Info("Guide: shown over the menu");
    guide->gameObject()->SetActive(true);
    steps[0].spot->gameObject()->SetActive(true);
    steps[0].bubble->gameObject()->SetActive(true);
    steps[1].spot->gameObject()->SetActive(false);
    steps[1].bubble->gameObject()->SetActive(false);
    Light(upgradeEntry.Get(), steps[0]);
    FadeIn();
  }

  void Hide() {
    _phase = Phase::Waiting;
    _readyFor = 0.0f;
    guide->gameObject()->SetActive(false);
  }

  /// The sheet slides in with the spotlight on its fire-rate button; the arrow and the bubble come
  /// when the sheet has arrived.
  void UpdateUpgradeStep() {
    engine::Button* buy = upgrades ? upgrades->fireRateButton.Get() : nullptr;
    const UpgradeAnimationController* sheet = upgradesAnimation.Get();
    if (!buy || !sheet) return;
    if (!buy->gameObject()->activeInHierarchy() && upgrades->gameObject()->activeInHierarchy() && showUpgradeTab) {
      showUpgradeTab(0);
    }
    Light(buy, steps[1]);
    const bool arrived = sheet->state() == UpgradeAnimationController::State_E::InEnd;
    if (arrived && !steps[1].spot->gameObject()->activeSelf()) {
      steps[1].spot->gameObject()->SetActive(true);
      steps[1].bubble->gameObject()->SetActive(true);
      Light(buy, steps[1]);
    }
  }

  void FadeIn() {
    engine::CanvasGroup* g = group.Get();
    if (!g) return;
    g->SetAlpha(0.0f);
    engine::Tweens::Alpha(*g, 1.0f, kFadeSeconds);
  }

  /// Cuts the hole over `target`, puts the step's spot in it and its bubble above it (below when
  /// there is no room above).
  void Light(engine::Button* target, const Step& step) {
    RectTransform* panel = RectTransform::Of(guide->gameObject());
    RectTransform* to = target ? RectTransform::Of(target->gameObject()) : nullptr;
    if (!panel || !to) return;
    glm::vec2 corners[4];
    to->GetScreenCorners(corners);
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const glm::vec2& c : corners) {
      glm::vec2 local;
      if (!panel->ScreenPointToLocalPoint(c, local)) return;
      lo = glm::min(lo, local);
      hi = glm::max(hi, local);
    }
    lo -= glm::vec2(kHoleMargin);
    hi += glm::vec2(kHoleMargin);
    const engine::Rect all = panel->rect();
    const glm::vec2 min = all.min(), max = all.max();
    auto band = [](RectTransform* b, glm::vec2 from, glm::vec2 upTo) {
      const glm::vec2 size = glm::max(upTo - from, glm::vec2(0.0f));
      b->SetSizeDelta(size);
      b->SetAnchoredPosition(from + size * 0.5f);
    };
    band(bands[0].Get(), {min.x, hi.y}, max);
    band(bands[1].Get(), min, {max.x, lo.y});
    band(bands[2].Get(), {min.x, lo.y}, {lo.x, hi.y});
    band(bands[3].Get(), {hi.x, lo.y}, {max.x, hi.y});
    step.spot->SetAnchoredPosition((lo + hi) * 0.5f);
    step.spot->SetSizeDelta(hi - lo);
    step.ring->SetSizeDelta(hi - lo + glm::vec2(12.0f));
    // Above the arrow, or under the spot.
    const glm::vec2 bubble = step.bubble->sizeDelta();
    const float gap = 210;
    const bool above = !step.bubbleBelow && hi.y + gap + bubble.y < max.y - 60;
    const float x = std::clamp((lo.x + hi.x) * 0.5f, min.x + bubble.x * 0.5f + 30, max.x - bubble.x * 0.5f - 30);
    const float y = above ? hi.y + gap + bubble.y * 0.5f : lo.y - 60 - bubble.y * 0.5f;
    step.bubble->SetAnchoredPosition({x, y});
  }

  Phase _phase = Phase::Waiting;
  float _readyFor = 0.0f;
  float _shownFor = 0.0f;
};

/// The lit spot: a glowing ring that breathes, the tap that covers the hole and an arrow that taps
/// at the target.
Step Spot(RectTransform* panel, const char* name) {
  const UiStyle& style = UiStyle::Current();
  Step step;
  step.spot = ui::Centered(panel->transform(), name, {0, 0}, {200, 200});
  ui::AddImage(step.spot, Color(1, 1, 1, 0));
  step.tap = ui::AddButton(step.spot, 1.0f);
  step.ring = ui::Centered(step.spot->transform(), "Ring", {0, 0}, {212, 212});
  ui::AddSliced(step.ring, UiStyle::kFrameSprite, style.colors.accent)->SetRaycastTarget(false);
  auto* breathe = step.ring->gameObject()->AddComponent<TweenLocalScaleAnimation>();
  breathe->to = glm::vec3(1.06f, 1.1f, 1.0f);
  breathe->duration = 0.55f;
  breathe->loop = -1;
  breathe->loopType = engine::LoopType::PingPong;
  breathe->easeType = engine::Ease::SineInOut;
  // A big arrow over the spot taps down at it.
  RectTransform* pointer = ui::Pinned(step.spot->transform(), "Pointer", {0.5f, 1}, {0, 115}, {150, 150});
  engine::Text* arrow = ui::Icon(pointer->transform(), engine::Icon::kArrowRight, 112, style.colors.accent);
  arrow->transform().SetLocalEulerAngles({0, 0, -90});
  arrow->SetOutline(style.colors.outline, 6);
  arrow->SetRaycastTarget(false);
  auto* tapping = pointer->gameObject()->AddComponent<TweenAnchorPositionAnimation>();
  tapping->to = glm::vec3(0, 75, 0);
  tapping->duration = 0.42f;
  tapping->loop = -1;
  tapping->loopType = engine::LoopType::PingPong;
  tapping->easeType = engine::Ease::QuadInOut;
  step.spot->gameObject()->SetActive(false);
  return step;
}

/// A card with the step's line at its top.
RectTransform* Bubble(RectTransform* panel, const char* name, const char* key, glm::vec2 size) {
  const UiStyle& style = UiStyle::Current();
  RectTransform* bubble = ScreenKit::Panel(panel->transform(), name, {0, 0}, size, style.colors.panel);
  bubble->gameObject()->GetComponent<engine::Image>()->SetRaycastTarget(false);
  RectTransform* line = ui::Centered(bubble->transform(), "Line", {0, size.y * 0.5f - 70}, {size.x - 60, 90});
  ScreenKit::Text(line->transform(), "Label", key, style.fontSizes.body, style.colors.text)->SetRaycastTarget(false);
  bubble->gameObject()->SetActive(false);
  return bubble;
}

}  // namespace

GuideScreen::Handles GuideScreen::Build(engine::Engine& engine, const Targets& targets) {
  Handles h;
  PlayData* play = PlayData::instance();
  if (!play || !targets.menu || !targets.upgradeEntry || !targets.upgrades || !targets.upgradesAnimation) return h;
  if (targets.leaveOut || play->guide != 0) return h;

  const UiStyle& style = UiStyle::Current();
  engine::Canvas* canvas = ScreenKit::Canvas(engine, "GuideCanvas", kSortingOrder);
  h.root = canvas->gameObject();
  RectTransform* panel = ui::Stretched(canvas->transform(), "GuidePanel");
  panel->gameObject()->SetActive(false);
  auto* group = panel->gameObject()->AddComponent<engine::CanvasGroup>();
  auto* presenter = h.root->AddComponent<GuidePresenter>();
  presenter->menu = targets.menu;
  presenter->menuAnimation = targets.menuAnimation;
  presenter->upgradeEntry = targets.upgradeEntry;
  presenter->upgrades = targets.upgrades;
  presenter->upgradesAnimation = targets.upgradesAnimation;
  presenter->showUpgradeTab = targets.showUpgradeTab;
  presenter->group = group;
  presenter->takeFirstStep = targets.takeFirstStep;
  const char* bandNames[4] = {"DimAbove", "DimBelow", "DimLeft", "DimRight"};
  for (int i = 0; i < 4; ++i) {
    // Each band catches the taps that fall on it: only the lit button can be reached.
    presenter->bands[i] = ui::Centered(panel->transform(), bandNames[i], {0, 0}, {0, 0});
    ui::AddImage(presenter->bands[i].Get(), Color(0.02f, 0.03f, 0.1f, 0.72f));
  }
  presenter->steps[0] = Spot(panel, "UpgradeEntrySpot");
  presenter->steps[1] = Spot(panel, "FireRateSpot");

  // First step: what gems are for, and what the first upgrade costs.
  RectTransform* first = Bubble(panel, "UpgradeBubble", "Guide_Upgrade", {820, 270});
  RectTransform* offer = ScreenKit::Pill(first->transform(), "Offer", {0, -50}, {640, 100}, style.colors.panelInset);
  ui::Row(offer, 18, {}, TextAnchor::MiddleCenter)->fitTextWidth = true;
  auto part = [&](const char* name, const std::string& text, const Color& color, bool icon) {
    RectTransform* rect = ui::Centered(offer->transform(), name, {0, 0}, {80, 100});
    engine::Text* t =
        ui::AddText(rect, icon ? "" : text, icon ? 50 : style.fontSizes.body, TextAnchor::MiddleCenter, color);
    if (icon) {
      t->SetText(engine::IconFont::Glyph(text[0] == 'b' ? engine::Icon::kBolt : engine::Icon::kGem));
      t->SetFont(engine::IconFont::Get());
    } else {
      t->SetFontStyle(engine::FontStyle::Bold);
    }
    t->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    t->SetRaycastTarget(false);
    ScreenKit::Outline(t);
    return t;
  };
  part("BoltIcon", "b", style.colors.accent, true);
  engine::Text* name = part("Name", "", style.colors.textMuted, false);
  name->gameObject()->AddComponent<Localize>("Upgrade_FireRate");
  part("GemIcon", "g", style.colors.gem, true);
  engine::Text* price = part("Price", "1", style.colors.text, false);
  presenter->steps[0].bubble = first;
  presenter->steps[1].bubble = Bubble(panel, "FireRateBubble", "Guide_FireRate", {820, 170});
  presenter->steps[1].bubbleBelow = true;

  auto* guide = panel->gameObject()->AddComponent<GuideController>();
  guide->_mainMenuController = targets.menu;
  guide->_upgradeController = targets.upgrades;
  guide->fireRatePriceText = price;
  presenter->guide = guide;
  h.controller = guide;
  h.upgradeStep = presenter->steps[0].tap;
  h.fireRateStep = presenter->steps[1].tap;
  engine::Ref<GuidePresenter> self = presenter;
  h.upgradeStep->onClick.AddListener([self] {
    if (self) self->TakeMenuStep();
  });
  h.fireRateStep->onClick.AddListener([self] {
    if (self) self->TakeUpgradeStep();
  });
  return h;
}
