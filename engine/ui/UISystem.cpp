#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/text/TextRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDrawContext.h"

namespace engine {
namespace {

Rect Intersect(const Rect& a, const Rect& b) {
  const glm::vec2 mn = glm::max(a.min(), b.min());
  const glm::vec2 mx = glm::max(mn, glm::min(a.max(), b.max()));
  return Rect::MinMax(mn, mx);
}

// First object from `from` up through its parents with an enabled handler of type H.
template <typename H>
GameObject* HandlerObject(GameObject* from) {
  for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent()) {
    GameObject* g = t->gameObject();
    if (!g->activeInHierarchy()) continue;
    for (auto& c : g->components())
      if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) return g;
  }
  return nullptr;
}

// Calls `fn` on every enabled handler of type H on the object. Handlers may change the scene,
// so the list is taken first and each is checked for life before its call.
template <typename H, typename F>
bool Execute(GameObject* target, F fn) {
  if (!target) return false;
  std::vector<Ref<Component>> handlers;
  for (auto& c : target->components())
    if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) handlers.emplace_back(c.get());
  for (auto& r : handlers)
    if (Component* c = r.Get(); c && c->isActiveAndEnabled()) fn(*dynamic_cast<H*>(c));
  return !handlers.empty();
}

}  // namespace

UISystem::UISystem() {
  // The input layer asks the UI system of whichever engine is current.
  Input::SetPointerOverUiQuery([](int pointerId) {
    UISystem* ui = UISystem::Current();
    return ui && ui->IsPointerOverUI(pointerId);
  });
}

UISystem::~UISystem() = default;

UISystem* UISystem::Current() {
  Engine* e = Engine::CurrentOrNull();
  return e ? e->GetSystem<UISystem>() : nullptr;
}

void UISystem::BeginFrame() { PollInput(); }

void UISystem::PollInput() {
  // The input system (added before this one) has just applied this frame's events.
  for (const Touch& t : Input::touches()) {
    switch (t.phase) {
      case TouchPhase::Began:
        PointerDown(t.fingerId, t.position);
        break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary:
        if (auto it = pointers_.find(t.fingerId); it == pointers_.end() || it->second.position != t.position)
          PointerMove(t.fingerId, t.position);
        break;
      case TouchPhase::Ended:
        PointerUp(t.fingerId, t.position);
        break;
      case TouchPhase::Canceled:
        PointerCancel(t.fingerId);
        break;
    }
  }
}

const UISystem::Element& UISystem::ElementOf(GameObject& object) {
  Element& e = elements_[&object];
  if (e.version == object.componentsVersion()) return e;
  e.version = object.componentsVersion();
  e.groups.clear();
  e.graphics.clear();
  e.rect = nullptr;
  e.mask = nullptr;
  for (auto& c : object.components()) {
    if (c->destroyRequested()) continue;
    Component* raw = c.get();
    if (auto* g = dynamic_cast<CanvasGroup*>(raw)) e.groups.push_back(g);
    if (auto* r = dynamic_cast<RectTransform*>(raw); r && !e.rect) e.rect = r;
    if (auto* m = dynamic_cast<Mask*>(raw); m && !e.mask) e.mask = m;
    if (auto* g = dynamic_cast<Graphic*>(raw)) e.graphics.push_back(g);
  }
  return e;
}

void UISystem::OnObjectDestroyed(GameObject& object) {
  // A kept walk holding it belongs to a tree that has changed shape (or is gone with it).
  elements_.erase(&object);
}

void UISystem::Record(Transform& t, int parent, std::vector<Node>& nodes) {
  GameObject* go = t.gameObject();
  if (!go->activeSelf()) return;
  const int index = static_cast<int>(nodes.size());
  nodes.push_back({&ElementOf(*go), parent, false, false, 0, Rect()});
  for (Transform* child : t.children()) Record(*child, index, nodes);
}

