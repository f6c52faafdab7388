#include "engine/render/DrawList.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

uint64_t Mix(uint64_t h, const void* data, size_t bytes) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < bytes; ++i) h = (h ^ p[i]) * 0x100000001B3ull;
  return h;
}

PixelClip Union(const PixelClip& a, const PixelClip& b) {
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// Rectangles this close are drawn as one: fewer passes over the calls, a little more area.
constexpr int kNear = 16;

bool Near(const PixelClip& a, const PixelClip& b) {
  return a.x0 <= b.x1 + kNear && b.x0 <= a.x1 + kNear && a.y0 <= b.y1 + kNear && b.y0 <= a.y1 + kNear;
}

}  // namespace

void DrawList::Clear() {
  commands_.clear();
  points_.clear();
  triangles_.clear();
}

void DrawList::Add(DrawCommand c, const glm::vec2* points, size_t pointCount, const int* triangles,
                   size_t triangleCount) {
  c.pointsBegin = static_cast<uint32_t>(points_.size());
  c.pointsCount = static_cast<uint32_t>(pointCount);
  c.trianglesBegin = static_cast<uint32_t>(triangles_.size());
  c.trianglesCount = static_cast<uint32_t>(triangleCount);
  if (pointCount) points_.insert(points_.end(), points, points + pointCount);
  if (triangleCount) triangles_.insert(triangles_.end(), triangles, triangles + triangleCount);
  uint64_t h = 0xCBF29CE484222325ull;
  h = Mix(h, &c.kind, sizeof c.kind);
  h = Mix(h, &c.clipped, sizeof c.clipped);
  if (c.clipped) h = Mix(h, &c.clip, sizeof c.clip);
  h = Mix(h, c.f, sizeof c.f);
  h = Mix(h, &c.uv, sizeof c.uv);
  const float rgba[4] = {c.color.r, c.color.g, c.color.b, c.color.a};
  h = Mix(h, rgba, sizeof rgba);
  h = Mix(h, &c.texture, sizeof c.texture);
  if (pointCount) h = Mix(h, points, pointCount * sizeof(glm::vec2));
  if (triangleCount) h = Mix(h, triangles, triangleCount * sizeof(int));
  c.hash = h;
  commands_.push_back(c);
}

bool DrawList::Same(size_t i, const DrawList& other, size_t j) const {
  const DrawCommand& a = commands_[i];
  const DrawCommand& b = other.commands_[j];
  if (a.hash != b.hash || a.provisional || b.provisional || a.kind != b.kind || a.clipped != b.clipped ||
      a.texture != b.texture || a.pointsCount != b.pointsCount || a.trianglesCount != b.trianglesCount)
    return false;
  if (a.clipped && a.clip != b.clip) return false;
  if (std::memcmp(a.f, b.f, sizeof a.f) != 0 || a.uv != b.uv || !(a.color == b.color)) return false;
  if (a.pointsCount && std::memcmp(points(a), other.points(b), a.pointsCount * sizeof(glm::vec2)) != 0) return false;
  return !a.trianglesCount || std::memcmp(triangles(a), other.triangles(b), a.trianglesCount * sizeof(int)) == 0;
}

