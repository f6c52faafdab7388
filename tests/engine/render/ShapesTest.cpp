/*
 * Checks the shape outlines and their triangulation by area and by count, with no drawing. Each
 * outline is cut into index triples, whose areas are summed and compared with the signed area of
 * the outline itself. The later cases feed in degenerate input and check only how many points or
 * indices come back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Shapes.h"

using namespace engine;

namespace {
float TriangleArea(const std::vector<glm::vec2>& p, const std::vector<int>& idx) {
  float sum = 0;
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    glm::vec2 a = p[static_cast<size_t>(idx[i])], b = p[static_cast<size_t>(idx[i + 1])],
              c = p[static_cast<size_t>(idx[i + 2])];
    // The absolute value ignores each triangle's winding. Overlapping triangles therefore can't
    // cancel out: they push the sum above the outline's area.
    sum += std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5f;
  }
  return sum;
}
std::vector<glm::vec2> Star(int points, bool clockwise) {
  std::vector<glm::vec2> s;
  for (int i = 0; i < 2 * points; ++i) {
    float a = 3.14159265f * static_cast<float>(i) / static_cast<float>(points) * (clockwise ? -1.0f : 1.0f);
    // Odd vertices sit at the inner radius, so each is a concave corner.
    float r = i % 2 ? 0.4f : 1.0f;
    s.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return s;
}
}  // namespace

TEST(ShapesTest, TriangulationCoversConvexAndConcaveOutlinesExactly) {
  const std::vector<std::vector<glm::vec2>> outlines = {
      shapes::Circle({0, 0}, 1, 32),
      shapes::RoundedRect({1, 2}, {2, 1}, 0.2f, 4),
      shapes::Capsule({0, -1}, {0, 1}, 0.5f, 8),
      Star(5, false),
      Star(7, true),
      {{0, 0}, {4, 0}, {4, 3}, {2, 1}, {0, 3}},  // a notch from the top
  };
  for (const auto& p : outlines) {
    std::vector<int> idx = shapes::Triangulate(p);
    // Cutting n points gives n - 2 triangles: the five-pointed star has 10 points, so 8 triangles
    // and 24 indices.
    ASSERT_EQ(idx.size(), 3 * (p.size() - 2));
    EXPECT_NEAR(TriangleArea(p, idx), std::fabs(shapes::SignedArea(p)), 1e-3f);
  }
}

TEST(ShapesTest, DegenerateOutlinesNeverFail) {
  EXPECT_TRUE(shapes::Triangulate({}).empty());
  EXPECT_TRUE(shapes::Triangulate({{0, 0}, {1, 1}}).empty());
  // Self-intersecting (a bow tie) and collinear outlines still give a full set of triangles.
  EXPECT_EQ(shapes::Triangulate({{0, 0}, {1, 1}, {1, 0}, {0, 1}}).size(), 6u);
  EXPECT_EQ(shapes::Triangulate({{0, 0}, {1, 0}, {2, 0}, {3, 0}}).size(), 6u);
  EXPECT_EQ(shapes::RoundedRect({0, 0}, {1, 1}, 5.0f, 4).size(), 20u);  // radius clamped to the half side
  EXPECT_EQ(shapes::Capsule({0, 0}, {0, 0}, 0.5f, 4).size(), 8u);       // a point: a circle
}