UISystem::Walk& UISystem::WalkOf(Canvas& canvas) {
  size_t at = walkHint_ < walks_.size() && walks_[walkHint_].canvas == &canvas ? walkHint_ : walks_.size();
  for (size_t i = 0; at == walks_.size() && i < walks_.size(); ++i)
    if (walks_[i].canvas == &canvas) at = i;
  if (at == walks_.size()) {
    walks_.emplace_back();
    walks_.back().canvas = &canvas;
  }
  // Moved to where it was asked for, so the next pass asking in the same order finds each at once.
  if (walkHint_ < at) std::swap(walks_[walkHint_], walks_[at]), at = walkHint_;
  walkHint_ = at + 1;
  Walk& walk = walks_[at];
  walk.usedIn = passes_;
  const uint64_t version = canvas.transform().treeVersion();
  if (walk.treeVersion != version || walk.nodes.empty()) {
    walk.treeVersion = version;
    walk.nodes.clear();
    Record(canvas.transform(), -1, walk.nodes);
    const RectTransform* root = walk.nodes.empty() ? nullptr : walk.nodes.front().element->rect;
    walk.outerParent = root && root->parentRect();
    ++walksMade_;
  }
  return walk;
}

void UISystem::LayOutNode(Walk& walk, size_t i) {
  Node& node = walk.nodes[i];
  RectTransform* rt = node.element->rect;
  if (node.parent < 0) {
    rt->UpdateLayout();
    node.rect = rt->rect();
    return;
  }
  // The walk is parents first and lays out nothing that sizes a rectangle, so the parent's
  // rectangle as this pass left it is the one rect() would work out up the tree again.
  const Node& parent = walk.nodes[static_cast<size_t>(node.parent)];
  const Rect* parentRect = parent.element->rect ? &parent.rect : nullptr;
  rt->UpdateLayoutIn(parentRect);
  node.rect = rt->RectIn(parentRect ? parentRect->size() : glm::vec2(0.0f));
}

void UISystem::LayOutWalk(Walk& walk) {
  Node* const nodes = walk.nodes.data();
  const size_t count = walk.nodes.size();
  for (size_t i = 0; i < count; ++i) {
    Node& node = nodes[i];
    node.resized = false;
    const RectTransform* rt = node.element->rect;
    if (!rt) continue;
    // An element laid out before, where it was left, with nothing it reads changed since and
    // its parent's rectangle the same, would be left as it is.
    const bool parentResized = node.parent >= 0 ? nodes[node.parent].resized : walk.outerParent;
    if (node.laidOut && !parentResized && rt->layoutVersion() == node.layoutVersion && rt->placed()) continue;
    const Rect before = node.rect;
    LayOutNode(walk, i);
    node.resized = !node.laidOut || node.rect != before;
    node.laidOut = true;
    // Laying out later nodes never touches this one, so its version is final for this pass.
    node.layoutVersion = rt->layoutVersion();
  }
}

void UISystem::Emit(Walk& walk, Canvas* canvas) {
  // Laying out children never moves a parent, so the whole walk may be laid out first.
  LayOutWalk(walk);
  states_.resize(walk.nodes.size());
  for (size_t i = 0; i < walk.nodes.size(); ++i) {
    const Node& node = walk.nodes[i];
    VisitState state = node.parent >= 0 ? states_[static_cast<size_t>(node.parent)] : VisitState{};
    const Element& element = *node.element;
    const auto& groups = element.groups;
    for (CanvasGroup* g : groups)
      if (g->enabled() && g->ignoreParentGroups()) state.alpha = 1.0f, state.blocks = true;
    for (CanvasGroup* g : groups) {
      if (!g->enabled()) continue;
      state.alpha *= g->alpha();
      state.blocks = state.blocks && g->blocksRaycasts();
    }
    bool drawOwn = true;
    if (Mask* m = element.mask; m && m->enabled()) {
      const Rect r = m->ScreenRect();
      clips_.push_back(state.clip >= 0 ? Intersect(clips_[static_cast<size_t>(state.clip)], r) : r);
      state.clip = static_cast<int>(clips_.size()) - 1;
      drawOwn = m->showMaskGraphic();
    }
    for (Graphic* g : element.graphics) {
      if (!g->enabled() || g->destroyRequested()) continue;
      items_.push_back({g, canvas, state.alpha, state.clip, state.blocks, drawOwn});
    }
    states_[i] = state;
  }
}

void UISystem::CollectRoots() {
  // Walks of canvases not asked for in the last pass (hidden, or gone) are let go once they
  // outnumber the rest.
  if (walks_.size() > 2 * roots_.size() + 16) std::erase_if(walks_, [&](const Walk& w) { return w.usedIn != passes_; });
  ++passes_;
  walkHint_ = 0;
  if (RootsUnchanged()) return;
  Canvas::CollectAll(canvases_);
  roots_.clear();
  canvasTrees_.clear();
  for (Canvas* c : canvases_) {
    canvasTrees_.push_back(c->transform().treeVersion());
    if (c->isRootCanvas()) roots_.push_back(c);
  }
  rootsKept_ = true;
  rootsRegistry_ = Canvas::registryVersion();
  rootsEngine_ = Engine::CurrentOrNull();
}

