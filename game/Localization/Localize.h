#pragma once
#include <string>

#include "Localization/TermData.h"
#include "engine/core/Component.h"

/// Applies one term of the chosen language to its object (the text, image or font there) when
/// created, then removes itself. A missing term leaves the object as the scene made it.
class Localize : public engine::Component {
 public:
  ENGINE_CLONEABLE(Localize)
  Localize() = default;
  explicit Localize(std::string termKey) : key(std::move(termKey)) {}

  std::string key;

  void Awake() override;
  void ChangeTermData(const TermData& term);
  void ChangeText(const TermData& term);
  void ChangeSprite(const TermData& term);
  void ChangeFont(const TermData& term);
};
