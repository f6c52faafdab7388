#pragma once
#include "UI/Animations/Base/TweenOnEnable.h"
#include "engine/core/Color.h"
#include "engine/ui/Graphic.h"

/// Tweens the colour of the user-interface graphic on its object on every enabling.
class TweenColorAnimation : public TweenOnEnable<engine::Color> {
 public:
  ENGINE_CLONEABLE(TweenColorAnimation)

 protected:
  void Cache() override { _graphic = gameObject()->GetComponent<engine::Graphic>(); }
  engine::Color Read() const override { return _graphic ? _graphic->color() : engine::Color::White(); }
  void Write(const engine::Color& v) override {
    if (_graphic) _graphic->SetColor(v);
  }

 private:
  engine::Graphic* _graphic = nullptr;
};