bool UISystem::RootsUnchanged() const {
  // Enabling, disabling or freeing a canvas changes the registry; switching an object on or off
  // disables or enables its canvases; a canvas's tree changes with its parents, their canvases
  // and their activity: that is all that makes a canvas listed or a root.
  if (!rootsKept_ || rootsRegistry_ != Canvas::registryVersion() || rootsEngine_ != Engine::CurrentOrNull())
    return false;
  for (size_t i = 0; i < canvases_.size(); ++i)
    if (canvases_[i]->transform().treeVersion() != canvasTrees_[i]) return false;
  return true;
}

void UISystem::SortRoots() {
  sortKeys_.clear();
  for (Canvas* c : roots_) {
    const bool world = c->renderMode() == RenderMode::WorldSpace;
    sortKeys_.push_back({c, world, world ? c->transform().position().z : 0.0f, c->sortingOrder()});
  }
  // The same canvases in the same order with the same depths and orders sort the same.
  if (sortKeys_ == lastSortKeys_) return;
  std::swap(sortKeys_, lastSortKeys_);
  std::vector<SortKey> world, screen;
  for (const SortKey& k : lastSortKeys_) (k.world ? world : screen).push_back(k);
  std::stable_sort(world.begin(), world.end(), [](const SortKey& a, const SortKey& b) {
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.order < b.order;
  });
  std::stable_sort(screen.begin(), screen.end(), [](const SortKey& a, const SortKey& b) { return a.order < b.order; });
  worldOrder_.clear();
  screenOrder_.clear();
  for (const SortKey& k : world) worldOrder_.push_back(k.canvas);
  for (const SortKey& k : screen) screenOrder_.push_back(k.canvas);
}

void UISystem::Build() {
  items_.clear();
  clips_.clear();
  CollectRoots();
  SortRoots();
  for (auto* list : {&worldOrder_, &screenOrder_}) {
    for (Canvas* c : *list) {
      c->UpdateRoot();
      Emit(WalkOf(*c), c);
    }
  }
}

void UISystem::Layout() {
  CollectRoots();
  // Root canvases hold trees of their own, and laying out one reads nothing of another's, so
  // the draw order does not matter here.
  for (Canvas* c : roots_) {
    c->UpdateRoot();
    LayOutWalk(WalkOf(*c));
  }
}

std::vector<Graphic*> UISystem::DrawOrder() {
  Build();
  std::vector<Graphic*> out;
  for (const Item& i : items_)
    if (i.draw) out.push_back(i.graphic);
  return out;
}

void UISystem::Render() {
  Graphics* g = Graphics::Current();
  if (!g) return;
  // Layout runs every frame, drawn or not (game code reads it); the draw list only when drawn,
  // raycasts build their own.
  if (!g->drawsFrames()) {
    Layout();
    return;
  }
  Build();
  const float h = static_cast<float>(Screen::height());
  int clip = -1;
  const Canvas* canvas = nullptr;
  UIDrawContext ctx(*g, nullptr);
  for (const Item& item : items_) {
    if (!item.draw) continue;
    if (item.clip != clip) {
      if (clip >= 0) g->PopClip();
      clip = item.clip;
      if (clip >= 0) {
        const Rect& r = clips_[static_cast<size_t>(clip)];
        g->PushClip({r.xMin(), h - r.yMax()}, {r.xMax(), h - r.yMin()});
      }
    }
    if (item.canvas != canvas) {
      canvas = item.canvas;
      ctx = UIDrawContext(*g, canvas);
    }
    RectTransform* rt = item.graphic->rectTransform();
    if (!rt) continue;
    ctx.SetAlpha(item.alpha);
    ctx.SetElement(*rt);
    item.graphic->Draw(ctx);
  }
  if (clip >= 0) g->PopClip();
}

void UISystem::EndFrame() { TextRenderer::Instance().EndFrame(); }

std::vector<Graphic*> UISystem::RaycastAll(glm::vec2 screen) {
  Build();
  std::vector<Graphic*> hits;
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
    if (!it->blocksRaycasts || !it->graphic->raycastTarget() || !it->canvas->receivesPointerEvents()) continue;
    if (it->clip >= 0 && !clips_[static_cast<size_t>(it->clip)].Contains(screen)) continue;
    if (it->graphic->Raycast(screen)) hits.push_back(it->graphic);
  }
  return hits;
}

