/*
 * Turns circles, rounded rectangles, capsules and thick lines into lists of corner points, and
 * cuts polygons into triangles given as indices into such a list. Curves are sampled at rising
 * angles, which gives the counter-clockwise order; corners and round ends share Arc, and the
 * straight sides are simply the gaps between one arc's end and the next one's start. Triangulate
 * first brings its indices into counter-clockwise order by SignedArea, then emits a fan if no
 * corner turns right and clips ears otherwise.
 */
#include "engine/render/Shapes.h"

#include <algorithm>
#include <cmath>

namespace engine::shapes {
namespace {
constexpr float kPi = 3.14159265358979f;

// Twice the signed area of the triangle o, a, b: positive when b lies left of the way from o to a.
// For (0,0), (1,0), (0,1) it is 1.
float Cross(glm::vec2 o, glm::vec2 a, glm::vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

bool InTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
  float d1 = Cross(a, b, p), d2 = Cross(b, c, p), d3 = Cross(c, a, p);
  // Zero counts as neither sign, so a point on an edge is inside, and the test works for either
  // winding.
  bool neg = d1 < 0 || d2 < 0 || d3 < 0;
  bool pos = d1 > 0 || d2 > 0 || d3 > 0;
  return !(neg && pos);
}

void Arc(std::vector<glm::vec2>& out, glm::vec2 c, float r, float from, float to, int segments) {
  // Both ends are included, so this adds segments + 1 points. It divides by segments, so callers
  // raise that to at least 1 first.
  for (int i = 0; i <= segments; ++i) {
    float t = from + (to - from) * static_cast<float>(i) / static_cast<float>(segments);
    out.push_back(c + r * glm::vec2(std::cos(t), std::sin(t)));
  }
}
}  // namespace

int CircleSegments(float radiusPixels) {
  int n = static_cast<int>(std::ceil(std::sqrt(std::max(radiusPixels, 0.0f)) * 4.0f));
  // A radius of 25 pixels gives 5 * 4 = 20 segments; radii up to 9 stay at 12, and by 576 the cap
  // of 96 is reached.
  return std::clamp(n, 12, 96);
}

std::vector<glm::vec2> Circle(glm::vec2 center, float radius, int segments) {
  segments = std::max(segments, 3);
  std::vector<glm::vec2> out;
  out.reserve(static_cast<size_t>(segments));
  // Stops one short of the full turn, whose point would repeat the first.
  for (int i = 0; i < segments; ++i) {
    float t = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
    out.push_back(center + radius * glm::vec2(std::cos(t), std::sin(t)));
  }
  return out;
}

std::vector<glm::vec2> RoundedRect(glm::vec2 center, glm::vec2 size, float cornerRadius, int segmentsPerCorner) {
  glm::vec2 h = glm::abs(size) * 0.5f;
  // Corners larger than half the shorter side would run into each other, so a size of (4, 2) with
  // radius 3 uses 1.
  float r = std::clamp(cornerRadius, 0.0f, std::min(h.x, h.y));
  if (r <= 1e-6f) {
    return {center + glm::vec2(-h.x, -h.y), center + glm::vec2(h.x, -h.y), center + glm::vec2(h.x, h.y),
            center + glm::vec2(-h.x, h.y)};
  }
  segmentsPerCorner = std::max(segmentsPerCorner, 1);
  std::vector<glm::vec2> out;
  out.reserve(static_cast<size_t>(4 * (segmentsPerCorner + 1)));
  // The arcs go round from the lower right corner, each starting at the angle where the one before
  // ended; another order would make the outline cross itself.
  Arc(out, center + glm::vec2(h.x - r, -h.y + r), r, -kPi / 2, 0, segmentsPerCorner);
  Arc(out, center + glm::vec2(h.x - r, h.y - r), r, 0, kPi / 2, segmentsPerCorner);
  Arc(out, center + glm::vec2(-h.x + r, h.y - r), r, kPi / 2, kPi, segmentsPerCorner);
  Arc(out, center + glm::vec2(-h.x + r, -h.y + r), r, kPi, 1.5f * kPi, segmentsPerCorner);
  return out;
}

std::vector<glm::vec2> Capsule(glm::vec2 a, glm::vec2 b, float radius, int segmentsPerEnd) {
  glm::vec2 d = b - a;
  float len = glm::length(d);
  float angle = len > 1e-6f ? std::atan2(d.y, d.x) : kPi / 2;
  // With both ends in one place there is no direction to follow, so the two half circles become
  // one whole circle.
  if (len <= 1e-6f) return Circle(a, radius, 2 * std::max(segmentsPerEnd, 2));
  segmentsPerEnd = std::max(segmentsPerEnd, 2);
  std::vector<glm::vec2> out;
  Arc(out, b, radius, angle - kPi / 2, angle + kPi / 2, segmentsPerEnd);
  Arc(out, a, radius, angle + kPi / 2, angle + 1.5f * kPi, segmentsPerEnd);
  return out;
}

std::vector<glm::vec2> ThickLine(glm::vec2 a, glm::vec2 b, float width) {
  glm::vec2 d = b - a;
  float len = glm::length(d);
  // A segment without length has no normal; the fixed one avoids dividing by zero and keeps the
  // points finite.
  glm::vec2 n = len > 1e-6f ? glm::vec2(-d.y, d.x) / len : glm::vec2(0, 1);
  n *= width * 0.5f;
  return {a - n, b - n, b + n, a + n};
}

float SignedArea(const std::vector<glm::vec2>& p) {
  float a = 0;
  for (size_t i = 0, n = p.size(); i < n; ++i) {
    const glm::vec2& u = p[i];
    const glm::vec2& v = p[(i + 1) % n];
    // The unit square taken counter-clockwise from (0,0) adds 0 + 1 + 1 + 0 = 2, halved below to
    // an area of 1.
    a += u.x * v.y - v.x * u.y;
  }
  return a * 0.5f;
}

std::vector<int> Triangulate(const std::vector<glm::vec2>& polygon) {
  std::vector<int> out;
  const int n = static_cast<int>(polygon.size());
  if (n < 3) return out;
  out.reserve(static_cast<size_t>(3 * (n - 2)));
  std::vector<int> idx(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) idx[static_cast<size_t>(i)] = i;
  // Only the index list is turned round, so the results still refer to the caller's point order,
  // and from here on a left turn marks a convex corner.
  if (SignedArea(polygon) < 0) std::reverse(idx.begin(), idx.end());

  auto fan = [&] {
    out.clear();
    for (int i = 1; i + 1 < n; ++i) out.insert(out.end(), {0, i, i + 1});
    return out;
  };
  // A convex polygon (the common case: circles, rects, capsules) is a fan; skip the clipping.
  bool convex = true;
  for (int i = 0; i < n && convex; ++i) {
    const auto& a = polygon[static_cast<size_t>(idx[static_cast<size_t>(i)])];
    const auto& b = polygon[static_cast<size_t>(idx[static_cast<size_t>((i + 1) % n)])];
    const auto& c = polygon[static_cast<size_t>(idx[static_cast<size_t>((i + 2) % n)])];
    if (Cross(a, b, c) < -1e-9f) convex = false;
  }
  if (convex) {
    for (int i = 1; i + 1 < n; ++i)
      out.insert(out.end(), {idx[0], idx[static_cast<size_t>(i)], idx[static_cast<size_t>(i + 1)]});
    return out;
  }

  int guard = 0;
  while (idx.size() > 3) {
    const size_t m = idx.size();
    bool clipped = false;
    // Cuts off the first convex corner whose triangle holds no other remaining corner, then starts
    // over with one corner fewer. Corners are compared by index, so a different corner lying on
    // the triangle's edge also blocks the cut.
    for (size_t i = 0; i < m; ++i) {
      int ia = idx[(i + m - 1) % m], ib = idx[i], ic = idx[(i + 1) % m];
      glm::vec2 a = polygon[static_cast<size_t>(ia)], b = polygon[static_cast<size_t>(ib)],
                c = polygon[static_cast<size_t>(ic)];
      if (Cross(a, b, c) <= 1e-12f) continue;  // reflex or flat corner
      bool empty = true;
      for (size_t j = 0; j < m && empty; ++j) {
        int k = idx[j];
        if (k == ia || k == ib || k == ic) continue;
        if (InTriangle(polygon[static_cast<size_t>(k)], a, b, c)) empty = false;
      }
      if (!empty) continue;
      out.insert(out.end(), {ia, ib, ic});
      idx.erase(idx.begin() + static_cast<long>(i));
      clipped = true;
      break;
    }
    // Giving up also drops the ears found so far: fan() clears the list and spans all n points
    // from point 0.
    if (!clipped || ++guard > 4 * n) return fan();  // self-intersecting or degenerate
  }
  out.insert(out.end(), {idx[0], idx[1], idx[2]});
  return out;
}

}  // namespace engine::shapes
