/*
 * Compares the manager's language index with defaultLanguageId once, in Awake, and sets the
 * referenced object's active state to the result.
 */
#include "Localization/ActiveObjectByLanguage.h"

#include "Localization/LocalizationManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"

void ActiveObjectByLanguage::Awake() {
  if (engine::GameObject* obj = _obj.Get()) {
    if (const LocalizationManager* manager = LocalizationManager::instance()) {
      obj->SetActive(manager->GetDefaultLanguageId() == defaultLanguageId);
    } else {
      engine::Log::Warning("ActiveObjectByLanguage on " + gameObject()->name() + ": no LocalizationManager");
    }
  }
  // Reached on every path, so without a manager the object keeps its state for good.
  engine::Destroy(this);
}

void ActiveObjectByLanguage::RemapRefs(const engine::CloneMap& map) { map.Remap(_obj); }
