/*
 * Turns convex polygons, discs and rings into horizontal runs of pixels, appended to the caller's
 * list. Each row is sampled along its centre line: the code finds where the shape's edges cross
 * that line and passes the left and right crossing to AddRow, which rounds them to pixels and
 * drops empty runs.
 */
#include "engine/render/Spans.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::spans {
namespace {

// First pixel whose centre is at or right of x.
int FirstAtOrRight(float x) { return static_cast<int>(std::ceil(x - 0.5f)); }

// From 1.2 to 3.6 gives ceil(0.7) = 1 and ceil(3.1) = 4, so pixels 1 to 3. Both ends round alike,
// so two runs meeting at the same x neither share a pixel nor leave a gap.
void AddRow(int y, float left, float right, std::vector<PixelSpan>& out) {
  const int x0 = FirstAtOrRight(left), x1 = FirstAtOrRight(right);
  if (x1 > x0) out.push_back({y, x0, x1});
}

}  // namespace

bool ConvexPolygon(const std::vector<glm::vec2>& points, std::vector<PixelSpan>& out) {
  const size_t n = points.size();
  if (n < 3) return false;
  // Convex: every turn the same way (straight runs allowed).
  int sign = 0;
  for (size_t i = 0; i < n; ++i) {
    const glm::vec2 a = points[i], b = points[(i + 1) % n], c = points[(i + 2) % n];
    const float cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
    if (std::abs(cross) < 1e-6f) continue;
    const int s = cross > 0 ? 1 : -1;
    if (sign != 0 && s != sign) return false;
    sign = s;
  }
  if (sign == 0) return true;  // no area: nothing to fill
  float top = std::numeric_limits<float>::max(), bottom = std::numeric_limits<float>::lowest();
  for (const glm::vec2& p : points) {
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  const int y0 = FirstAtOrRight(top), y1 = FirstAtOrRight(bottom);
  for (int y = y0; y < y1; ++y) {
    const float cy = static_cast<float>(y) + 0.5f;
    float left = std::numeric_limits<float>::max(), right = std::numeric_limits<float>::lowest();
    for (size_t i = 0; i < n; ++i) {
      const glm::vec2 a = points[i], b = points[(i + 1) % n];
      // Half-open in y: a level edge never passes, so the division below is never by zero, and
      // where the outline runs on downwards through a corner at cy only one of its two edges
      // counts.
      if ((a.y <= cy && cy < b.y) || (b.y <= cy && cy < a.y)) {
        const float x = a.x + (cy - a.y) * (b.x - a.x) / (b.y - a.y);
        left = std::min(left, x);
        right = std::max(right, x);
      }
    }
    if (left <= right) AddRow(y, left, right, out);
  }
  return true;
}

// With an inner radius of 0 the hole test in Ring holds for every row, so none is split.
void Disc(glm::vec2 center, float radius, std::vector<PixelSpan>& out) { Ring(center, 0.0f, radius, out); }

void Ring(glm::vec2 center, float inner, float outer, std::vector<PixelSpan>& out) {
  if (outer <= 0 || inner >= outer) return;
  inner = std::max(0.0f, inner);
  const int y0 = FirstAtOrRight(center.y - outer), y1 = FirstAtOrRight(center.y + outer);
  for (int y = y0; y < y1; ++y) {
    const float dy = static_cast<float>(y) + 0.5f - center.y;
    const float o2 = outer * outer - dy * dy;
    if (o2 < 0) continue;
    const float ho = std::sqrt(o2);
    const float i2 = inner * inner - dy * dy;
    // The row passes clear of the hole. For radii 3 and 5, dy = 4 gives one run 3 to either side,
    // while dy = 0 gives two, from 3 to 5 on each side.
    if (i2 <= 0) {
      AddRow(y, center.x - ho, center.x + ho, out);
      continue;
    }
    const float hi = std::sqrt(i2);
    AddRow(y, center.x - ho, center.x - hi, out);
    AddRow(y, center.x + hi, center.x + ho, out);
  }
}

}  // namespace engine::spans
