#pragma once
#include <string>
#include <string_view>

namespace engine {

/// The device's language as an English language name: "ChineseSimplified", "ChineseTraditional",
/// "Chinese" (no script or region given), "English", "Japanese", "Korean", "French", ... Empty
/// when it cannot be told. Read from SDL's preferred locales, else from the environment
/// (LC_ALL, LC_MESSAGES, LANG); an override (the app's --lang) comes first.
class SystemLanguage {
 public:
  static std::string Name();

  /// Sets the override from a language name (any case: "english", "ChineseTraditional") or a
  /// locale tag ("zh_TW", "ja-JP"). False, and nothing changed, when it names no language.
  static bool SetOverride(std::string_view nameOrLocale);
  static void ClearOverride();

  /// The language of a locale tag such as "zh_CN.UTF-8", "zh-Hant-HK", "en-US" or "pt_BR";
  /// empty for "C", "POSIX", "" and unknown languages.
  static std::string FromLocale(std::string_view locale);
  /// The canonical spelling of a language name, compared without case; empty if unknown.
  static std::string CanonicalName(std::string_view name);

  /// Only SDL's list, and only the environment (what Name() combines).
  static std::string FromSdl();
  static std::string FromEnvironment();
};

}  // namespace engine
