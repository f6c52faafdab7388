#pragma once
#include <memory>
#include <string>

#include "Localization/TermType.h"
#include "engine/text/Font.h"

/// One term of one language.
struct TermData {
  /// Case-sensitive.
  std::string key;
  TermType termType = TermType::Text;
  /// For Text: screens use it as a format with {0} where they pass a value.
  std::string text;
  /// For Sprite: a sprite name of the sprite library.
  std::string sprite;
  /// For Font.
  std::shared_ptr<engine::Font> font;
};
