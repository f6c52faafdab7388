/*
 * Places a UI element for one language by checking the manager's language index once, in Awake.
 */
#include "Localization/AdjustPositionByLanguage.h"

#include "Localization/LocalizationManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"

void AdjustPositionByLanguage::Awake() {
  if (const LocalizationManager* manager = LocalizationManager::instance()) {
    if (manager->GetDefaultLanguageId() == defaultLanguageId) {
      // An object without a RectTransform stays where it is, and the z of anchorPosition is not
      // used.
      if (auto* rect = engine::RectTransform::Of(gameObject()))
        rect->SetAnchoredPosition({anchorPosition.x, anchorPosition.y});
    }
  } else {
    engine::Log::Warning("AdjustPositionByLanguage on " + gameObject()->name() + ": no LocalizationManager");
  }
  engine::Destroy(this);
}
