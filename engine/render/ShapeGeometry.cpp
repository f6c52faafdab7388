/*
 * Keeps the last outline built, with the triangles that fill it, and hands it back while the
 * requested shape and detail equal the stored ones. A mismatch rebuilds both in the same call, so
 * the triangles belong to the outline last returned. That outline is returned by reference to a
 * member, so the next rebuild changes what a caller still holding it sees.
 */
#include "engine/render/ShapeGeometry.h"

#include <cstring>

#include "engine/render/Shapes.h"

namespace engine {
namespace {
// Asked for every shape every frame: the points are compared as bytes (a bit-for-bit equal
// outline builds the same geometry; +0 against -0 only costs one rebuild).
bool SamePoints(const std::vector<glm::vec2>& a, const std::vector<glm::vec2>& b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(glm::vec2)) == 0);
}
bool SameShape(const Shape2D& a, const Shape2D& b) {
  return a.kind == b.kind && a.center == b.center && a.size == b.size && a.radius == b.radius && a.a == b.a &&
         a.b == b.b && a.width == b.width && SamePoints(a.points, b.points);
}
}  // namespace

const std::vector<glm::vec2>& ShapeGeometry::Outline(const Shape2D& shape, int segments) {
  // The builds_ test keeps a first request from matching the default members and getting the empty
  // outline.
  if (builds_ > 0 && segments == segments_ && SameShape(shape, shape_)) return outline_;
  shape_ = shape;
  segments_ = segments;
  ++builds_;
  switch (shape.kind) {
    case Shape2D::Kind::Circle:
      outline_ = shapes::Circle(shape.center, shape.radius, segments);
      break;
    case Shape2D::Kind::RoundedRect:
      outline_ = shapes::RoundedRect(shape.center, shape.size, shape.radius, segments);
      break;
    case Shape2D::Kind::Capsule:
      outline_ = shapes::Capsule(shape.a, shape.b, shape.radius, segments);
      break;
    case Shape2D::Kind::Polygon:
      outline_ = shape.points;
      break;
    // A line gets no outline to fill, which leaves the triangles empty too.
    case Shape2D::Kind::Line:
      outline_.clear();
      break;
  }
  triangles_ = outline_.size() >= 3 ? shapes::Triangulate(outline_) : std::vector<int>{};
  return outline_;
}

}  // namespace engine
