/*
 * Fills a store cell from a character definition: the profile decides between the unlocked and the
 * locked look, then the layout is adjusted for certain names. Init does this in one pass, using
 * the same Unlock and RefreshUnlockProgress that can be called on the cell later.
 */
#include "UI/Store/CharacterItem.h"

#include "UserData/CharacterProfile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"

void CharacterItem::Init(const std::any& value) {
  data = value;
  if (const auto* def = std::any_cast<CharacterDefinition>(&value)) {
    character = *def;
  } else {
    // The cell carries on with the definition it already held.
    engine::Log::Warning("CharacterItem: the cell was given no character");
  }
  const CharacterProfile* profile = CharacterProfile::instance();
  const bool unlocked = profile && profile->IsCharacterUnlocked(character.id);
  engine::Image* icon = _icon1.Get();
  if (unlocked) {
    if (icon) icon->SetSprite(character.unlockIcon);
    Unlock();
  } else {
    if (icon) icon->SetSprite(character.lockIcon);
    RefreshUnlockProgress();
    Lock();
  }
  // Sizes the picture to its sprite, so it must follow the SetSprite calls above.
  if (icon) icon->SetNativeSize();
  const bool tall =
      character.name.find("_dog") != std::string::npos || character.name.find("prince") != std::string::npos;
  if (icon && tall) {
    if (engine::RectTransform* holder = engine::RectTransform::Of(
            icon->transform().parent() ? icon->transform().parent()->gameObject() : nullptr)) {
      holder->SetAnchoredPosition({holder->anchoredPosition().x, _dogShadowAnchorPositionY});
    }
    if (engine::RectTransform* rect = engine::RectTransform::Of(icon->gameObject())) {
      rect->SetAnchoredPosition({rect->anchoredPosition().x, _dogIconAnchorPositionY});
    }
  }
  if (character.name.find("prince") != std::string::npos) {
    // Must stay after Lock, which switches the lock image on again.
    if (engine::Image* lock = _lockImage.Get()) lock->gameObject()->SetActive(false);
  }
  if (engine::GameObject* dot = _redPoint.Get()) {
    dot->SetActive(profile && profile->IsCharacterNewUnlocked(character.id));
  }
}

void CharacterItem::Unlock() {
  ProductItem::Unlock();
  // Needed when a cell is unlocked after Init, as the base method leaves the picture alone.
  if (engine::Image* icon = _icon1.Get()) icon->SetSprite(character.unlockIcon);
}

void CharacterItem::RefreshUnlockProgress() { SetProgress(character.unlockStats, character.unlockValue); }
