#include "Screens/BackKey.h"

#include <climits>

#include "Screens/Staging/ScreenTable.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"

void BackKey::Update() {
  if (!engine::Input::GetBackDown()) return;
  if (engine::Button* back = Target()) back->Invoke();
}

engine::Button* BackKey::Target() const {
  const ScreenTable::Row* top = nullptr;
  int topOrder = INT_MIN;
  for (const ScreenTable::Row& row : ScreenTable::Rows()) {
    engine::GameObject* root = row.root ? row.root(screens) : nullptr;
    if (!root || !root->activeInHierarchy()) continue;
    const engine::Canvas* canvas = root->GetComponentInParent<engine::Canvas>();
    const int order = canvas ? canvas->sortingOrder() : 0;
    if (order > topOrder) {
      top = &row;
      topOrder = order;
    }
  }
  engine::Button* back = top && top->back ? top->back(screens) : nullptr;
  if (!back || !back->gameObject()->activeInHierarchy() || !back->IsInteractable()) return nullptr;
  return back;
}
