#include "PowerUp/PlayerAbilities.h"

#include <algorithm>

#include "Common/SaturatingCast.h"
#include "PowerUp/PowerUp.h"
#include "Tools/AudioController.h"
#include "UserData/PlayData.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

void PlayerAbilities::Awake() {
  if (!_activePowerUpList) _activePowerUpList = std::make_shared<PowerUpList>();
}

void PlayerAbilities::Start() {
  // The list outlives scene loads; what it held belonged to the old scene.
  _activePowerUpList->Items.clear();
}

void PlayerAbilities::UsePowerUp(PowerUp* powerUp) {
  if (!powerUp || !_activePowerUpList) return;
  // Two contacts with one pickup in a physics step: the second would start the running one again
  // (a shield would lose track of its first shell and never end its invincibility).
  if (std::find(_activePowerUpList->Items.begin(), _activePowerUpList->Items.end(), engine::Ref<PowerUp>(powerUp)) !=
      _activePowerUpList->Items.end())
    return;
  engine::GameObject* pickup = powerUp->gameObject();
  if (_useVFXTemplate) {
    if (engine::GameObject* vfx = _useVFXTemplate.Instantiate()) {
      vfx->transform().SetPosition(pickup->transform().position());
      engine::Destroy(vfx, 2.0f);
    }
  }
  for (const auto& ref : _activePowerUpList->Items) {
    PowerUp* running = ref.Get();
    if (running && running->GetPowerUpType() == powerUp->GetPowerUpType()) {
      // The same kind again: a fresh full duration for the running one, nothing else.
      running->_timeInEffect = 0.0f;
      engine::Destroy(pickup);
      return;
    }
  }
  pickup->SetActive(false);
  pickup->transform().SetParent(&transform(), true);
  _activePowerUpList->Add(engine::Ref<PowerUp>(powerUp));
  powerUp->StartEffect(gameObject());
  if (PlayData* play = PlayData::instance()) SaturatingCast::Increment(play->powerupsCollectedTotal);
  if (AudioController* audio = AudioController::instance()) audio->PlayAudio(_pickupAudioClip, _volume);
}

void PlayerAbilities::Update() {
  if (!_activePowerUpList) return;
  _powerUpEnded.clear();
  // Over a copy: a kind's start or end may touch the list.
  const auto items = _activePowerUpList->Items;
  for (const auto& ref : items) {
    PowerUp* p = ref.Get();
    if (!p) continue;
    if (p->active()) {
      p->Tick();
    } else {
      p->EndEffect(gameObject());
      _powerUpEnded.push_back(p);
    }
  }
  auto& list = _activePowerUpList->Items;
  for (auto it = _powerUpEnded.rbegin(); it != _powerUpEnded.rend(); ++it) {
    list.erase(std::remove(list.begin(), list.end(), engine::Ref<PowerUp>(*it)), list.end());
    engine::Destroy((*it)->gameObject());
  }
  _powerUpEnded.clear();
}

void PlayerAbilities::Reload() {
  if (!_activePowerUpList) return;
  const auto items = _activePowerUpList->Items;
  for (const auto& ref : items)
    if (PowerUp* p = ref.Get()) p->Reload(gameObject());
}

void PlayerAbilities::CleanPowerUps() {
  if (!_activePowerUpList) return;
  std::vector<engine::Ref<PowerUp>> items;
  items.swap(_activePowerUpList->Items);
  for (const auto& ref : items) {
    if (PowerUp* p = ref.Get()) {
      p->EndEffect(gameObject());
      engine::Destroy(p->gameObject());
    }
  }
}

void PlayerAbilities::ClearPowerUp(PowerUp* powerUp) {
  if (!powerUp || !_activePowerUpList) return;
  auto& list = _activePowerUpList->Items;
  auto it = std::find(list.begin(), list.end(), engine::Ref<PowerUp>(powerUp));
  if (it == list.end()) return;
  list.erase(it);
  powerUp->EndEffect(gameObject());
  engine::Destroy(powerUp->gameObject());
}

void PlayerAbilities::Pause() {
  if (!_activePowerUpList) return;
  for (const auto& ref : _activePowerUpList->Items)
    if (PowerUp* p = ref.Get()) p->SetEnabled(false);
}

void PlayerAbilities::Resume() {
  if (!_activePowerUpList) return;
  for (const auto& ref : _activePowerUpList->Items)
    if (PowerUp* p = ref.Get()) p->SetEnabled(true);
}
