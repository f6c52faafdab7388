/*
 * Checks how SystemLanguage turns locale tags into English language names and where the current
 * name comes from: an override if one is set, otherwise the system's locale. An empty name means
 * the language is unknown. Both the override and the environment are shared by the whole process,
 * so tests that change them must undo it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/locale/SystemLanguage.h"

using namespace engine;

namespace {

// Sets environment variables for one test and puts the old values back.
class ScopedEnv {
 public:
  // A null value removes the variable. The old value is copied before the change, since the
  // pointer from getenv may not survive it, and nullopt keeps "was not set" apart from "was
  // empty".
  void Set(const char* name, const char* value) {
    const char* old = std::getenv(name);
    saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  // Undoes the changes last to first, so a name set several times, as LC_ALL is below, ends with
  // its original value.
  ~ScopedEnv() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second) {
        setenv(it->first.c_str(), it->second->c_str(), 1);
      } else {
        unsetenv(it->first.c_str());
      }
    }
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

}  // namespace

TEST(SystemLanguageTest, LocaleTagsMapToEnglishLanguageNames) {
  struct Case {
    const char* tag;
    const char* name;
  };
  // A script outranks a region: zh-Hans-HK is simplified although zh_HK is traditional. Encoding,
  // @ modifier and letter case do not matter.
  const Case cases[] = {
      {"zh_CN", "ChineseSimplified"},
      {"zh_CN.UTF-8", "ChineseSimplified"},
      {"zh-Hans", "ChineseSimplified"},
      {"zh-Hans-HK", "ChineseSimplified"},
      {"zh_SG", "ChineseSimplified"},
      {"zh_TW", "ChineseTraditional"},
      {"zh_HK.Big5", "ChineseTraditional"},
      {"zh-Hant", "ChineseTraditional"},
      {"ZH-hant-tw", "ChineseTraditional"},
      {"zh", "Chinese"},
      {"en", "English"},
      {"en_US.UTF-8", "English"},
      {"ja_JP", "Japanese"},
      {"ko-KR", "Korean"},
      {"fr_FR@euro", "French"},
      {"de", "German"},
      {"pt_BR", "Portuguese"},
      {"es-419", "Spanish"},
      {"ru_RU", "Russian"},
      {"nb_NO", "Norwegian"},
      {"iw_IL", "Hebrew"},
      {"C", ""},
      {"C.UTF-8", ""},
      {"POSIX", ""},
      {"", ""},
      {"xx_YY", ""},
      {"_", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(SystemLanguage::FromLocale(c.tag), c.name) << c.tag;
}

TEST(SystemLanguageTest, OverrideTakesANameInAnyCaseOrALocaleAndRejectsTheRest) {
  EXPECT_EQ(SystemLanguage::CanonicalName("chinesetraditional"), "ChineseTraditional");
  EXPECT_EQ(SystemLanguage::CanonicalName("Klingon"), "");

  ASSERT_TRUE(SystemLanguage::SetOverride("english"));
  EXPECT_EQ(SystemLanguage::Name(), "English");
  ASSERT_TRUE(SystemLanguage::SetOverride("zh_TW"));
  EXPECT_EQ(SystemLanguage::Name(), "ChineseTraditional");
  EXPECT_FALSE(SystemLanguage::SetOverride("Klingon"));
  EXPECT_FALSE(SystemLanguage::SetOverride(""));
  EXPECT_EQ(SystemLanguage::Name(), "ChineseTraditional");  // a rejected name changes nothing
  // The override would otherwise outlive this test and decide Name() in the next one.
  SystemLanguage::ClearOverride();
}

TEST(SystemLanguageTest, EnvironmentIsReadInMessagePrecedence) {
  ScopedEnv env;
  // Cleared so that values from the machine running the test cannot decide the result.
  env.Set("LANGUAGE", nullptr);
  env.Set("LC_ALL", nullptr);
  env.Set("LC_MESSAGES", "ko_KR.UTF-8");
  env.Set("LANG", "ja_JP.UTF-8");
  EXPECT_EQ(SystemLanguage::FromEnvironment(), "Korean");
  // LC_ALL now wins over LC_MESSAGES, which won over LANG above; with both removed, LANG decides.
  env.Set("LC_ALL", "zh_CN.UTF-8");
  EXPECT_EQ(SystemLanguage::FromEnvironment(), "ChineseSimplified");
  env.Set("LC_ALL", nullptr);
  env.Set("LC_MESSAGES", nullptr);
  EXPECT_EQ(SystemLanguage::FromEnvironment(), "Japanese");
  EXPECT_EQ(SystemLanguage::Name(), "Japanese");  // through SDL or the environment, the same answer

  env.Set("LANG", "C");
  EXPECT_EQ(SystemLanguage::FromEnvironment(), "");
  EXPECT_EQ(SystemLanguage::Name(), "");  // unknown: empty, not a guess
}
