#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Buff/BuffHelper.h"
#include "Database/PetDatabase.h"
#include "Pet/PetAbility.h"
#include "UserData/PetProfile.h"
#include "tests/level/EnemyTestWorld.h"

/// Level play with a buff manager on the spawner's live list, a pet table of one pet per kind
/// ("1" to "6", values 0 -> 100 over 10 levels unless a test changes them), the SafeZone/Top at
/// y = 10 and a level output of 10 bullets per second at fire power 5.
struct PetTestWorld : EnemyTestWorld {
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

  /// An ability of type T on a fresh object, initialised for pet `id` and enabled.
  template <typename T>
  T* Ability(const std::string& id, float coolDown = 1.0f, float duration = 3.0f) {
    engine::GameObject* go = engine.CreateObject("Pet");
    go->transform().SetPosition({0.0f, 0.0f, -1.0f});
    T* ability = go->AddComponent<T>();
    ability->coolDown = coolDown;
    ability->duration = duration;
    ability->wakeUpVfxTime = coolDown;
    ability->Init(PetDatabase::instance()->GetPetDefinitionById(id), nullptr);
    ability->SetEnabled(true);
    return ability;
  }

  BuffHelper* buffs = nullptr;
};
