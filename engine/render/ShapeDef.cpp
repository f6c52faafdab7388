/*
 * Turns a compact description of a shape into a drawable Shape2D, and reads such descriptions from
 * JSON. Conversion adds the description's offset to the given centre, then builds polygon and star
 * outlines point by point and places capsule and line ends symmetrically about that centre. Angles
 * are in degrees, counterclockwise with y up.
 */
#include "engine/render/ShapeDef.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// Half the length, so that centre minus and plus this vector lie `length` apart.
glm::vec2 Along(float rotationDeg, float length) {
  float a = rotationDeg * kPi / 180.0f;
  return 0.5f * length * glm::vec2(std::cos(a), std::sin(a));
}

}  // namespace

std::vector<glm::vec2> ShapeDef::RegularPolygon(glm::vec2 c, float r, int sides, float rotationDeg) {
  std::vector<glm::vec2> pts;
  for (int i = 0; i < sides; ++i) {
    // The added 90 degrees puts the first corner straight up: four sides at rotation 0 give
    // corners at 90, 180, 270 and 360 degrees, a diamond.
    float a = (rotationDeg + 90.0f) * kPi / 180.0f + 2.0f * kPi * static_cast<float>(i) / static_cast<float>(sides);
    pts.push_back(c + r * glm::vec2(std::cos(a), std::sin(a)));
  }
  return pts;
}

std::vector<glm::vec2> ShapeDef::Star(glm::vec2 c, float outer, float inner, int points, float rotationDeg) {
  std::vector<glm::vec2> pts;
  for (int i = 0; i < points * 2; ++i) {
    float r = i % 2 == 0 ? outer : inner;
    float a = (rotationDeg + 90.0f) * kPi / 180.0f + kPi * static_cast<float>(i) / static_cast<float>(points);
    pts.push_back(c + r * glm::vec2(std::cos(a), std::sin(a)));
  }
  return pts;
}

// Lengths scale; rotation and the side count do not.
ShapeDef ShapeDef::Scaled(float factor) const {
  ShapeDef s = *this;
  s.radius *= factor;
  s.innerRadius *= factor;
  s.offset *= factor;
  s.size *= factor;
  return s;
}

Shape2D ShapeDef::ToShape(glm::vec2 centre) const {
  glm::vec2 c = centre + offset;
  switch (kind) {
    case Kind::Circle:
      return Shape2D::Circle(radius, c);
    case Kind::Polygon:
      return Shape2D::Polygon(RegularPolygon(c, radius, std::max(sides, 3), rotation));
    case Kind::Star:
      return Shape2D::Polygon(Star(c, radius, innerRadius, std::max(sides, 3), rotation));
    case Kind::RoundedRect:
      return Shape2D::RoundedRect(size, radius, c);
    case Kind::Capsule: {
      // Only the ends' centres are size.x apart; the round caps add a radius beyond each.
      glm::vec2 d = Along(rotation, size.x);
      return Shape2D::Capsule(c - d, c + d, radius);
    }
    case Kind::Line: {
      glm::vec2 d = Along(rotation, size.x);
      return Shape2D::Line(c - d, c + d, size.y);
    }
  }
  return Shape2D::Circle(radius, c);
}

bool ShapeDef::Read(json::DataReader& r, ShapeDef& out) {
  int kind = static_cast<int>(out.kind);
  bool known = true;
  if (r.Find("shape")) {
    // The result is cast straight to Kind, so these names must keep the enumerators' order.
    known = r.Choice("shape", kind, {"circle", "polygon", "star", "roundedRect", "capsule", "line"});
    if (known) out.kind = static_cast<Kind>(kind);
  }
  r.Number("radius", out.radius);
  r.Integer("sides", out.sides, 3, 64);
  r.Number("inner", out.innerRadius);
  r.Number("rotation", out.rotation);
  r.Pair("offset", out.offset.x, out.offset.y);
  r.Pair("size", out.size.x, out.size.y);
  // An unknown shape name leaves the kind as it was, yet the other fields are still read.
  return known;
}

}  // namespace engine
