/*
 * Builds the character and theme grids, tracks the selected cell of each and writes the choice to
 * the profiles. OnEnable remembers the stored choice and opens the character tab; a tab's grid is
 * built when first shown and kept until OnDisable. Clicks come in through OnItemClicked or the
 * random handlers and change the profiles in memory only. OnDisable destroys the grids, compares
 * the profiles with the remembered choice, saves those that differ and raises the restart event.
 */
#include "UI/Store/StoreController.h"

#include <typeinfo>

#include "Database/CharacterDatabase.h"
#include "Database/ThemeDatabase.h"
#include "Tools/AdsManager.h"
#include "UI/Store/CharacterItem.h"
#include "UI/Store/ThemeItem.h"
#include "UserData/CharacterProfile.h"
#include "UserData/ThemeProfile.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/text/Format.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* go = object.Get()) go->SetActive(active);
}

// Compares the exact type, so a class derived from CharacterItem would not count as a character
// cell.
bool IsCharacterCell(const ProductItem* item) { return item && typeid(*item) == typeid(CharacterItem); }

void DestroyAll(std::vector<engine::Ref<engine::GameObject>>& items) {
  for (engine::Ref<engine::GameObject>& item : items) {
    if (engine::GameObject* go = item.Get()) engine::Destroy(go);
  }
  // The emptied list is also the signal for the Show methods to build the grid anew.
  items.clear();
}

}  // namespace

// Slot 0 belongs to the template's own place, hence the + 1. With the default spacing, i = 0 lands
// at (x + 330, y), i = 2 is slot 3 and starts the next row at (x, y - 440), and i = 4 is slot 5 at
// (x + 660, y - 440).
glm::vec2 StoreController::GetAnchorPositionByIndex(int i, float x, float y) const {
  const int slot = i + 1;
  return {x + _width * static_cast<float>(slot % 3), y - _height * static_cast<float>(slot / 3)};
}

// The copy goes under the template's parent, so its anchored position is measured in the same
// space as the template's.
template <typename T>
T* StoreController::CreateOneItem(engine::GameObject* itemTemplate, glm::vec2 position, const std::any& data) {
  engine::Transform* parent = itemTemplate->transform().parent();
  engine::GameObject* copy = engine::Instantiate(*itemTemplate, parent, false);
  copy->SetActive(true);
  if (engine::RectTransform* rect = engine::RectTransform::Of(copy)) rect->SetAnchoredPosition(position);
  T* cell = copy->GetComponent<T>();
  if (cell) {
    cell->Init(data);
  } else {
    engine::Log::Warning("StoreController: the cell template has no cell component");
  }
  return cell;
}

template <typename T, typename Definition>
ProductItem* StoreController::CreatePanel(engine::GameObject* itemTemplate, const std::vector<Definition>& data,
                                          const std::string& activeId,
                                          std::vector<engine::Ref<engine::GameObject>>& items) {
  if (!itemTemplate) {
    engine::Log::Warning("StoreController: no cell template; the grid stays empty");
    return nullptr;
  }
  const engine::RectTransform* origin = engine::RectTransform::Of(itemTemplate);
  const glm::vec2 start = origin ? origin->anchoredPosition() : glm::vec2(0.0f);
  ProductItem* active = nullptr;
  for (size_t i = 0; i < data.size(); ++i) {
    T* cell = CreateOneItem<T>(itemTemplate, GetAnchorPositionByIndex(static_cast<int>(i), start.x, start.y),
                               std::any(data[i]));
    if (!cell) continue;
    items.emplace_back(cell->gameObject());
    // Returns null when no cell has the active id, which leaves the grid without a selection.
    if (data[i].id == activeId) active = cell;
  }
  return active;
}

// Deselecting first lets `current` and `next` be the same cell, which then ends up selected. A
// null `next` just clears the selection.
void StoreController::ChangeSelectedItem(engine::Ref<ProductItem>& current, ProductItem* next) {
  if (ProductItem* c = current.Get()) c->UnSelected();
  if (next) next->Selected();
  current.Reset(next);
}

void StoreController::SetUnlockCount(int unlock, int total) {
  if (engine::Text* text = _unlockCountText.Get()) text->SetText(engine::Format("{0}/{1}", unlock, total));
}

