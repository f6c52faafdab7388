/*
 * Builds the six shipped pets from their templates and checks that the ability's visual really
 * appears once play begins. The shipped database tables first replace the one from the test world,
 * then the templates are registered, and then one pet at a time is owned, instantiated,
 * initialised, enabled, played for ten frames and removed. ShowsItsAbility holds the sign of
 * visibility that fits each ability type it knows.
 */
#include <gtest/gtest.h>

#include <string>

#include "Common/SimpleObjectPool.h"
#include "Database/DatabaseLoader.h"
#include "Pet/Ability/Arrow.h"
#include "Pet/Ability/ArrowShooting.h"
#include "Pet/Ability/BlackHole.h"
#include "Pet/Ability/FireGun.h"
#include "Pet/Ability/ShootingAddition.h"
#include "Pet/Ability/Snowstorm.h"
#include "Pet/Ability/Stick.h"
#include "Pet/Ability/StickPusher.h"
#include "Pet/PetTuning.h"
#include "Player/PlayerController.h"
#include "Scenes/PetTemplates.h"
#include "Shared/Blink.h"
#include "Tools/ResourceLoader.h"
#include "engine/render/ParticleSystem.h"
#include "support/PetTestWorld.h"

namespace {

/// The ability's own visual, on screen while it plays.
bool ShowsItsAbility(PetAbility& a) {
  if (auto* s = dynamic_cast<ShootingAddition*>(&a)) return s->additionVfx() != nullptr;
  if (dynamic_cast<ArrowShooting*>(&a)) {
    for (const auto& item : Arrow::pool()->items())
      if (item && item->activeSelf()) return true;
    return false;
  }
  if (auto* s = dynamic_cast<StickPusher*>(&a)) return s->stick() && s->stick()->gameObject()->activeInHierarchy();
  if (auto* f = dynamic_cast<FireGun*>(&a)) {
    // An empty child list gives a null pointer here, so the check below fails instead of reading
    // past the end.
    auto* ps = f->_fireChildren.empty() ? nullptr : f->_fireChildren[0].Get();
    return f->_fireRoot && f->_fireRoot->activeInHierarchy() && ps && ps->particleCount() > 0;
  }
  if (auto* s = dynamic_cast<Snowstorm*>(&a)) return s->snow() && s->snow()->activeInHierarchy();
  if (auto* b = dynamic_cast<BlackHole*>(&a)) return b->blackHole() && b->blackHole()->activeInHierarchy();
  // An ability type without a branch above counts as not shown, so the test fails for it.
  return false;
}

}  // namespace

TEST(PetTemplatesTest, EveryShippedPetCarriesItsAbilityABlinkerAndShowsTheAbilityInPlay) {
  PetTestWorld w;
  // The shipped pet table: its values decide the stick's travel and the hole's time.
  engine::Destroy(PetDatabase::instance()->gameObject());
  // Lets the destruction of the old table finish before the shipped one is loaded in its place.
  w.Frames(1);
  ResourceLoader::SetAssetRoot(SPLITFIRE_ASSET_DIR);
  DatabaseLoader::LoadDefinitionTables();
  PetTemplates::RegisterAll(PetTuning::LoadAsset(), w.manager->aliveEnemies);
  engine::GameObject* playerObject = w.engine.CreateObject("Player");
  PlayerController* player = playerObject->AddComponent<PlayerController>();
  for (int i = 1; i <= 6; ++i) {
    const std::string id = std::to_string(i);
    SCOPED_TRACE("pet " + id);
    w.Own(id);
    engine::GameObject* pet = ResourceLoader::LoadTemplate("pet_" + id).Instantiate();
    ASSERT_NE(pet, nullptr);
    PetAbility* a = pet->GetComponent<PetAbility>();
    ASSERT_NE(a, nullptr);
    EXPECT_NE(pet->GetComponent<Blink>(), nullptr);
    a->Init(PetDatabase::instance()->GetPetDefinitionById(id), player);
    a->coolDown = 0.1f;
    a->SetEnabled(true);
    w.PlayNow(*a);
    w.Frames(10);
    EXPECT_TRUE(ShowsItsAbility(*a));
    // Ends the ability before its pet is destroyed; the frame after that lets the destruction
    // finish before the next pet is built.
    a->CleanUp();
    engine::Destroy(pet);
    w.Frames(1);
  }
}