bool DrawList::Changes(const DrawList& before, const DrawList& after, std::vector<PixelClip>& out, int maxEdits) {
  out.clear();
  // The same calls at the start and at the end need no search.
  const size_t n0 = before.size(), m0 = after.size();
  size_t head = 0;
  while (head < n0 && head < m0 && before.Same(head, after, head)) ++head;
  size_t tail = 0;
  while (tail < n0 - head && tail < m0 - head && before.Same(n0 - 1 - tail, after, m0 - 1 - tail)) ++tail;
  const int n = static_cast<int>(n0 - head - tail), m = static_cast<int>(m0 - head - tail);
  auto same = [&](int x, int y) { return before.Same(head + x, after, head + y); };
  auto add = [&](const PixelClip& r) {
    if (!r.empty()) out.push_back(r);
  };
  if (n == 0 || m == 0) {
    for (int x = 0; x < n; ++x) add(before[head + x].bounds);
    for (int y = 0; y < m; ++y) add(after[head + y].bounds);
    Merge(out);
    return true;
  }
  // A busy frame (play: every body moved) differs nearly call for call: seen at once, before a
  // search that would end the same way.
  if (std::min(n, m) > 2 * maxEdits) {
    int differing = 0;
    for (int i = 0; i < std::min(n, m) && differing <= maxEdits; ++i) differing += !same(i, i);
    if (differing > maxEdits) return false;
  }
  // The fewest calls taken out of `before` and put into `after` that turn one into the other
  // (Myers' difference search); every call left is matched with the same call, in order.
  const int most = std::min(maxEdits, n + m);
  const int offset = most + 1;
  std::vector<int> v(static_cast<size_t>(2 * most + 3), 0);
  std::vector<std::vector<int>> trace;
  int found = -1;
  for (int d = 0; d <= most && found < 0; ++d) {
    // What the next step reads of the last: diagonals -d-1 to d+1.
    trace.emplace_back(v.begin() + (offset - d - 1), v.begin() + (offset + d + 2));
    for (int k = -d; k <= d; k += 2) {
      int x =
          (k == -d || (k != d && v[offset + k - 1] < v[offset + k + 1])) ? v[offset + k + 1] : v[offset + k - 1] + 1;
      int y = x - k;
      while (x < n && y < m && same(x, y)) ++x, ++y;
      v[offset + k] = x;
      if (x >= n && y >= m) {
        found = d;
        break;
      }
    }
  }
  if (found < 0) return false;
  int x = n, y = m;
  for (int d = found; d >= 0; --d) {
    const std::vector<int>& w = trace[static_cast<size_t>(d)];
    const int at = d + 1;  // where diagonal 0 is in the slice kept for step d
    const int k = x - y;
    const int prevK = (k == -d || (k != d && w[at + k - 1] < w[at + k + 1])) ? k + 1 : k - 1;
    const int prevX = w[at + prevK], prevY = prevX - prevK;
    while (x > prevX && y > prevY) --x, --y;
    if (d > 0) {
      if (x == prevX)
        add(after[head + prevY].bounds);
      else
        add(before[head + prevX].bounds);
    }
    x = prevX;
    y = prevY;
  }
  Merge(out);
  return true;
}

void DrawList::Merge(std::vector<PixelClip>& rects) {
  // Each rectangle joins the first merged one near it; a merged one that grew may now be near
  // another, so the passes go on until none joins.
  std::vector<PixelClip> merged;
  for (bool again = true; again;) {
    again = false;
    merged.clear();
    for (const PixelClip& r : rects) {
      auto near = std::find_if(merged.begin(), merged.end(), [&](const PixelClip& m) { return Near(m, r); });
      if (near == merged.end()) {
        merged.push_back(r);
      } else {
        *near = Union(*near, r);
        again = true;
      }
    }
    rects.swap(merged);
  }
  // Many apart: the two whose union adds the least area become one, until few are left.
  constexpr size_t kMost = 8;
  auto area = [](const PixelClip& r) { return static_cast<int64_t>(r.x1 - r.x0) * (r.y1 - r.y0); };
  while (rects.size() > kMost) {
    size_t bi = 0, bj = 1;
    int64_t best = -1;
    for (size_t i = 0; i < rects.size(); ++i)
      for (size_t j = i + 1; j < rects.size(); ++j) {
        const int64_t added = area(Union(rects[i], rects[j])) - area(rects[i]) - area(rects[j]);
        if (best < 0 || added < best) best = added, bi = i, bj = j;
      }
    rects[bi] = Union(rects[bi], rects[bj]);
    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bj));
  }
}

}  // namespace engine
