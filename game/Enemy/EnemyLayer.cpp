/*
 * Deals out fixed depths by enemy size: the constructor lays down every slot once, and inserting
 * an enemy takes the first free one and moves the enemy to its depth.
 */
#include "Enemy/EnemyLayer.h"

EnemyLayer::EnemyLayer() {
  float depth = _startDepth;
  for (int size = maxLayer; size >= 1; --size) {
    auto& slots = _container[size];
    slots.reserve(depthCountInEachLayer);
    for (int i = 0; i < depthCountInEachLayer; ++i) {
      slots.push_back(DepthInfo{depth, {}});
      // Steps by the size: size 4 takes 200 down to 164, size 3 takes 160 to 133, size 2 130 to
      // 112 and size 1 110 to 101.
      depth -= static_cast<float>(size);
    }
  }
}

EnemyLayer::DepthInfo* EnemyLayer::GetEmptyDepthInfo(int size) {
  auto it = _container.find(size);
  if (it == _container.end()) return nullptr;
  for (auto& slot : it->second)
    if (!slot.enemy) return &slot;
  return nullptr;
}

bool EnemyLayer::InsertEnemy(engine::GameObject* enemy, int size) {
  if (!enemy) return false;
  DepthInfo* slot = GetEmptyDepthInfo(size);
  if (!slot) return false;
  glm::vec3 p = enemy->transform().position();
  p.z = slot->depth;
  enemy->transform().SetPosition(p);
  slot->enemy.Reset(enemy);
  return true;
}

const std::vector<EnemyLayer::DepthInfo>* EnemyLayer::Slots(int size) const {
  auto it = _container.find(size);
  return it == _container.end() ? nullptr : &it->second;
}
