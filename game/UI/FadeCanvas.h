#pragma once
#include <memory>
#include <optional>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

/// A full-screen colour overlay: every time its object is activated it fades from `startColor` to
/// `endColor` (opaque to clear black by default) and then deactivates the overlay's object.
class FadeCanvas : public engine::Component {
 public:
  /// A copy builds its own fade (whose completion reaches the copy) and takes over no tween.
  std::unique_ptr<engine::Component> Clone() const override {
    auto copy = std::make_unique<FadeCanvas>(*this);
    copy->_tweenConfig.reset();
    copy->_tween = {};
    return copy;
  }
  void RemapRefs(const engine::CloneMap& map) override { map.Remap(overlay); }

  engine::Ref<engine::Image> overlay;
  engine::Color startColor{0.0f, 0.0f, 0.0f, 1.0f};
  engine::Color endColor{0.0f, 0.0f, 0.0f, 0.0f};
  float fadeInDuration = 0.4f;
  /// Raised at the end of the fade while `_shouldCallback` is set.
  engine::Event<> onComplete;

  void OnEnable() override;

  void FadeInFinished();
  void ShouldFadeInFinishedNeedCallback(bool shouldCallback) { _shouldCallback = shouldCallback; }

 private:
  /// Built at the first activation and reused: a later change of `endColor` is not picked up.
  struct TweenConfig {
    engine::Color to;
    engine::TweenSettings settings;
  };
  std::optional<TweenConfig> _tweenConfig;
  bool _shouldCallback = true;
  engine::Tween _tween;
};
