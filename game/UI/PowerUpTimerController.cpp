/*
 * Compares the column with the active power-up list each frame, in three steps: icons of ended
 * kinds are destroyed, their entries erased and the remaining icons slid up, then newly started
 * kinds added at the bottom. Closing gaps before adding matters, because the number of entries
 * then gives the next free place. Entries are matched by kind, so two power-ups of one kind share
 * an icon.
 */
#include "UI/PowerUpTimerController.h"

#include <algorithm>
#include <cmath>

#include "UI/PowerUpIcon.h"
#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

void PowerUpTimerController::Update() {
  RemoveEnded();
  CloseGaps();
  AddStarted();
}

bool PowerUpTimerController::IsActive(PowerUp::PowerUpType type) const {
  // Without a list no kind counts as active, so RemoveEnded clears the whole column.
  if (!_activePowerUpList) return false;
  return std::any_of(_activePowerUpList->Items.begin(), _activePowerUpList->Items.end(), [type](const auto& ref) {
    const PowerUp* p = ref.Get();
    return p && p->GetPowerUpType() == type;
  });
}

void PowerUpTimerController::RemoveEnded() {
  for (PowerUpTimer& entry : _currentTimerList) {
    if (IsActive(entry.type)) continue;
    if (engine::GameObject* icon = entry.timer.Get()) engine::Destroy(icon);
    // The emptied reference marks the entry for CloseGaps; erasing it here would invalidate the
    // loop over the same vector.
    entry.timer.Reset();
  }
}

void PowerUpTimerController::CloseGaps() {
  const bool gap =
      std::any_of(_currentTimerList.begin(), _currentTimerList.end(), [](const PowerUpTimer& e) { return !e.timer; });
  if (!gap) return;
  std::erase_if(_currentTimerList, [](const PowerUpTimer& e) { return !e.timer; });
  // Slides still under way aim at places that are now out of date, so they are dropped before new
  // ones start and no icon is pulled by two at once.
  for (engine::Tween& t : _currentTweenList) t.Destroy();
  _currentTweenList.clear();
  for (size_t i = 0; i < _currentTimerList.size(); ++i) {
    engine::RectTransform* rect = _currentTimerList[i].timer->GetComponent<engine::RectTransform>();
    if (!rect) continue;
    // With the default layout the third icon (i = 2) belongs at 872 - 160 * 2 = 552.
    const float y = _startPos.y - _iconHeight * static_cast<float>(i);
    // Icons already in place stay still, so a removal never jolts them.
    if (std::fabs(rect->anchoredPosition().y - y) < 10.0f) continue;
    _currentTweenList.push_back(engine::Tweens::AnchoredPosition(*rect, {_startPos.x, y}, 0.3f));
  }
}

void PowerUpTimerController::AddStarted() {
  if (!_activePowerUpList || !_powerUpTimerTemplate) return;
  // A copy: nothing here changes the list, but a kind's start elsewhere may.
  const auto items = _activePowerUpList->Items;
  for (const auto& ref : items) {
    PowerUp* p = ref.Get();
    if (!p) continue;
    const PowerUp::PowerUpType type = p->GetPowerUpType();
    if (type == PowerUp::PowerUpType::Gems) continue;
    if (std::any_of(_currentTimerList.begin(), _currentTimerList.end(),
                    [type](const PowerUpTimer& e) { return e.type == type; }))
      continue;
    engine::GameObject* icon = _powerUpTimerTemplate.Instantiate(&transform(), false);
    if (!icon) continue;
    if (PowerUpIcon* view = icon->GetComponent<PowerUpIcon>()) view->linkedPowerUp = p;
    if (engine::RectTransform* rect = icon->GetComponent<engine::RectTransform>()) {
      const glm::vec2 at = rect->anchoredPosition();
      // The size is read before the new entry is appended, so it is the new icon's own index: 0
      // for the first, which lands exactly on the start height. The x comes from the template.
      rect->SetAnchoredPosition({at.x, _startPos.y - _iconHeight * static_cast<float>(_currentTimerList.size())});
    }
    _currentTimerList.emplace_back(type, icon);
    icon->transform().SetLocalScale(glm::vec3(0.0f));
    engine::Tweens::Scale(icon->transform(), glm::vec3(1.0f), 0.2f).SetEase(engine::Ease::BackInOut);
  }
}
