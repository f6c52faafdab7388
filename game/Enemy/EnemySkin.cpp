/*
 * Instantiates a skin template under the enemy, keeps references to its renderers and repaints
 * their materials whenever the enemy's value changes. Init has to come before Start, whose first
 * paint reaches only the renderers collected by then. Start subscribes to the value and OnDestroy
 * takes the listener off again.
 */
#include "Enemy/EnemySkin.h"

#include "Enemy/EnemyValue.h"
#include "Theme/Theme.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"

void EnemySkin::Init(const engine::Template& prefab, bool worldPositionStays) {
  skinTemplate = prefab;
  _skinRenderers.clear();
  engine::GameObject* copy = prefab ? prefab.Instantiate(&transform(), worldPositionStays) : nullptr;
  if (!copy) return;
  if (!worldPositionStays) copy->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
  for (engine::Renderer* r : copy->GetComponentsInChildren<engine::Renderer>(true)) _skinRenderers.emplace_back(r);
}

engine::Color EnemySkin::GetColor(float value) {
  Theme* theme = Theme::current();
  return theme ? theme->GetEnemyColorForValue(value) : engine::Color::White();
}

void EnemySkin::Start() {
  EnemyValue* v = gameObject()->GetComponent<EnemyValue>();
  if (!v) return;
  // EnemyValue's own Start may not have run yet, so the first colour comes from originalValue.
  OnValueChanged(v->originalValue);
  _listener = v->onValueChanged.Add([this](int64_t value) { OnValueChanged(value); }, this);
  _subscribedValue.Reset(v);
}

void EnemySkin::OnDestroy() {
  // The reference is empty when Start found no EnemyValue, and then there is nothing to remove.
  if (auto* v = static_cast<EnemyValue*>(_subscribedValue.Get())) v->onValueChanged.Remove(_listener);
  _subscribedValue.Reset();
}

void EnemySkin::OnValueChanged(int64_t value) { SetSkinColor(GetColor(static_cast<float>(value))); }

void EnemySkin::SetSkinColor(const engine::Color& color) {
  for (auto& ref : _skinRenderers) {
    engine::Renderer* r = ref.Get();
    if (!r) continue;
    for (const auto& material : r->materials())
      if (material && material->HasProperty(engine::Material::kColor))
        material->SetColor(engine::Material::kColor, color);
  }
}
