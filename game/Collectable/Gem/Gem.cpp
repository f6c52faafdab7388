#include "Collectable/Gem/Gem.h"

#include "Collectable/DroppableBehaviour.h"
#include "Collectable/Gem/GemDummy.h"
#include "Collectable/LifeControl.h"
#include "Common/SharedPool.h"
#include "Database/Gameplay.h"
#include "Tools/AudioController.h"
#include "UI/Gems/GemUIAnimationController.h"

namespace {
using Pool = SharedPool<Gem>;
}  // namespace

void Gem::Init(const engine::Template& prefab) { Pool::Replace(prefab); }

void Gem::Reset() { Pool::ResetAll(); }

engine::GameObject* Gem::GetGem() { return Pool::Take(); }

void Gem::ReturnGem(engine::GameObject* gem) { Pool::GiveBack(gem); }

SimpleObjectPool* Gem::pool() { return Pool::get(); }

void Gem::Awake() {
  _lifeControl = GetComponent<LifeControl>();
  if (LifeControl* life = _lifeControl.Get()) {
    // The handler keeps a Ref and looks the gem up at each call, so it does nothing when the Ref
    // no longer gives a gem.
    engine::Ref<Gem> self(this);
    life->SetOnLifeEndHandler([self](LifeControl& control) {
      if (Gem* gem = self.Get()) gem->OnLifeEnded(control);
    });
    // Read once per pooled copy, not at each reuse.
    if (const Gameplay* gameplay = Gameplay::current()) {
      life->life = gameplay->gemSurvivalTime();
      life->blinkingTime = gameplay->gemFlashTime();
    }
  }
}

// Relies on Awake for _lifeControl, whereas the drop behaviour is looked up here on first use.
void Gem::Reset(const glm::vec3& position, const GemInfo& gemInfo) {
  _gemInfo = gemInfo;
  if (engine::Renderer* renderer = meshRenderer.Get()) renderer->SetSharedMaterial(gemInfo.material);
  if (!_droppableBehaviour) _droppableBehaviour = GetComponent<DroppableBehaviour>();
  if (DroppableBehaviour* drop = _droppableBehaviour.Get()) drop->Reset(position);
  if (LifeControl* life = _lifeControl.Get()) life->Reset();
}

void Gem::DoCollectedByPlayer() {
  // Already collected (by a second character in the same step) or back in the pool.
  if (!gameObject()->activeInHierarchy()) return;
  for (auto& controller : uiControllers)
    if (GemUIAnimationController* c = controller.Get()) c->Play();
  // The copy reads this gem's pose and denomination, so it is launched before the gem goes back to
  // the pool.
  PlayGemDummy();
  ReturnGem(gameObject());
  if (AudioController* audio = AudioController::instance()) audio->PlayAudio(_collectedAudioClip, _volume);
}

void Gem::PlayGemDummy() {
  engine::GameObject* object = GemDummy::GetGemDummy();
  if (!object) return;
  if (GemDummy* dummy = object->GetComponent<GemDummy>()) dummy->Restart(_gemInfo, transform());
  object->SetActive(true);
}

void Gem::OnLifeEnded(LifeControl& /*lifeControl*/) { ReturnGem(gameObject()); }

void Gem::CleanUp() { ReturnGem(gameObject()); }

std::shared_ptr<engine::Material> Gem::GetGemMaterial() const {
  engine::Renderer* renderer = meshRenderer.Get();
  return renderer ? renderer->sharedMaterial() : nullptr;
}

void Gem::RemapRefs(const engine::CloneMap& map) {
  map.Remap(meshRenderer, uiControllers, _lifeControl, _droppableBehaviour);
}