void StoreController::FocusToSelected(ProductItem* selected, float reachBottom) {
  if (!selected) return;
  // Cell, grid content, viewport, scroll view.
  engine::Transform* t = &selected->transform();
  // Three steps up from the cell lead to the scroll view; another nesting depth finds no
  // ScrollRect here and the grid is not scrolled.
  for (int i = 0; i < 3 && t; ++i) t = t->parent();
  engine::ScrollRect* scroll = t ? t->gameObject()->GetComponent<engine::ScrollRect>() : nullptr;
  if (!scroll) return;
  // Vertical 1 is the top and 0 the bottom, so the grid starts from the top unless the test below
  // moves it.
  scroll->SetNormalizedPosition({0.0f, 1.0f});
  const engine::RectTransform* rect = engine::RectTransform::Of(selected->gameObject());
  // Lower rows have smaller y: with a threshold of -170, a cell at -300 scrolls to the bottom and
  // one at 100 stays at the top.
  if (rect && reachBottom >= rect->anchoredPosition().y) {
    scroll->SetNormalizedPosition({scroll->normalizedPosition().x, 0.0f});
  }
}

void StoreController::ShowCharacterPanel() {
  if (engine::Image* bg = _bgImage.Get()) bg->SetColor(_characterBgColor);
  if (engine::Image* tab = _tabBgImage.Get()) tab->SetSprite(_tabCharacterSprite);
  SetActive(_themePanel, false);
  SetActive(_characterPanel, true);
  // A grid that is already built is kept with its selection, so switching tabs creates no second
  // set of cells.
  if (!_characterItems.empty()) return;
  CharacterProfile* profile = CharacterProfile::instance();
  CharacterDatabase* db = CharacterDatabase::instance();
  if (!profile || !db) return;
  ProductItem* active = CreatePanel<CharacterItem>(_characterItem.Get(), db->GetAllCharacters(),
                                                   profile->activeCharacterId, _characterItems);
  // In random mode the random cell is selected instead of the active character, whose id stays
  // stored.
  if (profile->randomEnabled) {
    OnCharacterRandomSelected();
  } else {
    ChangeSelectedItem(_currentCharacterItem, active);
  }
  SetUnlockCount(profile->GetUnlockedCount(), static_cast<int>(db->GetAllCharacters().size()));
  // Comes after the selection, since it scrolls to whichever cell is now current.
  FocusToSelected(_currentCharacterItem.Get(), _characterReachBottom);
}

void StoreController::ShowThemePanel() {
  if (engine::Image* bg = _bgImage.Get()) bg->SetColor(_themeBgColor);
  if (engine::Image* tab = _tabBgImage.Get()) tab->SetSprite(_tabThemeSprite);
  SetActive(_characterPanel, false);
  SetActive(_themePanel, true);
  // As for characters, the theme grid is built once per opening, and only if its tab is shown.
  if (!_themeItems.empty()) return;
  ThemeProfile* profile = ThemeProfile::instance();
  ThemeDatabase* db = ThemeDatabase::instance();
  if (!profile || !db) return;
  ProductItem* active =
      CreatePanel<ThemeItem>(_themeItem.Get(), db->GetAllThemes(), profile->activeThemeId, _themeItems);
  if (profile->randomEnabled) {
    OnThemeRandomSelected();
  } else {
    ChangeSelectedItem(_currentThemeItem, active);
  }
  SetUnlockCount(profile->GetUnlockedCount(), static_cast<int>(db->GetAllThemes().size()));
  FocusToSelected(_currentThemeItem.Get(), _themeReachBottom);
}

void StoreController::OnCharacterRandomSelected() {
  // Deselect before select: if the random cell is already current, the opposite order would leave
  // it without its frame and pulse.
  if (ProductItem* current = _currentCharacterItem.Get()) current->UnSelected();
  _currentCharacterItem.Reset();
  if (ProductItem* random = _randomCharacterItem.Get()) random->Selected();
  _currentCharacterItem = _randomCharacterItem;
  // Changes memory only; OnDisable decides whether to save.
  if (CharacterProfile* profile = CharacterProfile::instance()) profile->randomEnabled = true;
}

void StoreController::OnThemeRandomSelected() {
  if (ProductItem* current = _currentThemeItem.Get()) current->UnSelected();
  _currentThemeItem.Reset();
  if (ProductItem* random = _randomThemeItem.Get()) random->Selected();
  _currentThemeItem = _randomThemeItem;
  if (ThemeProfile* profile = ThemeProfile::instance()) profile->randomEnabled = true;
}

void StoreController::OnItemClicked(ProductItem* item) {
  if (!item) return;
  // This test is what makes the static_cast in OnCharacterClicked valid.
  if (IsCharacterCell(item)) {
    OnCharacterClicked(item);
  } else {
    OnThemeClicked(item);
  }
}

