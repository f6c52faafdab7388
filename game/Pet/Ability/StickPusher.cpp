/*
 * Drives a pet ability that sends out a separate stick object. Awake creates the stick hidden,
 * Start works out how value 2 scales to world travel, and each play resets the stick at the pet's
 * position and takes the play's duration from it. The stick is shown when a play starts and hidden
 * when it ends or the component is disabled.
 */
#include "Pet/Ability/StickPusher.h"

#include <cmath>

#include "Pet/Ability/Stick.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

void StickPusher::Awake() {
  PetAbility::Awake();
  engine::GameObject* go = _stickTemplate ? _stickTemplate.Instantiate() : nullptr;
  if (!go) return;
  _stick.Reset(go->GetComponent<Stick>());
  if (!_stick) engine::Log::Error("StickPusher: the stick template carries no Stick");
  go->SetActive(false);
}

void StickPusher::Start() {
  // Written as a negated comparison so that NaN is replaced as well as values near 0.
  if (!(std::fabs(_maxHeight) > 1e-4f)) {
    engine::Log::Warning("StickPusher: a travel height of 0 cannot be measured against; 1 is used");
    _maxHeight = 1.0f;
  }
  // With the top at y 9, the pet at y -3.6 and _maxHeight 6.3, the multiplier is 12.6 / 6.3 = 2.
  // Without a top it stays 1.
  if (std::optional<float> top = SafeZoneTopY("StickPusher"))
    _heightAdapterMultipler = (*top - transform().position().y) / _maxHeight;
}

void StickPusher::ShowStick(bool shown) {
  if (Stick* s = _stick.Get()) s->gameObject()->SetActive(shown);
}

// OnDisable hides the stick without ending the play, so enabling in mid-play has to bring it back.
void StickPusher::OnEnable() {
  if (_state == State_E::Playing) ShowStick(true);
}

void StickPusher::OnDisable() { ShowStick(false); }

void StickPusher::OnDestroy() {
  if (Stick* s = _stick.Get()) engine::Destroy(s->gameObject());
}

void StickPusher::StartEffect() {
  ShowStick(true);
  const PetInfo info = LoadedPetInfo();
  const float width = CalculatePetAbilityValue1(info, _petDef);
  const float distance = CalculatePetAbilityValue2(info, _petDef) * _heightAdapterMultipler;
  if (Stick* s = _stick.Get()) duration = s->Reset(width, distance, transform().position());
  PetAbility::StartEffect();
}

void StickPusher::EndEffect() {
  PetAbility::EndEffect();
  ShowStick(false);
}
