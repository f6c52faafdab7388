/*
 * Writes the player's level into a label, measures the text and fits the badge's width to it, then
 * shifts the neighbouring image. It runs on every enable.
 */
#include "UI/UpdateLevelNumber.h"

#include <string>

#include "Tools/StringExtensions.h"
#include "UserData/PlayData.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

void UpdateLevelNumber::AdjustUIPositionByNumberLength() {
  PlayData* playData = PlayData::instance();
  engine::Text* label = currentLevelText.Get();
  engine::Image* badge = lvBackground.Get();
  if (!playData || !label || !badge) {
    engine::Log::Error("UpdateLevelNumber needs the play record, its label and its badge");
    return;
  }
  label->SetText(std::to_string(playData->currentLevel));
  const float w = static_cast<float>(
      StringExtensions::CalculateTextLength(label->text(), *label->font(), label->fontSize(), label->fontStyle()));

  engine::RectTransform* badgeRect = badge->rectTransform();
  // Read before the resize, because the shift below needs the width from before it.
  const glm::vec2 old = badgeRect->sizeDelta();
  badgeRect->SetSizeDelta({w + kPadding, old.y});

  if (engine::Image* image = progressLeftImage.Get()) {
    engine::RectTransform* rect = image->rectTransform();
    glm::vec2 p = rect->anchoredPosition();
    // With a text width of 60 the badge becomes 150 wide; if it was 130, the image moves by 10. A
    // second run with the same number moves it by 0, so repeated enables do not add up.
    p.x += (w + kPadding - old.x) * 0.5f;
    rect->SetAnchoredPosition(p);
  }
}

void UpdateLevelNumber::RemapRefs(const engine::CloneMap& map) {
  map.Remap(currentLevelText, lvBackground, progressLeftImage);
}
