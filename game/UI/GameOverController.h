#pragma once
#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace engine

class AdjustPositionByTextLength;
class CollectGemAnimation;
class GameEvent;
class MainMenuController;
class PrizeController;

/// The results after every level, won or lost: the score, the best score, the level reached, how
/// much of the level was left, the level's gems and their double, and the bar towards the prize
/// reel. The gems are claimed plainly, doubled by a rewarded ad or multiplied by the prize reel;
/// the payout flies them into the wallet, then the restart event is raised and the main menu
/// comes back with its restart or next-level face.
class GameOverController : public engine::Component {
 public:
  ENGINE_CLONEABLE(GameOverController)

  engine::Ref<engine::Text> _levelScoreText;
  engine::Ref<engine::Text> _highScoreText;
  engine::Ref<engine::Text> _levelProgressText;
  engine::Ref<engine::Slider> _levelProgress;
  engine::Ref<engine::Text> _currentLevelText;
  engine::Ref<engine::Text> _levelGemText;
  engine::Ref<engine::Text> _currentPassLevelText;
  engine::Ref<engine::Text> _doubleLevelGemText;
  engine::Ref<MainMenuController> _mainMenuController;
  engine::Ref<engine::GameObject> _failScorePanel;
  engine::Ref<engine::GameObject> _passScorePanel;
  engine::Ref<engine::GameObject> _crownPanel;
  engine::AudioClipRef _crownAppearAudioClip;
  float _delayPlayGameOverAudioClip = 1.0f;
  engine::AudioClipRef _gameOverAudioClip;
  engine::AudioClipRef _collectGemAudioClip;
  engine::Ref<AdjustPositionByTextLength> _positionAdjuster;
  engine::Ref<CollectGemAnimation> _collectGemAnimation;
  engine::Ref<engine::Slider> _prizeSlider;
  engine::Ref<engine::GameObject> _happyPrizeLabel;
  engine::Ref<engine::GameObject> _doubleEarnBtn;
  engine::Ref<engine::GameObject> _prizeStartBtn;
  int32_t _maxGamePlayForPrize = 1;
  engine::Ref<PrizeController> _prizeController;
  std::shared_ptr<GameEvent> _uiRestartEvent;
  int32_t _videoRewardMultipler = 2;

  void OnNormalCollectBtnClick();
  void OnDoubleCollectBtnClick();
  void OnPrizeButtonCLick();
  void OnLevelProgressAnimationCompleted();
  /// The double claim's reward; ignored once a payout has begun or the screen is gone.
  void OnDoubleRewarded();
  /// The prize reel's result.
  void OnPrizeResult(int32_t multiplier);
  /// Pays `gems` with `count` flying copies, once per showing; false when a payout already began.
  bool Balance(int64_t gems, int32_t count);

  void OnEnable() override;
  void RemapRefs(const engine::CloneMap& map) override;

  bool won() const { return _won; }
  bool done() const { return _done; }

 private:
  engine::Routine PlayGameOverMusicLater();
  engine::Routine FillPrizeBar();
  static int64_t LevelGems();

  int64_t _levelScore = 0;
  int64_t _highScore = 0;
  bool _done = false;
  bool _isVideoAdStart = false;
  bool _won = false;
};
