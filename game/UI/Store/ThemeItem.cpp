/*
 * Fills a theme's store cell. Init copies the definition out of the std::any, asks the profile
 * whether that theme is unlocked, and picks the icon, the lock state and the red dot from the
 * answer.
 */
#include "UI/Store/ThemeItem.h"

#include "UserData/ThemeProfile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

void ThemeItem::Init(const std::any& value) {
  data = value;
  // The pointer form of any_cast gives null on a wrong type instead of throwing; theme then keeps
  // its previous value.
  if (const auto* def = std::any_cast<ThemeDefinition>(&value)) {
    theme = *def;
  } else {
    engine::Log::Warning("ThemeItem: the cell was given no theme");
  }
  const ThemeProfile* profile = ThemeProfile::instance();
  const bool unlocked = profile && profile->IsThemeUnlocked(theme.id);
  engine::Image* icon = _icon1.Get();
  if (unlocked) {
    if (icon) icon->SetSprite(theme.unlockIcon);
    Unlock();
  } else {
    if (icon) icon->SetSprite(theme.lockIcon);
    RefreshUnlockProgress();
    Lock();
  }
  if (icon) icon->SetNativeSize();
  if (engine::GameObject* dot = _redPoint.Get()) dot->SetActive(profile && profile->IsThemeNewUnlocked(theme.id));
}

void ThemeItem::Unlock() {
  ProductItem::Unlock();
  if (engine::Image* icon = _icon1.Get()) icon->SetSprite(theme.unlockIcon);
}

void ThemeItem::RefreshUnlockProgress() { SetProgress(theme.unlockStats, theme.unlockValue); }
