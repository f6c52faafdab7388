/*
 * Chooses a language index from the system language's name in Awake and answers key lookups from
 * that source. GetText goes through GetTerm, which goes through GetDefaultLanguage, so a missing
 * language or term ends as nullptr or an empty string. The name is lower-cased first because the
 * comparison is case-sensitive.
 */
#include "Localization/LocalizationManager.h"

#include <algorithm>
#include <cctype>

#include "engine/locale/SystemLanguage.h"

namespace {

std::string LowerSystemLanguage() {
  std::string name = engine::SystemLanguage::Name();
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return name;
}

}  // namespace

void LocalizationManager::Awake() {
  SceneSingleton<LocalizationManager>::Awake();
  InitDefaultLanguageId();
}

void LocalizationManager::InitDefaultLanguageId() {
  const std::string name = LowerSystemLanguage();
  if (name.empty()) return;
  for (size_t i = 0; i < languages.size(); ++i) {
    const LanguageSource* source = languages[i].Get();
    // The search is for a part of the name, and file order decides: with "chinese" listed before
    // "chinesetraditional", the system name "chinesetraditional" picks the former.
    if (source && name.find(source->languageName) != std::string::npos) {
      _defaultLanguageId = static_cast<int>(i);
      return;
    }
  }
}

LanguageSource* LocalizationManager::GetDefaultLanguage() const {
  // Also covers an empty list, where the initial index 0 is already out of range.
  if (_defaultLanguageId < 0 || static_cast<size_t>(_defaultLanguageId) >= languages.size()) return nullptr;
  return languages[static_cast<size_t>(_defaultLanguageId)].Get();
}

const TermData* LocalizationManager::GetTerm(const std::string& key) const {
  const LanguageSource* language = GetDefaultLanguage();
  if (!language) return nullptr;
  for (const TermData& term : language->termData)
    if (term.key == key) return &term;
  return nullptr;
}

std::string LocalizationManager::GetText(const std::string& key) const {
  const TermData* term = GetTerm(key);
  return term && term->termType == TermType::Text ? term->text : std::string();
}

bool LocalizationManager::IsChinese() {
  const std::string name = LowerSystemLanguage();
  return !name.empty() && name.find("chinese") != std::string::npos;
}
