/*
 * Checks that changing a label through AdjustPositionByTextLength shifts its neighbours by the
 * growth in text width, and that going back to the first text returns them. The expected shift is
 * worked out with the same StringExtensions::CalculateTextLength call and the label's own font and
 * size, so no pixel width is written into the tests. One test moves an icon and a background, the
 * other leaves the background out.
 */
#include <gtest/gtest.h>

#include "Tools/AdjustPositionByTextLength.h"
#include "Tools/StringExtensions.h"
#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

TEST(AdjustPositionByTextLengthTest, NeighboursFollowTheWidthChangeAndComeBack) {
  engine::Engine engine;
  engine::GameObject* labelObject = engine.CreateObject("Label");
  engine::RectTransform::Require(labelObject);
  auto* label = labelObject->AddComponent<engine::Text>();
  label->SetFontSize(40);
  label->SetText("999");
  engine::RectTransform* target = engine::RectTransform::Require(engine.CreateObject("Icon"));
  target->SetAnchoredPosition({300, 50});
  engine::RectTransform* background = engine::RectTransform::Require(engine.CreateObject("Back"));
  background->SetAnchoredPosition({-10, 5});

  auto* adjust = engine.CreateObject("Adjust")->AddComponent<AdjustPositionByTextLength>(target, label, background);
  engine::Font& font = *label->font();
  const int grow =
      StringExtensions::CalculateTextLength("1.00k", font, 40) - StringExtensions::CalculateTextLength("999", font, 40);
  // If both texts were equally wide, the position checks below would pass even with nothing
  // moving.
  ASSERT_NE(grow, 0);

  adjust->UpdateText("1.00k");
  EXPECT_EQ(label->text(), "1.00k");
  EXPECT_FLOAT_EQ(target->anchoredPosition().x, 300.0f - grow);
  EXPECT_FLOAT_EQ(target->anchoredPosition().y, 50.0f);
  EXPECT_FLOAT_EQ(background->anchoredPosition().x, -10.0f - grow);

  // The expected values are the starting positions, so the second shift must cancel the first: 300
  // - grow + grow.
  adjust->UpdateText("999");
  EXPECT_FLOAT_EQ(target->anchoredPosition().x, 300.0f);
  EXPECT_FLOAT_EQ(background->anchoredPosition().x, -10.0f);

  // Same width (digits are equally wide): nothing moves.
  adjust->UpdateText("123");
  EXPECT_FLOAT_EQ(target->anchoredPosition().x, 300.0f);
}

TEST(AdjustPositionByTextLengthTest, WorksWithoutBackground) {
  engine::Engine engine;
  engine::GameObject* labelObject = engine.CreateObject("Label");
  engine::RectTransform::Require(labelObject);
  auto* label = labelObject->AddComponent<engine::Text>();
  label->SetFontSize(30);
  engine::RectTransform* target = engine::RectTransform::Require(engine.CreateObject("Icon"));
  auto* adjust = engine.CreateObject("Adjust")->AddComponent<AdjustPositionByTextLength>(target, label);
  adjust->UpdateText("12");
  // The label never had a text and the icon was never placed, so the full width of "12" is the
  // growth and the icon ends at minus that width.
  EXPECT_FLOAT_EQ(target->anchoredPosition().x,
                  -static_cast<float>(StringExtensions::CalculateTextLength("12", *label->font(), 30)));
}

}  // namespace
