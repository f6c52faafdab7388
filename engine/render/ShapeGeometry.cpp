#include "engine/render/ShapeGeometry.h"

#include "engine/render/Shapes.h"

namespace engine {
namespace {
bool SameShape(const Shape2D& a, const Shape2D& b) {
  return a.kind == b.kind && a.center == b.center && a.size == b.size && a.radius == b.radius && a.a == b.a &&
         a.b == b.b && a.width == b.width && a.points == b.points;
}
}  // namespace

const std::vector<glm::vec2>& ShapeGeometry::Outline(const Shape2D& shape, int segments) {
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
    case Shape2D::Kind::Line:
      outline_.clear();
      break;
  }
  triangles_ = outline_.size() >= 3 ? shapes::Triangulate(outline_) : std::vector<int>{};
  return outline_;
}

}  // namespace engine
