/*
 * Builds a store with a character grid and a theme grid, opens it, clicks cells and checks
 * selection, layout, progress and saving. The fixture assembles an inactive hierarchy with one
 * cell template per grid; opening the store makes it create the real cells from the tables. Clicks
 * change the profiles in memory, and closing the store commits a changed choice and raises the
 * restart event. Tests therefore compare commit counts before and after a step, and use Restart()
 * to see what was really saved.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "UI/Store/CharacterItem.h"
#include "UI/Store/StoreController.h"
#include "UI/Store/ThemeItem.h"
#include "engine/ui/ScrollRect.h"
#include "support/FrontEndWorld.h"

namespace {

using frontend_test::FrontEndWorld;

/// The store with both grids (scroll view, viewport, content, cell template) and the random
/// cells. Characters "2" and "3" unlock by games played; "4" names no statistic.
class StoreTest : public FrontEndWorld {
 protected:
  void SetUp() override {
    FrontEndWorld::SetUp();
    // Ids start at 1 and cell indices at 0, so Character(2) is the cell of id "3". Character "3"
    // has a threshold of 0 and still starts locked; tests that need it owned unlock it through the
    // profile.
    Characters({Def<CharacterDefinition>("1", "gamePlayed", 0), Def<CharacterDefinition>("2", "gamePlayed", 10),
                Def<CharacterDefinition>("3", "gamePlayed", 0), Def<CharacterDefinition>("4", "noSuchStat", 5),
                Def<CharacterDefinition>("5", "gamePlayed", 10, "prince")});
    Themes({Def<ThemeDefinition>("1", "gamePlayed", 0), Def<ThemeDefinition>("2", "gamePlayed", 10)});
    root = Object("Store");
    // The store stays inactive until Open(), by which time the references below are set.
    root->SetActive(false);
    store = root->AddComponent<StoreController>();
    store->_bgImage = root->AddComponent<engine::Image>();
    store->_characterBgColor = engine::Color(1, 0, 0, 1);
    store->_themeBgColor = engine::Color(0, 0, 1, 1);
    // Grid returns the cell template and hands the panel back through this reference argument, so
    // it must run before the panel is used as a parent for the random cell.
    engine::GameObject* characterPanel = nullptr;
    store->_characterItem = Grid<CharacterItem>("Characters", characterPanel);
    store->_characterPanel = characterPanel;
    engine::GameObject* themePanel = nullptr;
    store->_themeItem = Grid<ThemeItem>("Themes", themePanel);
    store->_themePanel = themePanel;
    store->_randomCharacterItem = Cell<ProductItem>(Object("RandomCharacter", characterPanel));
    store->_randomThemeItem = Cell<ProductItem>(Object("RandomTheme", themePanel));
    store->_unlockCountText = Label("Count", root);
    engine::GameObject* popup = Object("Condition");
    auto* condition = popup->AddComponent<UnlockConditionController>();
    condition->_animationController = Fading(popup);
    condition->_conditionText = Label("Text", popup);
    store->_unlockIntroduceController = condition;
    // The count outlives the fixture: the store still raises its event while the world is torn down.
    store->_uiRestartGameEvent.Add([count = restartCount] { ++*count; });
  }

  /// Scroll view, viewport, content and an inactive cell template at (-330, 0).
  template <typename T>
  engine::GameObject* Grid(const std::string& name, engine::GameObject*& panel) {
    panel = Object(name, root);
    auto* scroll = panel->AddComponent<engine::ScrollRect>();
    engine::GameObject* viewport = Object("Viewport", panel);
    engine::GameObject* content = Object("Content", viewport);
    scroll->SetViewport(engine::RectTransform::Of(viewport));
    scroll->SetContent(engine::RectTransform::Of(content));
    engine::GameObject* cell = Object("Cell", content);
    // The template's position is the origin of the layout. The random cell takes that first slot,
    // and the created cells follow from the second.
    engine::RectTransform::Of(cell)->SetAnchoredPosition({-330, 0});
    Cell<T>(cell);
    // Only the copies made by the store should be seen, so the template itself is switched off
    // after it has been wired.
    cell->SetActive(false);
    return cell;
  }
  // Wires one cell of any item type. It serves both the grid templates and the two random cells,
  // which are plain ProductItems.
  template <typename T>
  T* Cell(engine::GameObject* go) {
    auto* item = go->AddComponent<T>();
    item->storeController = store;
    item->_background = go->AddComponent<engine::Image>();
    item->_icon1 = Object("Icon", Object("ShadowHolder", go))->AddComponent<engine::Image>();
    item->_selected = Object("Frame", go)->AddComponent<engine::Image>();
    item->_selected->gameObject()->SetActive(false);
    item->_lockImage = Object("Lock", go)->AddComponent<engine::Image>();
    item->_redPoint = Object("Dot", go);
    engine::GameObject* bar = Object("Progress", go);
    item->_unlockProgressSlider = bar->AddComponent<engine::Slider>();
    engine::GameObject* pulse = Object("Pulse", go);
    item->_scaleAnimation = pulse->AddComponent<TweenLocalScaleAnimation>();
    item->_scaleAnimation->to = {1.1f, 1.1f, 1.0f};
    item->_scaleAnimation->loop = -1;
    item->_selectColor = engine::Color(1, 1, 0, 1);
    item->_unSelectColor = engine::Color::White();
    return item;
  }

  // Activates the store and lets one frame pass before a test looks at the cells.
  void Open() {
    root->SetActive(true);
    Run(kDt);
  }
  void Close() { root->SetActive(false); }
  template <typename T>
  T* CharacterCell(size_t i) {
    // at() throws on an index beyond the built cells, so a grid that was not filled fails here
    // instead of reading past the end.
    return store->characterItems().at(i)->template GetComponent<T>();
  }
  CharacterItem* Character(size_t i) { return CharacterCell<CharacterItem>(i); }

  engine::GameObject* root = nullptr;
  StoreController* store = nullptr;
  std::shared_ptr<int> restartCount = std::make_shared<int>(0);
  // Refers to the shared count, so it must stay declared after restartCount: members are
  // initialised in declaration order.
  int& restarts = *restartCount;
};

TEST_F(StoreTest, CellsFillThreeColumnsAfterTheRandomCell) {
  // With 330 per column and 440 per row, cell i sits in slot i + 1. For i = 2 that is slot 3:
  // column 0, row 1, so (-330, -440). For i = 4 it is slot 5: column 2, row 1, so (330, -440).
  const glm::vec2 expected[] = {{0, 0}, {330, 0}, {-330, -440}, {0, -440}, {330, -440}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    // The position is computed from the template's origin alone, so it can be asked before the
    // store has opened.
    const glm::vec2 at = store->GetAnchorPositionByIndex(i, -330, 0);
    EXPECT_FLOAT_EQ(at.x, expected[i].x);
    EXPECT_FLOAT_EQ(at.y, expected[i].y);
  }
  Open();
  ASSERT_EQ(store->characterItems().size(), 5u);
  for (size_t i = 0; i < 5; ++i) {
    const glm::vec2 at = engine::RectTransform::Of(store->characterItems()[i].Get())->anchoredPosition();
    EXPECT_FLOAT_EQ(at.x, expected[i].x);
    EXPECT_FLOAT_EQ(at.y, expected[i].y);
  }
  // Of the five characters only "1" is unlocked at the start.
  EXPECT_EQ(store->_unlockCountText->text(), "1/5");
  EXPECT_EQ(sdk->scenes.back(), "Shop");
  EXPECT_EQ(store->_bgImage->color(), store->_characterBgColor);
}

TEST_F(StoreTest, RandomOnAtOpeningHighlightsTheRandomCellOnly) {
  Open();
  EXPECT_EQ(store->currentCharacterItem(), store->_randomCharacterItem.Get());
  EXPECT_TRUE(store->_randomCharacterItem->isSelected());
  EXPECT_FALSE(Character(0)->isSelected());
  EXPECT_EQ(Character(0)->_icon1->sprite(), "icon_1");
  EXPECT_EQ(Character(1)->_icon1->sprite(), "lock_2");
  EXPECT_TRUE(Character(1)->_lockImage->gameObject()->activeSelf());
  EXPECT_FALSE(Character(0)->_unlockProgressSlider->gameObject()->activeSelf());
}

TEST_F(StoreTest, LockedCellsShowTheirProgressClampedAndGuarded) {
  // Four games against character "2"'s threshold of 10 give 0.4.
  play().gamesPlayed = 4;
  Open();
  EXPECT_FLOAT_EQ(Character(1)->_unlockProgressSlider->value(), 0.4f);
  EXPECT_FLOAT_EQ(Character(3)->_unlockProgressSlider->value(), 0.0f) << "an unknown statistic shows the minimum";
  EXPECT_FLOAT_EQ(Character(2)->_unlockProgressSlider->value(), 1.0f) << "a threshold of 0 is reached";
  EXPECT_FALSE(Character(4)->_lockImage->gameObject()->activeSelf()) << "the prince hides its lock";
}

TEST_F(StoreTest, ChoosingAnOwnedCellIsSavedOnlyWhenTheStoreCloses) {
  CharacterProfile::instance()->MakeCharacterUnlocked("3");
  // Saved before the store opens, so this commit stays out of the count taken below.
  CharacterProfile::instance()->Save();
  Open();
  EXPECT_TRUE(Character(2)->_redPoint->activeSelf());
  const int commits = Commits();
  Character(2)->OnClicked();
  EXPECT_TRUE(Character(2)->isSelected());
  EXPECT_FALSE(store->_randomCharacterItem->isSelected());
  EXPECT_FALSE(CharacterProfile::instance()->randomEnabled);
  EXPECT_EQ(CharacterProfile::instance()->activeCharacterId, "3");
  EXPECT_FALSE(Character(2)->_redPoint->activeSelf());
  EXPECT_EQ(Commits(), commits + 1) << "only the seen mark is saved at once";
  Character(2)->OnClicked();
  EXPECT_EQ(Commits(), commits + 1) << "the selected cell again changes nothing";
  Close();
  // The changed choice raises the restart event once, and the cells are dropped with the closing
  // store.
  EXPECT_EQ(restarts, 1);
  EXPECT_TRUE(store->characterItems().empty());
  Restart();
  EXPECT_EQ(CharacterProfile::instance()->activeCharacterId, "3");
  EXPECT_FALSE(CharacterProfile::instance()->randomEnabled);
  EXPECT_FALSE(CharacterProfile::instance()->IsCharacterNewUnlocked("3"));
}

TEST_F(StoreTest, ClosingWithTheChoiceOfTheOpeningSavesNothing) {
  Open();
  Character(0)->OnClicked();
  // Goes back to random, the state at the opening. The store has to compare the final choice with
  // the first one; noting that something was clicked would cause a needless save and restart.
  store->OnCharacterRandomSelected();
  EXPECT_TRUE(store->_randomCharacterItem->isSelected());
  EXPECT_FALSE(Character(0)->isSelected());
  // The active id moved to "1", which it already was: the choice is as at the opening.
  const int commits = Commits();
  Close();
  EXPECT_EQ(Commits(), commits);
  EXPECT_EQ(restarts, 0);
}

TEST_F(StoreTest, ALockedCellOpensItsConditionExceptThePrince) {
  Open();
  Character(1)->OnClicked();
  EXPECT_TRUE(store->_unlockIntroduceController->gameObject()->activeSelf());
  EXPECT_EQ(store->_unlockIntroduceController->_conditionText->text(), "Play 10 games");
  EXPECT_EQ(CharacterProfile::instance()->activeCharacterId, "1");
  store->_unlockIntroduceController->Back();
  // Gives the closing pop-up time to fade out; otherwise the check below could still see the one
  // opened for character "2".
  Run(0.5f);
  Character(4)->OnClicked();
  EXPECT_FALSE(store->_unlockIntroduceController->gameObject()->activeSelf());
}

TEST_F(StoreTest, TheCounterIsWrittenWhenAGridIsBuilt) {
  Open();
  // The theme grid is built at this first showing, which writes 1 unlocked of 2 into the counter
  // both panels share.
  store->ShowThemePanel();
  EXPECT_EQ(store->_unlockCountText->text(), "1/2");
  EXPECT_EQ(store->_bgImage->color(), store->_themeBgColor);
  EXPECT_FALSE(store->_characterPanel->activeSelf());
  store->ShowCharacterPanel();
  EXPECT_EQ(store->_unlockCountText->text(), "1/2") << "the characters' grid exists: the counter stays";
  ThemeItem* theme = store->themeItems().at(0)->GetComponent<ThemeItem>();
  theme->OnClicked();
  EXPECT_EQ(store->currentThemeItem(), theme);
  EXPECT_FALSE(ThemeProfile::instance()->randomEnabled);
}

TEST_F(StoreTest, CellsClosedMidPulseLeaveNoTweenBehind) {
  // With random off, the cell of the active character "1" is selected at the opening, so the click
  // on "3" has an old selection to shrink.
  CharacterProfile::instance()->randomEnabled = false;
  CharacterProfile::instance()->MakeCharacterUnlocked("3");
  Open();
  Character(2)->OnClicked();  // the old selection starts to shrink back
  Run(0.1f);
  Close();
  Run(kDt);  // the cells are gone now
  // Runs well beyond the moment of closing, so a tween that still held a destroyed cell would get
  // the chance to touch it.
  Run(1.0f);
  Open();
  // The cells are new objects here; the selection comes from the profile, where the click left "3"
  // active.
  EXPECT_TRUE(Character(2)->isSelected());
  EXPECT_FALSE(Character(0)->isSelected());
}

}  // namespace
