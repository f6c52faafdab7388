/*
 * Drives a carrier's looks from the EnemyValue found above it. Start caches the picture's
 * material, reads the original value and subscribes to onValueChanged; after that each announced
 * value can step the picture and sets the scale of the parent transform. OnDestroy ends the
 * subscription, whose callback captures this object.
 */
#include "Enemy/PowerUpContainer.h"

#include <algorithm>

#include "Enemy/EnemyValue.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"

PowerUpContainer::PowerUpContainer(const PowerUpContainer& other)
    : engine::Component(other),
      initScale(other.initScale),
      backgroundRenderer(other.backgroundRenderer),
      backgroundMaterialIndex(other.backgroundMaterialIndex),
      backgroundTextures(other.backgroundTextures),
      originalEulerAngles(other.originalEulerAngles) {}

void PowerUpContainer::Start() {
  if (engine::Renderer* r = backgroundRenderer.Get()) {
    const auto& materials = r->materials();
    if (backgroundMaterialIndex >= 0 && backgroundMaterialIndex < static_cast<int>(materials.size()))
      _backgroundMaterial = materials[static_cast<size_t>(backgroundMaterialIndex)];
  }
  _backgroundIndex = 0;
  ShowPicture();

  EnemyValue* value = gameObject()->GetComponentInParent<EnemyValue>(true);
  _enemyValue.Reset(value);
  if (value) {
    _originalValue = value->originalValue;
    _listener = value->onValueChanged.Add([this](int64_t v) { OnValueChanged(v); }, this);
    value->HideValue();
  }
  // Needs _originalValue, so it follows the lookup above. Without an EnemyValue the threshold is
  // 0.
  PrepareNextChange();

  engine::Transform* parent = transform().parent();
  if (parent && !originalEulerAngles.empty()) {
    int i = engine::Random::Current().Range(0, static_cast<int>(originalEulerAngles.size()));
    parent->SetLocalEulerAngles(originalEulerAngles[static_cast<size_t>(i)]);
  }
  _bumpScale = glm::vec3(initScale);
  RefreshBumpScale();
}

void PowerUpContainer::OnDestroy() {
  if (EnemyValue* value = _enemyValue.Get()) value->onValueChanged.Remove(_listener);
}

void PowerUpContainer::ShowPicture() {
  if (!_backgroundMaterial || backgroundTextures.empty()) return;
  _backgroundMaterial->SetMainTexture(backgroundTextures[static_cast<size_t>(_backgroundIndex)]);
}

void PowerUpContainer::PrepareNextChange() {
  int64_t n = static_cast<int64_t>(backgroundTextures.size());
  // The division comes first and drops the remainder. With 4 pictures and an original value of 100
  // the thresholds are 75, 50, 25 and 0; with an original value of 3 the quotient is 0, so the
  // threshold is 0 throughout.
  _nextChangeBackgroundValue = n == 0 ? 0 : std::max<int64_t>(0, (_originalValue / n) * (n - 1 - _backgroundIndex));
}

void PowerUpContainer::OnValueChanged(int64_t value) {
  // At most one picture step per announcement, however far the value fell.
  if (_nextChangeBackgroundValue >= value && _backgroundIndex + 1 < static_cast<int>(backgroundTextures.size())) {
    _backgroundIndex += 1;
    ShowPicture();
    PrepareNextChange();
  }
  float ratio = _originalValue != 0 ? static_cast<float>(value) / static_cast<float>(_originalValue) : 0.0f;
  // With initScale 1, a ratio of 1 gives 1, 0.5 gives 2 and 0 gives 3.
  float s = kMaxScale + (initScale - kMaxScale) * std::clamp(ratio, 0.0f, 1.0f);
  _bumpScale = glm::vec3(s);
  RefreshBumpScale();
}

void PowerUpContainer::RefreshBumpScale() {
  if (engine::Transform* parent = transform().parent()) parent->SetLocalScale(_bumpScale);
}

void PowerUpContainer::RemapRefs(const engine::CloneMap& map) { map.Remap(backgroundRenderer); }
