#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "Collectable/Gem/GemInfo.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/render/Renderer.h"

class SimpleObjectPool;

class DroppableBehaviour;
class GemUIAnimationController;
class LifeControl;

/// A pooled gem pickup: dropped where an enemy died, it falls, bounces, blinks before its life
/// ends and goes back to the pool then, or when the player touches it, which sends a flying
/// copy to the level gem counter.
class Gem : public engine::Component {
 public:
  ENGINE_CLONEABLE(Gem)

  /// Replaces the shared pool (the old one's gems are destroyed) by an empty one of `prefab`.
  static void Init(const engine::Template& prefab);
  /// Every gem back in the pool.
  static void Reset();
  /// An inactive gem for the caller to activate and Reset; nullptr before Init.
  static engine::GameObject* GetGem();
  static void ReturnGem(engine::GameObject* gem);
  static SimpleObjectPool* pool();

  /// Denomination of this gem (its table entry's value).
  int value() const { return _gemInfo.value; }
  const GemInfo& gemInfo() const { return _gemInfo; }

  /// Starts a gem just taken from the pool and activated: its denomination's look, the drop from
  /// `position` and a new life.
  void Reset(const glm::vec3& position, const GemInfo& gemInfo);
  /// The player touched it: its effects, the flying copy, back to the pool, the sound.
  void DoCollectedByPlayer();
  void PlayGemDummy();
  void OnLifeEnded(LifeControl& lifeControl);
  /// Hands this gem back to the pool.
  void CleanUp();
  std::shared_ptr<engine::Material> GetGemMaterial() const;

  void Awake() override;
  void RemapRefs(const engine::CloneMap& map) override;

  engine::Ref<engine::Renderer> meshRenderer;
  std::vector<engine::Ref<GemUIAnimationController>> uiControllers;
  engine::AudioClipRef _collectedAudioClip;
  float _volume = 0.8f;

 private:
  GemInfo _gemInfo;
  engine::Ref<LifeControl> _lifeControl;
  engine::Ref<DroppableBehaviour> _droppableBehaviour;
};
