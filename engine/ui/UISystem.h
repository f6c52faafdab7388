#pragma once
#include <glm/glm.hpp>
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/core/System.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;
class CanvasGroup;
class Graphic;
class Mask;
class RectTransform;

/// Lays out and draws every canvas each frame (in its Render hook, after the world) and turns
/// pointer presses, moves and releases into the events of the UI elements under them.
///
/// Draw order: world-space canvases first (farther ones first), then screen canvases by
/// `sortingOrder`; inside a canvas, hierarchy order (parents, then children in sibling order).
/// Hit-testing walks the same order backwards: the topmost raycast-target graphic whose
/// opacity groups let pointers through, inside every mask above it, is hit.
///
/// Pointer events do not depend on the time scale, so the UI works while the game is paused.
class UISystem : public System {
 public:
  UISystem();
  ~UISystem() override;
  UISystem(const UISystem&) = delete;
  UISystem& operator=(const UISystem&) = delete;

  /// The UI system of the current engine, or nullptr.
  static UISystem* Current();

  void BeginFrame() override;
  void Render() override;
  void EndFrame() override;
  void OnObjectDestroyed(GameObject& object) override;

  // Pointer input, in screen space (y up). Fingers are ids 0 and up, the mouse -1.
  void PointerDown(int pointerId, glm::vec2 screen);
  void PointerMove(int pointerId, glm::vec2 screen);
  void PointerUp(int pointerId, glm::vec2 screen);
  /// The pointer went away without a release (the touch was cancelled): no click.
  void PointerCancel(int pointerId);

  /// Whether the pointer is known and currently over a UI element that takes pointers.
  bool IsPointerOverUI(int pointerId);
  bool IsPointOverUI(glm::vec2 screen);
  /// The object of the topmost graphic hit at a screen point, or nullptr.
  GameObject* Raycast(glm::vec2 screen);
  /// Every graphic hit at a screen point, topmost first.
  std::vector<Graphic*> RaycastAll(glm::vec2 screen);

  /// Distance in screen pixels a pointer moves before a drag starts.
  float dragThreshold() const { return dragThreshold_; }
  void SetDragThreshold(float px) { dragThreshold_ = px; }

  /// Lays out every canvas now (drawing and every hit test do it first anyway); alone, as a
  /// frame nobody sees runs it, it builds no draw list.
  void Layout();
  /// The graphics that would draw, in draw order.
  std::vector<Graphic*> DrawOrder();
  /// Walks over a canvas's tree made so far: a walk is kept until the tree changes shape.
  size_t walksMade() const { return walksMade_; }

 private:
  struct Item {
    Graphic* graphic;
    Canvas* canvas;
    float alpha;
    int clip;  // index into clips_, -1 for none
    bool blocksRaycasts;
    bool draw;
  };
  // The UI components of one object, in component order, as of a components version.
  struct Element {
    uint64_t version = 0;
    std::vector<CanvasGroup*> groups;
    RectTransform* rect = nullptr;
    Mask* mask = nullptr;
    std::vector<Graphic*> graphics;
  };
  const Element& ElementOf(GameObject& object);
  struct VisitState {
    float alpha = 1.0f;
    bool blocks = true;
    int clip = -1;
  };
  // One object of a canvas's tree in walking order, with the node its state comes from, and
  // how the last pass left its rectangle.
  struct Node {
    const Element* element;
    int parent;  // index into the walk, -1 for the canvas itself
    bool laidOut = false;
    bool resized = false;  // its rectangle changed in the pass under way
    uint64_t layoutVersion = 0;
    Rect rect;  // its children's parent rectangle
  };
  // The active objects under a root canvas, kept until the canvas's tree changes shape. Tree
  // versions never repeat, so a walk of a canvas since gone never matches one made later at the
  // same address (and its nodes, which may point at freed elements, are never read).
  struct Walk {
    const Canvas* canvas = nullptr;
    uint64_t treeVersion = 0;
    size_t usedIn = 0;  // the last pass that asked for it
    std::vector<Node> nodes;
    // The canvas's own rectangle sits in a parent one outside the walk, which changes unseen.
    bool outerParent = false;
  };
  void Build();
  // The enabled root canvases, in the order they were enabled, into roots_.
  void CollectRoots();
  bool RootsUnchanged() const;
  Walk& WalkOf(Canvas& canvas);
  void Record(Transform& t, int parent, std::vector<Node>& nodes);
  void LayOutNode(Walk& walk, size_t i);
  // Lays out the elements of a walk, parents first, that anything they read changed for.
  void LayOutWalk(Walk& walk);
  void Emit(Walk& walk, Canvas* canvas);
  void PollInput();

  std::vector<Item> items_;
  std::vector<Rect> clips_;
  std::unordered_map<const GameObject*, Element> elements_;
  // Kept in the order the canvases are usually asked for, so the next one is found at once.
  std::vector<Walk> walks_;
  size_t walkHint_ = 0;
  size_t passes_ = 0;
  size_t walksMade_ = 0;
  std::vector<VisitState> states_;
  std::vector<Canvas*> canvases_, roots_, worldOrder_, screenOrder_;
  // What the canvases and roots were collected from: while the canvases are the same, each in
  // the same tree shape, so is the list of roots.
  bool rootsKept_ = false;
  uint64_t rootsRegistry_ = 0;
  const Engine* rootsEngine_ = nullptr;
  std::vector<uint64_t> canvasTrees_;
  // What the draw order of the root canvases was sorted by, in their enabled order; while it is
  // the same, so is the order.
  struct SortKey {
    Canvas* canvas;
    bool world;
    float depth;
    int order;
    bool operator==(const SortKey&) const = default;
  };
  std::vector<SortKey> sortKeys_, lastSortKeys_;
  void SortRoots();
  std::map<int, PointerEventData> pointers_;
  float dragThreshold_ = 10.0f;
};

}  // namespace engine
