/*
 * Finds the user's language and reports it as an English name. Name() takes the override first,
 * then SDL's list, then the environment, and moves on only when a source gives an empty string.
 * Both system sources pass their tags through FromLocale, so all spellings of a tag end in the
 * same table. The override is the only state kept and is touched only under its mutex.
 */
#include "engine/locale/SystemLanguage.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace engine {
namespace {

struct Language {
  const char* code;  // ISO 639 code (lower case)
  const char* name;
};

// ISO codes to English names; older codes (iw, in, no) still appear in some environments.
constexpr Language kLanguages[] = {
    {"af", "Afrikaans"},     {"ar", "Arabic"},        {"eu", "Basque"},        {"be", "Belarusian"},
    {"bg", "Bulgarian"},     {"ca", "Catalan"},       {"cs", "Czech"},         {"da", "Danish"},
    {"nl", "Dutch"},         {"en", "English"},       {"et", "Estonian"},      {"fo", "Faroese"},
    {"fi", "Finnish"},       {"fr", "French"},        {"de", "German"},        {"el", "Greek"},
    {"he", "Hebrew"},        {"iw", "Hebrew"},        {"hu", "Hungarian"},     {"is", "Icelandic"},
    {"id", "Indonesian"},    {"in", "Indonesian"},    {"it", "Italian"},       {"ja", "Japanese"},
    {"ko", "Korean"},        {"lv", "Latvian"},       {"lt", "Lithuanian"},    {"nb", "Norwegian"},
    {"nn", "Norwegian"},     {"no", "Norwegian"},     {"pl", "Polish"},        {"pt", "Portuguese"},
    {"ro", "Romanian"},      {"ru", "Russian"},       {"sr", "SerboCroatian"}, {"hr", "SerboCroatian"},
    {"bs", "SerboCroatian"}, {"sh", "SerboCroatian"}, {"sk", "Slovak"},        {"sl", "Slovenian"},
    {"es", "Spanish"},       {"sv", "Swedish"},       {"th", "Thai"},          {"tr", "Turkish"},
    {"uk", "Ukrainian"},     {"vi", "Vietnamese"},    {"hi", "Hindi"},         {"ms", "Malay"},
    {"fa", "Persian"},
};

// Kept out of kLanguages because the language code alone does not settle the script; FromLocale
// picks among them from the later subtags.
constexpr const char* kChineseNames[] = {"Chinese", "ChineseSimplified", "ChineseTraditional"};

std::string Lower(std::string_view s) {
  std::string out(s);
  // tolower is undefined for negative values other than EOF, which a plain char above 127 may be,
  // hence the cast.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::mutex& OverrideMutex() {
  static std::mutex m;
  return m;
}
std::string& OverrideName() {
  static std::string name;
  return name;
}

}  // namespace

std::string SystemLanguage::FromLocale(std::string_view locale) {
  // Drop the encoding and modifier: "zh_CN.UTF-8@xyz" -> "zh_CN".
  size_t cut = locale.find_first_of(".@");
  if (cut != std::string_view::npos) locale = locale.substr(0, cut);
  std::string tag = Lower(locale);
  std::vector<std::string> parts;
  size_t start = 0;
  // The `<=` lets an empty tag yield one empty part, so parts[0] exists. "en" gives one part:
  // start becomes 3, past the size of 2.
  while (start <= tag.size()) {
    size_t end = tag.find_first_of("_-", start);
    if (end == std::string::npos) end = tag.size();
    parts.push_back(tag.substr(start, end - start));
    start = end + 1;
  }
  if (parts.empty() || parts[0].empty() || parts[0] == "c" || parts[0] == "posix") return {};
  const std::string& lang = parts[0];
  if (lang == "zh") {
    // The first subtag that decides wins, so "zh-Hans-HK" is simplified although "hk" alone means
    // traditional.
    for (size_t i = 1; i < parts.size(); ++i) {
      const std::string& p = parts[i];
      if (p == "hant" || p == "tw" || p == "hk" || p == "mo") return "ChineseTraditional";
      if (p == "hans" || p == "cn" || p == "sg" || p == "my") return "ChineseSimplified";
    }
    return "Chinese";
  }
  for (const Language& l : kLanguages)
    if (lang == l.code) return l.name;
  return {};
}

std::string SystemLanguage::CanonicalName(std::string_view name) {
  std::string lower = Lower(name);
  if (lower.empty()) return {};
  for (const char* n : kChineseNames)
    if (lower == Lower(n)) return n;
  for (const Language& l : kLanguages)
    if (lower == Lower(l.name)) return l.name;
  return {};
}

bool SystemLanguage::SetOverride(std::string_view nameOrLocale) {
  // Names are tried before tags, and both outside the lock; input that matches neither returns
  // before the stored override is touched.
  std::string name = CanonicalName(nameOrLocale);
  if (name.empty()) name = FromLocale(nameOrLocale);
  if (name.empty()) return false;
  std::lock_guard lock(OverrideMutex());
  OverrideName() = name;
  return true;
}

void SystemLanguage::ClearOverride() {
  std::lock_guard lock(OverrideMutex());
  OverrideName().clear();
}

std::string SystemLanguage::FromSdl() {
  SDL_Locale* locales = SDL_GetPreferredLocales();
  if (!locales) return {};
  std::string name;
  // The list ends at an entry without a language. Entries unknown to the table are passed over, so
  // a later preference can still supply the name.
  for (SDL_Locale* l = locales; l->language && name.empty(); ++l) {
    std::string tag = l->language;
    if (l->country) tag += std::string("_") + l->country;
    name = FromLocale(tag);
  }
  // The list belongs to the caller; `name` is a copy and survives the release.
  SDL_free(locales);
  return name;
}

std::string SystemLanguage::FromEnvironment() {
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(var);
    // A set variable ends the search even if it names no language: LC_ALL=C with LANG=de_DE gives
    // an empty result, not German.
    if (value && *value) return FromLocale(value);  // the first one set decides, as for messages
  }
  return {};
}

std::string SystemLanguage::Name() {
  {
    std::lock_guard lock(OverrideMutex());
    // The returned copy is made before the guard unlocks, so a concurrent SetOverride cannot
    // change it midway.
    if (!OverrideName().empty()) return OverrideName();
  }
  std::string name = FromSdl();
  if (name.empty()) name = FromEnvironment();
  return name;
}

}  // namespace engine
