#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Buff/BuffHelper.h"
#include "Database/PetDatabase.h"
#include "Enemy/Boss/BossController.h"
#include "Pet/PetAbility.h"
#include "Shared/Layers.h"
#include "UserData/PetProfile.h"
#include "engine/physics/LayerMask.h"
#include "support/EnemyTestWorld.h"

/// The game's layer names, before anything is built on them.
struct PetLayerNames {
  PetLayerNames() {
    const char* names[] = {"Player", "Enemy", "Gem", "PowerUp", "Wall", "Laser", "Recycle", "Spell", "Bullet"};
    for (int i = 0; i < 9; ++i)
      if (engine::LayerMask::LayerToName(8 + i) != names[i]) engine::LayerMask::SetLayerName(8 + i, names[i]);
    Layers::Refresh();
  }
};

/// Level play with a buff manager on the spawner's live list, a pet table of one pet per kind
/// ("1" to "6", values 0 -> 100 over 10 levels unless a test changes them), the SafeZone/Top at
/// y = 10 and a level output of 10 bullets per second at fire power 5.
struct PetTestWorld : PetLayerNames, EnemyTestWorld {
  PetTestWorld() {
    buffs = engine.CreateObject("BuffHelper")->AddComponent<BuffHelper>();
    buffs->aliveEnemies = manager->aliveEnemies;
    std::vector<PetDefinition> defs;
    for (int i = 1; i <= 6; ++i) defs.push_back(Def(std::to_string(i)));
    engine.CreateObject("PetDatabase")->AddComponent<PetDatabase>(defs);
    engine::GameObject* safeZone = engine.CreateObject("SafeZone");
    engine::GameObject* top = engine.CreateObject("Top");
    top->transform().SetParent(&safeZone->transform(), false);
    top->transform().SetPosition({0.0f, 10.0f, 0.0f});
    StartLevel(1);
    level.bulletsPerSecond = 10.0f;
    level.firePower = 5.0f;
    Frames(1);
  }

  static PetDefinition Def(const std::string& id, float start1 = 0, float end1 = 100, float start2 = 0,
                           float end2 = 100) {
    PetDefinition d;
    d.id = id;
    d.template_ = "pet_" + id;
    d.abilityStartValue1 = start1;
    d.abilityEndValue1 = end1;
    d.abilityStartValue2 = start2;
    d.abilityEndValue2 = end2;
    d.ability1maxLevel = 10;
    d.ability2maxLevel = 10;
    return d;
  }

  /// Owns pet `id` at the given levels and makes it the active pet.
  PetInfo& Own(const std::string& id, int level1 = 0, int level2 = 0) {
    PetProfile* profile = PetProfile::instance();
    profile->MakePetUnlocked(id);
    profile->activePetId = id;
    PetInfo* info = profile->GetPetInfoById(id);
    info->abilityUpgradeValue1 = level1;
    info->abilityUpgradeValue2 = level2;
    return *info;
  }

  /// An ability of type T on a fresh pet object, set up by `setup` (its parts), initialised
  /// for pet `id` and enabled, so that it plays after its cool-down.
  template <typename T, typename Setup>
  T* Ability(const std::string& id, Setup setup, float coolDown = 0.1f, float duration = 3.0f) {
    engine::GameObject* go = engine.CreateObject("Pet");
    go->SetActive(false);
    go->transform().SetPosition({0.0f, 0.0f, -1.0f});
    T* ability = go->AddComponent<T>();
    ability->coolDown = coolDown;
    ability->duration = duration;
    ability->wakeUpVfxTime = coolDown;
    setup(*go, *ability);
    go->SetActive(true);
    ability->Init(PetDatabase::instance()->GetPetDefinitionById(id), nullptr);
    ability->SetEnabled(true);
    return ability;
  }
  template <typename T>
  T* Ability(const std::string& id, float coolDown = 0.1f, float duration = 3.0f) {
    return Ability<T>(
        id, [](engine::GameObject&, T&) {}, coolDown, duration);
  }
  /// Lets the ability's wait run out until it plays; the wait after this play is long, so a
  /// test sees one play.
  void PlayNow(PetAbility& ability) {
    while (ability.state() != PetAbility::State_E::Playing) Frames(1);
    ability.coolDown = 1000.0f;
    ability.wakeUpVfxTime = 1000.0f;
  }

  /// Starts a boss level and lets the spawner create its boss, then stops the spawner.
  BossController* SpawnBoss() {
    StartLevel(5);
    level.bulletsPerSecond = 10.0f;
    level.firePower = 5.0f;
    level.timeInLevel = 1.0f;
    manager->Resume();
    Frames(1);
    manager->Pause();
    Frames(1);
    return dynamic_cast<BossController*>(manager->boss());
  }

  BuffHelper* buffs = nullptr;
};
