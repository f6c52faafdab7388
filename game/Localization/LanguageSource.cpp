/*
 * Turns the language file's JSON into LanguageSource components, one child object per language.
 * LoadSources reads the text and hands it to LoadSourcesFromText, which parses it, creates the
 * children and lets FromJson fill each one. Errors are contained at the level where they occur: a
 * bad term costs that term, a bad language entry that language, and an unreadable file gives an
 * empty list.
 */
#include "Localization/LanguageSource.h"

#include <cctype>
#include <optional>
#include <string>

#include "Tools/ResourceLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/json/JsonFields.h"

namespace {

using engine::Json;

// Accepts the type as a name, matched with its case, or as an integer. On false `out` is
// untouched.
bool ReadTermType(const Json& value, TermType& out) {
  if (value.is_string()) {
    const std::string name = value.get<std::string>();
    if (name == "Text")
      out = TermType::Text;
    else if (name == "Sprite")
      out = TermType::Sprite;
    else if (name == "Font")
      out = TermType::Font;
    else
      return false;
    return true;
  }
  if (value.is_number_integer()) {
    const auto n = value.get<int64_t>();
    // Checked before the cast because TermType has just the values 0 to 2; -1 or 3 is refused.
    if (n < 0 || n > 2) return false;
    out = static_cast<TermType>(n);
    return true;
  }
  return false;
}

}  // namespace

void LanguageSource::FromJson(const Json& json) {
  engine::json::ReadField(json, "languageName", languageName);
  engine::json::ReadField(json, "languageCode", languageCode);
  engine::json::ReadField(json, "appName", appName);
  // Cleared before the list is looked up, so reading again replaces the old terms, and an absent
  // or malformed list leaves none.
  termData.clear();
  const Json* terms = engine::json::FindMember(json, "termData");
  if (!terms) return;
  if (!terms->is_array()) {
    engine::Log::Error("Language '" + languageName + "': termData is not a list; no terms");
    return;
  }
  for (size_t i = 0; i < terms->size(); ++i) {
    const Json& entry = (*terms)[i];
    TermData term;
    // The try block covers a single term, so an exception from a field or from loading a font
    // skips that term while the loop goes on.
    try {
      engine::json::ReadField(entry, "key", term.key);
      // An entry without termType keeps the default, Text; one with an unknown type is rejected.
      if (const Json* type = engine::json::FindMember(entry, "termType"); type && !ReadTermType(*type, term.termType))
        throw engine::json::JsonFieldError("termType is not Text, Sprite or Font");
      engine::json::ReadField(entry, "text", term.text);
      engine::json::ReadField(entry, "sprite", term.sprite);
      std::string fontFile;
      engine::json::ReadField(entry, "font", fontFile);
      // A font is loaded just for Font terms that name a file. A Font term without a name is still
      // kept, with a null font.
      if (term.termType == TermType::Font && !fontFile.empty())
        term.font = engine::Font::Load(engine::Font::FindFontFile(fontFile, "/usr/share/fonts"));
    } catch (const std::exception& e) {
      engine::Log::Error("Language '" + languageName + "': term " + std::to_string(i) + " skipped: " + e.what());
      continue;
    }
    termData.push_back(std::move(term));
  }
}

std::vector<engine::Ref<LanguageSource>> LanguageSource::LoadSources(engine::GameObject& holder,
                                                                     std::string_view assetFile) {
  std::optional<std::string> text = ResourceLoader::LoadText(assetFile);
  if (!text) return {};
  return LoadSourcesFromText(holder, *text, assetFile);
}

std::vector<engine::Ref<LanguageSource>> LanguageSource::LoadSourcesFromText(engine::GameObject& holder,
                                                                             const std::string& text,
                                                                             std::string_view origin) {
  std::vector<engine::Ref<LanguageSource>> sources;
  Json root;
  try {
    root = engine::json::Parse(text);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string(origin) + ": cannot be read, no languages: " + e.what());
    return sources;
  }
  const Json* languages = root.is_object() ? engine::json::FindMember(root, "languages") : nullptr;
  if (!languages || !languages->is_array()) {
    engine::Log::Error(std::string(origin) + ": no list of languages, no languages");
    return sources;
  }
  for (size_t i = 0; i < languages->size(); ++i) {
    const Json& entry = (*languages)[i];
    if (!entry.is_object()) {
      engine::Log::Error(std::string(origin) + ": language " + std::to_string(i) + " is not a record; skipped");
      // A skipped entry takes no place in the result, so later languages move down. If entry 1 of
      // three is skipped, entry 2 gets index 1, and LocalizationManager uses that index as the
      // language id.
      continue;
    }
    engine::GameObject* go = engine::Engine::Current().CreateObject("LanguageSource");
    go->transform().SetParent(&holder.transform(), false);
    auto* source = go->AddComponent<LanguageSource>();
    try {
      source->FromJson(entry);
    } catch (const std::exception& e) {
      engine::Log::Error(std::string(origin) + ": language " + std::to_string(i) + " skipped: " + e.what());
      // The child was created before its data could be read, so the failed one is removed and
      // never reaches the list.
      engine::Destroy(go);
      continue;
    }
    // The name is compared with the lower-cased system language: say so when it cannot match.
    if (source->languageName.empty()) {
      // Searching for an empty string succeeds at position 0, so sources after this one are not
      // reached by the language choice.
      engine::Log::Warning(std::string(origin) + ": language " + std::to_string(i) +
                           " has no languageName and matches every language");
    } else {
      for (char c : source->languageName) {
        // The cast is needed because isupper is undefined for negative char values, which bytes of
        // non-ASCII names can be.
        if (std::isupper(static_cast<unsigned char>(c))) {
          engine::Log::Warning(std::string(origin) + ": languageName '" + source->languageName +
                               "' has capitals and never matches");
          break;
        }
      }
    }
    go->SetName("LanguageSource " + source->languageName);
    sources.emplace_back(source);
  }
  return sources;
}
