#pragma once
#include <string>
#include <utility>
#include <vector>

#include "Localization/LanguageSource.h"
#include "Localization/TermData.h"
#include "Tools/Singleton/SceneSingleton.h"
#include "engine/core/Object.h"

/// The game scene's lookup of texts, images and fonts by key in the language chosen once, at
/// creation, from the device's system language. The first source is the fallback language.
class LocalizationManager : public SceneSingleton<LocalizationManager> {
 public:
  LocalizationManager() = default;
  explicit LocalizationManager(std::vector<engine::Ref<LanguageSource>> sources) : languages(std::move(sources)) {}

  /// Index 0 is the fallback language.
  std::vector<engine::Ref<LanguageSource>> languages;

  /// Registers the instance (a second manager destroys its object), then chooses the language.
  void Awake() override;

  /// Chooses the first source whose languageName is part of the lower-cased system language
  /// name; with none, the choice stays as it was (0 at creation).
  void InitDefaultLanguageId();
  /// The chosen source, or nullptr.
  LanguageSource* GetDefaultLanguage() const;
  int GetDefaultLanguageId() const { return _defaultLanguageId; }
  /// The first term of the chosen language with this key, or nullptr.
  const TermData* GetTerm(const std::string& key) const;
  /// The text of a Text term; "" for a missing term or one of another type.
  std::string GetText(const std::string& key) const;

  /// Whether the device's language is a Chinese one (needs no manager).
  static bool IsChinese();

 private:
  int _defaultLanguageId = 0;
};
