#include "UI/Store/ProductItem.h"

#include <typeinfo>

#include "UI/Store/StoreController.h"
#include "UserData/UnlockStats.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"

void ProductItem::Awake() {
  // The exact type matters: a plain ProductItem gets no listener here, while a derived cell does.
  if (typeid(*this) == typeid(ProductItem)) return;
  if (auto* button = gameObject()->GetComponent<engine::Button>()) {
    engine::Ref<ProductItem> self(this);
    button->onClick.AddListener([self] {
      if (ProductItem* me = self.Get()) me->OnClicked();
    });
  }
}

void ProductItem::OnClicked() {
  if (engine::GameObject* dot = _redPoint.Get()) dot->SetActive(false);
  if (StoreController* store = storeController.Get()) store->OnItemClicked(this);
}

void ProductItem::Unlock() {
  if (engine::Slider* slider = _unlockProgressSlider.Get()) slider->gameObject()->SetActive(false);
  if (engine::Image* lock = _lockImage.Get()) lock->gameObject()->SetActive(false);
}

void ProductItem::Lock() {
  if (engine::Slider* slider = _unlockProgressSlider.Get()) slider->gameObject()->SetActive(true);
  if (engine::Image* lock = _lockImage.Get()) lock->gameObject()->SetActive(true);
}

void ProductItem::Selected() {
  // Stops a return to scale 1 still running from an earlier deselection, which would work against
  // the pulse.
  if (_scaleToOneTween.tween.IsActive()) _scaleToOneTween.tween.Destroy();
  _scaleToOneTween.tween = {};
  if (engine::Image* bg = _background.Get()) bg->SetColor(_selectColor);
  if (engine::Image* frame = _selected.Get()) frame->gameObject()->SetActive(true);
  if (TweenLocalScaleAnimation* pulse = _scaleAnimation.Get()) pulse->SetEnabled(true);
}

void ProductItem::UnSelected() {
  if (engine::Image* bg = _background.Get()) bg->SetColor(_unSelectColor);
  if (engine::Image* frame = _selected.Get()) frame->gameObject()->SetActive(false);
  if (TweenLocalScaleAnimation* pulse = _scaleAnimation.Get()) {
    // The pulse goes off first, or it would keep changing the scale while the tween brings it back
    // to 1.
    pulse->SetEnabled(false);
    if (_scaleToOneTween.tween.IsActive()) _scaleToOneTween.tween.Destroy();
    _scaleToOneTween.tween = engine::Tweens::Scale(pulse->transform(), {1.0f, 1.0f, 1.0f}, 0.4f);
  }
}

bool ProductItem::isSelected() const {
  const engine::Image* frame = _selected.Get();
  return frame && frame->gameObject()->activeSelf();
}

void ProductItem::SetProgress(const std::string& unlockStats, int unlockValue) {
  engine::Slider* slider = _unlockProgressSlider.Get();
  if (!slider) return;
  const int64_t value = UnlockStats::instance().GetCurrentValue(unlockStats);
  // A value of 3 against a threshold of 10 gives 0.3. The test also avoids a division by zero.
  const float progress = unlockValue > 0 ? static_cast<float>(value) / static_cast<float>(unlockValue) : 1.0f;
  slider->SetValue(progress);  // the slider keeps it within its range
}

void ProductItem::OnDestroy() {
  // A cell destroyed mid-pulse leaves no tween behind.
  if (_scaleToOneTween.tween.IsActive()) _scaleToOneTween.tween.Destroy();
  _scaleToOneTween.tween = {};
}

void ProductItem::RemapRefs(const engine::CloneMap& map) {
  map.Remap(storeController, _background, _icon1, _selected, _unlockProgressSlider, _lockImage, _redPoint);
  map.Remap(_scaleAnimation);
}
