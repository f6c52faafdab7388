/*
 * Converts one owned pet to and from a flat JSON object, the element type of the array that
 * PetProfile stores.
 */
#include "UserData/PetInfo.h"

#include "engine/json/JsonFields.h"

engine::Json PetInfo::ToJson() const {
  engine::Json json = engine::Json::object();
  json["id"] = id;
  json["abilityUpgradeValue1"] = abilityUpgradeValue1;
  json["abilityUpgradeValue2"] = abilityUpgradeValue2;
  json["ability1TryMaxEffect"] = ability1TryMaxEffect;
  json["ability2TryMaxEffect"] = ability2TryMaxEffect;
  return json;
}

void PetInfo::FromJson(const engine::Json& json) {
  using engine::json::ReadField;
  // Fields are overwritten one by one, so a throw partway leaves the earlier ones already
  // replaced.
  ReadField(json, "id", id);
  ReadField(json, "abilityUpgradeValue1", abilityUpgradeValue1);
  ReadField(json, "abilityUpgradeValue2", abilityUpgradeValue2);
  ReadField(json, "ability1TryMaxEffect", ability1TryMaxEffect);
  ReadField(json, "ability2TryMaxEffect", ability2TryMaxEffect);
}