void StoreController::OnCharacterClicked(ProductItem* item) {
  CharacterProfile* profile = CharacterProfile::instance();
  if (!profile) return;
  const CharacterDefinition& def = static_cast<CharacterItem*>(item)->character;
  const bool unlocked = profile->IsCharacterUnlocked(def.id);
  // Choosing the current cell again changes nothing, so its selection is not restarted.
  if (item == _currentCharacterItem.Get() && unlocked) return;
  if (unlocked) {
    ChangeSelectedItem(_currentCharacterItem, item);
    if (ProductItem* random = _randomCharacterItem.Get()) random->UnSelected();
    // Picking a definite character ends random mode; otherwise the next opening would select the
    // random cell again.
    profile->randomEnabled = false;
    profile->activeCharacterId = def.id;
  } else if (def.name.find("prince") == std::string::npos) {
    // A locked character with "prince" in its name opens no pop-up. The selection and the active
    // id stay as they were for locked cells.
    ShowUnlockPanel(item);
  }
  // OnClicked has only hidden the dot; clearing the profile's mark keeps it from returning when
  // the grid is rebuilt.
  if (profile->IsCharacterNewUnlocked(def.id)) profile->NewUnlockCharacterDone(def.id);
}

void StoreController::OnThemeClicked(ProductItem* item) {
  // Whatever is not a character cell arrives here, so the cast has to be checked.
  auto* cell = dynamic_cast<ThemeItem*>(item);
  ThemeProfile* profile = ThemeProfile::instance();
  if (!cell || !profile) return;
  const ThemeDefinition& def = cell->theme;
  const bool unlocked = profile->IsThemeUnlocked(def.id);
  if (item == _currentThemeItem.Get() && unlocked) return;
  if (unlocked) {
    ChangeSelectedItem(_currentThemeItem, item);
    if (ProductItem* random = _randomThemeItem.Get()) random->UnSelected();
    profile->randomEnabled = false;
    profile->activeThemeId = def.id;
  } else {
    ShowUnlockPanel(item);
  }
  if (profile->IsThemeNewUnlocked(def.id)) profile->NewUnlockThemeDone(def.id);
}

void StoreController::ShowUnlockPanel(ProductItem* item) {
  if (UnlockConditionController* popup = _unlockIntroduceController.Get()) popup->Show(item);
}

void StoreController::OnEnable() {
  // Taken before any click can alter the profiles, as the baseline that OnDisable compares with.
  if (const CharacterProfile* characters = CharacterProfile::instance()) {
    _activeCharacterIdOnEnable = characters->activeCharacterId;
    _randomCharacterOnEnable = characters->randomEnabled;
  }
  if (const ThemeProfile* themes = ThemeProfile::instance()) {
    _activeThemeIdOnEnable = themes->activeThemeId;
    _randomThemeOnEnable = themes->randomEnabled;
  }
  if (AdsManager* ads = AdsManager::Instance()) ads->OnEnterAdsScene("Shop");
  ShowCharacterPanel();
}

void StoreController::Start() { FocusToSelected(_currentCharacterItem.Get(), _characterReachBottom); }

void StoreController::OnDisable() {
  DestroyAll(_characterItems);
  DestroyAll(_themeItems);
  // The selection of a destroyed grid goes with it; the random cells stay.
  if (_currentCharacterItem.Get() != _randomCharacterItem.Get()) _currentCharacterItem.Reset();
  // The random cell is not in the destroyed lists, so a selection on it may be kept.
  if (_currentThemeItem.Get() != _randomThemeItem.Get()) _currentThemeItem.Reset();

  bool changed = false;
  if (CharacterProfile* characters = CharacterProfile::instance()) {
    // Only the end result counts: going from A to B and back to A saves nothing, while turning
    // random mode on with A still active does.
    if (characters->activeCharacterId != _activeCharacterIdOnEnable ||
        characters->randomEnabled != _randomCharacterOnEnable) {
      characters->Save();
      changed = true;
    }
  }
  if (ThemeProfile* themes = ThemeProfile::instance()) {
    if (themes->activeThemeId != _activeThemeIdOnEnable || themes->randomEnabled != _randomThemeOnEnable) {
      themes->Save();
      changed = true;
    }
  }
  // Raised after both saves, and once even if both profiles changed, so listeners run with the new
  // choice already saved.
  if (changed) _uiRestartGameEvent.Raise();
}

void StoreController::RemapRefs(const engine::CloneMap& map) {
  map.Remap(_bgImage, _tabBgImage, _characterPanel, _characterItem, _themePanel, _themeItem);
  map.Remap(_unlockIntroduceController, _unlockCountText, _randomThemeItem, _randomCharacterItem);
}
