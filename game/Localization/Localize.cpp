/*
 * Looks up one term by key in Awake and passes it to the setter for its type, which changes the
 * matching component on the same object. If that component is absent, nothing happens.
 */
#include "Localization/Localize.h"

#include "Localization/LocalizationManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void Localize::Awake() {
  if (const LocalizationManager* manager = LocalizationManager::instance()) {
    if (const TermData* term = manager->GetTerm(key)) ChangeTermData(*term);
  } else {
    engine::Log::Warning("Localize '" + key + "' on " + gameObject()->name() + ": no LocalizationManager");
  }
  // The term is applied once; a later change of language does not reach this object.
  engine::Destroy(this);
}

void Localize::ChangeTermData(const TermData& term) {
  switch (term.termType) {
    case TermType::Text:
      ChangeText(term);
      break;
    case TermType::Sprite:
      ChangeSprite(term);
      break;
    case TermType::Font:
      ChangeFont(term);
      break;
  }
}

void Localize::ChangeText(const TermData& term) {
  if (auto* label = gameObject()->GetComponent<engine::Text>()) label->SetText(term.text);
}

void Localize::ChangeSprite(const TermData& term) {
  if (auto* image = gameObject()->GetComponent<engine::Image>()) {
    image->SetSprite(term.sprite);
    // Follows SetSprite because the native size is that of the sprite now shown.
    image->SetNativeSize();
  }
}

void Localize::ChangeFont(const TermData& term) {
  if (auto* label = gameObject()->GetComponent<engine::Text>()) label->SetFont(term.font);
}
