#pragma once
#include <glm/glm.hpp>
#include <vector>

namespace engine {

/// One flat shape in an object's local plane (world units at scale 1, y up).
struct Shape2D {
  enum class Kind { Circle, RoundedRect, Polygon, Capsule, Line };
  Kind kind = Kind::Circle;
  glm::vec2 center{0.0f};                   // circle, rounded rectangle
  glm::vec2 size{1.0f};                     // rounded rectangle: width, height
  float radius = 0.5f;                      // circle radius, corner radius, capsule radius
  std::vector<glm::vec2> points;            // polygon outline
  glm::vec2 a{0.0f, -0.5f}, b{0.0f, 0.5f};  // capsule and line ends
  float width = 0.1f;                       // line width

  static Shape2D Circle(float radius, glm::vec2 center = {0, 0}) {
    Shape2D s;
    s.kind = Kind::Circle;
    s.radius = radius;
    s.center = center;
    return s;
  }
  static Shape2D RoundedRect(glm::vec2 size, float cornerRadius, glm::vec2 center = {0, 0}) {
    Shape2D s;
    s.kind = Kind::RoundedRect;
    s.size = size;
    s.radius = cornerRadius;
    s.center = center;
    return s;
  }
  static Shape2D Polygon(std::vector<glm::vec2> points) {
    Shape2D s;
    s.kind = Kind::Polygon;
    s.points = std::move(points);
    return s;
  }
  static Shape2D Capsule(glm::vec2 a, glm::vec2 b, float radius) {
    Shape2D s;
    s.kind = Kind::Capsule;
    s.a = a;
    s.b = b;
    s.radius = radius;
    return s;
  }
  static Shape2D Line(glm::vec2 a, glm::vec2 b, float width) {
    Shape2D s;
    s.kind = Kind::Line;
    s.a = a;
    s.b = b;
    s.width = width;
    return s;
  }
};

}  // namespace engine
