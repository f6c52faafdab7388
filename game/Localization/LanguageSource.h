#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "Localization/TermData.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/json/Json.h"

namespace engine {
class GameObject;
}

/// The terms of one language.
class LanguageSource : public engine::Component {
 public:
  ENGINE_CLONEABLE(LanguageSource)

  /// Matched against the lower-cased system language name, so written in lower case
  /// ("chinese" serves every Chinese variant).
  std::string languageName;
  /// Designer information.
  std::string languageCode;
  /// Designer information.
  std::string appName;
  std::vector<TermData> termData;

  /// Fills the source from one entry of the language file. A term that cannot be read is
  /// logged and left out; the others load.
  void FromJson(const engine::Json& json);

  /// Reads the language file (`assetFile` under the asset folder) and makes one source per
  /// language on children of `holder`, in file order. A missing or damaged file logs an error
  /// and gives no sources.
  static std::vector<engine::Ref<LanguageSource>> LoadSources(engine::GameObject& holder, std::string_view assetFile);
  /// The same from the file's text; `origin` names it in log lines.
  static std::vector<engine::Ref<LanguageSource>> LoadSourcesFromText(engine::GameObject& holder,
                                                                      const std::string& text, std::string_view origin);
};
