/*
 * Fills in the picture and the name once at start, then copies the linked power-up's progress to
 * the gauge each frame until it reaches zero. The link has to be set before Start runs, because
 * the picture and name are not looked up again.
 */
#include "UI/PowerUpIcon.h"

#include "Localization/LocalizationManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"

void PowerUpIcon::Start() {
  PowerUp* linked = linkedPowerUp.Get();
  if (engine::Image* image = icon.Get(); image && linked && linked->icon) {
    image->SetSprite(linked->icon->name);
    image->SetNativeSize();
  }
  const TermData* term = nullptr;
  if (linked && !linked->spriteName.empty())
    if (LocalizationManager* l10n = LocalizationManager::instance()) term = l10n->GetTerm(linked->spriteName);
  // At most one of the two flags is true, so the name shows as a picture or as text; with no term,
  // both objects are hidden.
  const bool picture = term && term->termType == TermType::Sprite && !term->sprite.empty();
  const bool text = term && term->termType == TermType::Text;
  if (engine::Image* image = spriteName.Get()) {
    if (picture) {
      image->SetSprite(term->sprite);
      image->SetNativeSize();
    }
    image->gameObject()->SetActive(picture);
  }
  if (engine::Text* label = nameText.Get()) {
    if (text) label->SetText(term->text);
    label->gameObject()->SetActive(text);
  }
  _isFinished = false;
}

void PowerUpIcon::Update() {
  if (_isFinished) return;
  PowerUp* linked = linkedPowerUp.Get();
  if (!linked) return;
  const float progress = linked->progress();
  if (engine::Image* gauge = slider.Get()) gauge->SetFillAmount(progress);
  // Checked after the gauge is written, so the gauge has received the final value before updates
  // stop.
  if (progress <= 0.0f) _isFinished = true;
}

void PowerUpIcon::RemapRefs(const engine::CloneMap& map) {
  map.Remap(linkedPowerUp, icon, slider, spriteName, nameText);
}
