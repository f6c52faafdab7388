#pragma once
#include <any>

#include "UI/Animations/Base/TweenLocalScaleAnimation.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

class StoreController;

/// One cell of the store's grid: its picture, lock and unlock progress, the red dot of a new
/// unlock and the selection look (a frame and a pulse).
class ProductItem : public engine::Component {
 public:
  ENGINE_CLONEABLE(ProductItem)

  /// The definition the cell shows; written by Init.
  std::any data;
  engine::Ref<StoreController> storeController;
  engine::Ref<engine::Image> _background;
  engine::Ref<engine::Image> _icon1;
  /// The selection frame.
  engine::Ref<engine::Image> _selected;
  engine::Ref<engine::Slider> _unlockProgressSlider;
  engine::Ref<engine::Image> _lockImage;
  /// The dot of a newly unlocked item.
  engine::Ref<engine::GameObject> _redPoint;
  engine::Color _selectColor = engine::Color::White();
  engine::Color _unSelectColor = engine::Color::White();
  /// The selection pulse, running while enabled.
  engine::Ref<TweenLocalScaleAnimation> _scaleAnimation;

  virtual void Init(const std::any& value) { data = value; }
  /// The cell's button.
  virtual void OnClicked();
  virtual void Unlock();
  virtual void Lock();
  virtual void Selected();
  virtual void UnSelected();
  virtual void RefreshUnlockProgress() {}

  bool isSelected() const;

  /// A definition cell binds its own button to OnClicked (copies of a template each bind their
  /// own); the random cells are bound to the store's random handlers instead.
  void Awake() override;
  void OnDestroy() override;
  void RemapRefs(const engine::CloneMap& map) override;

 protected:
  /// Progress of a locked cell: the statistic over its threshold, kept to 0..1 (a threshold of
  /// 0 or less counts as reached).
  void SetProgress(const std::string& unlockStats, int unlockValue);

 private:
  /// A tween handle that a copied cell does not share with its template.
  struct OwnTween {
    engine::Tween tween;
    OwnTween() = default;
    OwnTween(const OwnTween&) {}
    OwnTween& operator=(const OwnTween&) { return *this; }
  };
  /// Returns the pulse to scale 1 after a deselection.
  OwnTween _scaleToOneTween;
};
