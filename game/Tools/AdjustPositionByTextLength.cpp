/*
 * Shifts a target and an optional background sideways by the change in a label's measured width
 * when new text is set. The positions are read once in Awake and from then on kept in the
 * component's own fields, so a move made elsewhere is overwritten at the next change of width.
 */
#include "Tools/AdjustPositionByTextLength.h"

#include "Tools/StringExtensions.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"

void AdjustPositionByTextLength::Awake() {
  if (engine::RectTransform* background = _background.Get()) _backgroundPosition = background->anchoredPosition();
  if (engine::RectTransform* target = _target.Get()) _targetPosition = target->anchoredPosition();
}

void AdjustPositionByTextLength::RemapRefs(const engine::CloneMap& map) {
  map.Remap(_target, _referenceSource, _background);
}

void AdjustPositionByTextLength::UpdateText(const std::string& text) {
  engine::Text* label = _referenceSource.Get();
  engine::RectTransform* target = _target.Get();
  if (!label || !target) {
    engine::Log::Error("AdjustPositionByTextLength needs its target and its label");
    return;
  }
  engine::Font& font = *label->font();
  // Measured before SetText, since the old width comes from the label's current text. From 40 to
  // 52 wide, d is 12 and an x of -100 becomes -112.
  const int before = StringExtensions::CalculateTextLength(label->text(), font, label->fontSize(), label->fontStyle());
  const int after = StringExtensions::CalculateTextLength(text, font, label->fontSize(), label->fontStyle());
  if (const int d = after - before; d != 0) {
    if (engine::RectTransform* background = _background.Get()) {
      _backgroundPosition.x -= static_cast<float>(d);
      background->SetAnchoredPosition(_backgroundPosition);
    }
    _targetPosition.x -= static_cast<float>(d);
    target->SetAnchoredPosition(_targetPosition);
  }
  label->SetText(text);
}
