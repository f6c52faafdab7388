#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

/// Outline points of the shapes the renderers draw, and the triangulation the SDL backend needs.
/// All outlines are closed (the last point connects back to the first) and counter-clockwise in
/// a y-up frame.
namespace shapes {

/// Number of segments that keeps a circle of this radius (in pixels) smooth without waste.
int CircleSegments(float radiusPixels);

std::vector<glm::vec2> Circle(glm::vec2 center, float radius, int segments);
std::vector<glm::vec2> RoundedRect(glm::vec2 center, glm::vec2 size, float cornerRadius, int segmentsPerCorner);
/// A stadium: the segment a-b thickened by `radius`, with round ends.
std::vector<glm::vec2> Capsule(glm::vec2 a, glm::vec2 b, float radius, int segmentsPerEnd);
/// A quad around the segment a-b, `width` wide.
std::vector<glm::vec2> ThickLine(glm::vec2 a, glm::vec2 b, float width);

/// Signed area (positive when counter-clockwise in a y-up frame).
float SignedArea(const std::vector<glm::vec2>& polygon);
/// Triangle indices of a simple polygon (convex or concave, either winding) by ear clipping.
/// Degenerate input falls back to a fan, so something is always drawn.
std::vector<int> Triangulate(const std::vector<glm::vec2>& polygon);

}  // namespace shapes
}  // namespace engine
