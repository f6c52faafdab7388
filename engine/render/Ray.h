#pragma once
#include <cmath>
#include <glm/glm.hpp>

namespace engine {

/// A half-line from `origin` along the unit vector `direction`.
struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};

  Ray() = default;
  Ray(const glm::vec3& o, const glm::vec3& d) : origin(o), direction(Normalized(d)) {}
  glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }

 private:
  static glm::vec3 Normalized(const glm::vec3& d) {
    float len = glm::length(d);
    return len > 1e-5f ? d / len : glm::vec3(0.0f);
  }
};

/// An infinite plane: points p with dot(normal, p) + distance == 0.
struct Plane {
  glm::vec3 normal{0.0f, 0.0f, -1.0f};
  float distance = 0.0f;

  Plane() = default;
  Plane(const glm::vec3& n, float d) : normal(n), distance(d) {}
  /// The plane with this normal through `point`.
  Plane(const glm::vec3& n, const glm::vec3& point) : normal(n), distance(-glm::dot(n, point)) {}

  /// Distance along the ray to the plane; false when parallel or when the plane is behind.
  bool Raycast(const Ray& ray, float& enter) const {
    float d = glm::dot(ray.direction, normal);
    if (std::fabs(d) < 1e-12f) {
      enter = 0.0f;
      return false;
    }
    enter = (-glm::dot(ray.origin, normal) - distance) / d;
    return enter > 0.0f;
  }
};

}  // namespace engine
