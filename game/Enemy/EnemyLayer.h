#pragma once
#include <map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

/// Render-depth slots per enemy size, so that enemies of one size never share a depth and larger
/// ones lie behind smaller ones. A slot is free when its enemy is gone: a weak handle reads empty
/// only after the end-of-frame pass, so an enemy destroyed this frame still holds its slot.
class EnemyLayer {
 public:
  struct DepthInfo {
    float depth = 0;
    engine::Ref<engine::GameObject> enemy;
  };

  static constexpr int maxLayer = 4;
  static constexpr int depthCountInEachLayer = 10;

  EnemyLayer();

  /// The first free slot of the size in slot order, or nullptr (also for a size without a layer).
  DepthInfo* GetEmptyDepthInfo(int size);
  bool HasEmptyDepth(int size) { return GetEmptyDepthInfo(size) != nullptr; }
  /// Puts the object at the slot's depth (x and y kept) and records it; false for no object or no
  /// free slot.
  bool InsertEnemy(engine::GameObject* enemy, int size);

  const std::vector<DepthInfo>* Slots(int size) const;

 private:
  float _startDepth = 200;
  std::map<int, std::vector<DepthInfo>> _container;
};