GameObject* UISystem::Raycast(glm::vec2 screen) {
  std::vector<Graphic*> hits = RaycastAll(screen);
  return hits.empty() ? nullptr : hits.front()->gameObject();
}

bool UISystem::IsPointOverUI(glm::vec2 screen) { return Raycast(screen) != nullptr; }

bool UISystem::IsPointerOverUI(int pointerId) {
  auto it = pointers_.find(pointerId);
  return it != pointers_.end() && IsPointOverUI(it->second.position);
}

void UISystem::PointerDown(int pointerId, glm::vec2 screen) {
  if (auto it = pointers_.find(pointerId); it != pointers_.end() && it->second.pressed) PointerCancel(pointerId);
  PointerEventData p;
  p.pointerId = pointerId;
  p.position = p.pressPosition = screen;
  p.pressed = true;
  p.eligibleForClick = true;
  GameObject* hit = Raycast(screen);
  p.hit.Reset(hit);
  GameObject* press = HandlerObject<IPointerDownHandler>(hit);
  if (press) Execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(p); });
  // Without a down handler, whatever would take the click takes the press.
  if (!press) press = HandlerObject<IPointerClickHandler>(p.hit.Get());
  p.pointerPress.Reset(press);
  if (GameObject* drag = HandlerObject<IDragHandler>(p.hit.Get())) {
    p.pointerDrag.Reset(drag);
    Execute<IInitializePotentialDragHandler>(
        drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(p); });
  }
  pointers_[pointerId] = p;
}

void UISystem::PointerMove(int pointerId, glm::vec2 screen) {
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end()) {
    PointerEventData fresh;
    fresh.pointerId = pointerId;
    fresh.position = screen;
    pointers_[pointerId] = fresh;  // a hovering mouse, or a finger we missed the press of
    return;
  }
  PointerEventData p = it->second;
  p.delta = screen - p.position;
  p.position = screen;
  if (p.pressed && p.pointerDrag) {
    if (!p.dragging && (!p.useDragThreshold || glm::length(screen - p.pressPosition) >= dragThreshold_)) {
      p.dragging = true;
      Execute<IBeginDragHandler>(p.pointerDrag.Get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(p); });
      // A drag taken by something else (a scroll view under a button) ends the press: no click.
      if (p.pointerPress && p.pointerPress != p.pointerDrag) {
        Execute<IPointerUpHandler>(p.pointerPress.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
        p.eligibleForClick = false;
        p.pointerPress.Reset();
      }
    }
    if (p.dragging) Execute<IDragHandler>(p.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(p); });
  }
  pointers_[pointerId] = p;
}

void UISystem::PointerUp(int pointerId, glm::vec2 screen) {
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end() || !it->second.pressed) {
    PointerMove(pointerId, screen);
    if (pointerId >= 0) pointers_.erase(pointerId);
    return;
  }
  PointerEventData p = it->second;
  p.delta = screen - p.position;
  p.position = screen;
  GameObject* hit = Raycast(screen);
  p.hit.Reset(hit);
  GameObject* press = p.pointerPress.Get();
  if (press) Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
  GameObject* clickTarget = HandlerObject<IPointerClickHandler>(p.hit.Get());
  if (p.eligibleForClick && p.pointerPress && p.pointerPress.Get() == clickTarget)
    Execute<IPointerClickHandler>(clickTarget, [&](IPointerClickHandler& h) { h.OnPointerClick(p); });
  if (p.dragging && p.pointerDrag)
    Execute<IEndDragHandler>(p.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(p); });
  p.pressed = p.dragging = p.eligibleForClick = false;
  p.pointerPress.Reset();
  p.pointerDrag.Reset();
  if (pointerId >= 0) {
    pointers_.erase(pointerId);  // a lifted finger is nowhere
  } else {
    pointers_[pointerId] = p;
  }
}

void UISystem::PointerCancel(int pointerId) {
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end()) return;
  PointerEventData p = it->second;
  if (p.pressed) {
    if (p.pointerPress)
      Execute<IPointerUpHandler>(p.pointerPress.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
    if (p.dragging && p.pointerDrag)
      Execute<IEndDragHandler>(p.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(p); });
  }
  pointers_.erase(pointerId);
}

}  // namespace engine
