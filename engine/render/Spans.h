#pragma once
#include <glm/glm.hpp>
#include <vector>

namespace engine {

/// Pixels [x0, x1) of row y: a shape filled as rows, the way a processor fills it quickest.
struct PixelSpan {
  int y, x0, x1;
};

/// A shape's rows of pixels, by the rule triangles are filled with: a pixel is in when its
/// centre is. Coordinates are surface pixels.
namespace spans {

/// The rows of a convex polygon (either winding); false, and nothing added, when the points do
/// not make one (concave, or fewer than three corners).
bool ConvexPolygon(const std::vector<glm::vec2>& points, std::vector<PixelSpan>& out);
/// The rows of a disc.
void Disc(glm::vec2 center, float radius, std::vector<PixelSpan>& out);
/// The rows of a ring between two radii (up to two spans a row).
void Ring(glm::vec2 center, float inner, float outer, std::vector<PixelSpan>& out);

}  // namespace spans
}  // namespace engine
