/*
 * Fits overlay root canvases to the screen and keeps a registry of enabled canvases. Awake and the
 * setters call UpdateRoot, which centres the transform, scales it by scaleFactor and sizes the
 * rectangle to match. It records the versions and inputs it worked from, so that RootSettled can
 * end later calls early. OnEnable and OnDisable maintain the registry, which CollectAll filters by
 * the current engine. The world projection is one function shared by all canvases.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

std::vector<Ref<Canvas>>& Registry() {
  static std::vector<Ref<Canvas>> canvases;
  return canvases;
}

// Raised on each enable and disable; the removal of dead entries in CollectAll does not count.
uint64_t registryChanges = 0;

std::function<glm::vec3(const glm::vec3&)>& Projection() {
  static std::function<glm::vec3(const glm::vec3&)> projection;
  return projection;
}

}  // namespace

uint64_t Canvas::registryVersion() { return registryChanges; }

void Canvas::SetMatchWidthOrHeight(float m) {
  match_ = std::clamp(m, 0.0f, 1.0f);
  // Before it has a game object the value is only stored; Awake runs UpdateRoot later.
  if (gameObject()) UpdateRoot();
}

void Canvas::SetRenderMode(RenderMode mode) {
  renderMode_ = mode;
  if (!gameObject()) return;
  // Gives back the pose saved before UpdateRoot took the transform over. With the flag cleared, a
  // return to overlay mode saves the pose afresh.
  if (mode == RenderMode::WorldSpace && poseDriven_) {
    poseDriven_ = false;
    poseSettled_ = false;
    transform().SetLocalPosition(savedPosition_);
    transform().SetLocalRotation(savedRotation_);
    transform().SetLocalScale(savedScale_);
  }
  UpdateRoot();
}

void Canvas::SetReferenceResolution(glm::vec2 r) {
  referenceResolution_ = r;
  if (gameObject()) UpdateRoot();
}

glm::vec2 Canvas::ScreenSize() { return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}; }

float Canvas::scaleFactor() const {
  if (renderMode_ == RenderMode::WorldSpace) return 1.0f;
  const glm::vec2 screen = ScreenSize();
  if (referenceResolution_.x <= 0 || referenceResolution_.y <= 0) return 1.0f;
  if (screen == scaleScreen_ && referenceResolution_ == scaleReference_ && match_ == scaleMatch_) return scale_;
  // Blended as logarithms so that ratios balance: width ratio 4 and height ratio 1 with match 0.5
  // give 2^1 = 2, where a plain average would give 2.5.
  const float logW = std::log2(screen.x / referenceResolution_.x);
  const float logH = std::log2(screen.y / referenceResolution_.y);
  const float s = std::exp2(logW + (logH - logW) * match_);
  scaleScreen_ = screen;
  scaleReference_ = referenceResolution_;
  scaleMatch_ = match_;
  // A screen side of 0 has no finite logarithm; falling back to 1 keeps UpdateRoot from dividing
  // by zero or NaN.
  scale_ = std::isfinite(s) && s > 0 ? s : 1.0f;
  return scale_;
}

bool Canvas::receivesPointerEvents() const {
  return receivesPointer_.value_or(renderMode_ == RenderMode::ScreenSpaceOverlay);
}

bool Canvas::isRootCanvas() const {
  size_t i = 0;
  for (Transform* t = transform().parent(); t; t = t->parent(), ++i) {
    if (i == parentCanvases_.size()) parentCanvases_.emplace_back();
    // A disabled canvas above does not count, so one nested under it acts as a root.
    if (Canvas* c = parentCanvases_[i].Get(t->gameObject()); c && c->enabled()) return false;
  }
  return true;
}

RectTransform* Canvas::rectTransform() const {
  if (RectTransform* rt = rect_.Get(gameObject())) return rt;
  return RectTransform::Require(gameObject());
}

void Canvas::SetWorldProjection(std::function<glm::vec3(const glm::vec3&)> projection) {
  Projection() = std::move(projection);
}

glm::vec3 Canvas::ProjectWorld(const glm::vec3& world) {
  // A projection that has been set wins over the main camera; with neither, the point is returned
  // unchanged.
  if (Projection()) return Projection()(world);
  if (Camera* cam = Camera::main()) return cam->WorldToScreenPoint(world);
  return world;
}

glm::vec2 Canvas::WorldToScreenPoint(const glm::vec3& world) const {
  // UpdateRoot places an overlay tree so that its world coordinates already are pixels.
  if (renderMode_ == RenderMode::ScreenSpaceOverlay) return {world.x, world.y};
  return glm::vec2(ProjectWorld(world));
}

void Canvas::Awake() {
  RectTransform::Require(gameObject());
  UpdateRoot();
}

void Canvas::OnEnable() {
  auto& reg = Registry();
  // Removing its own entry first keeps a canvas listed once, and enabling it again moves it to the
  // end.
  std::erase_if(reg, [this](const Ref<Canvas>& r) { return !r || r.Get() == this; });
  reg.emplace_back(this);
  ++registryChanges;
}

void Canvas::OnDisable() {
  std::erase_if(Registry(), [this](const Ref<Canvas>& r) { return !r || r.Get() == this; });
  ++registryChanges;
}

std::vector<Canvas*> Canvas::All() {
  std::vector<Canvas*> out;
  CollectAll(out);
  return out;
}

void Canvas::CollectAll(std::vector<Canvas*>& out) {
  out.clear();
  Engine* engine = Engine::CurrentOrNull();
  auto& reg = Registry();
  // The loop below uses each canvas without a null check, so dead references must go first.
  std::erase_if(reg, [](const Ref<Canvas>& r) { return !r; });
  for (auto& r : reg) {
    Canvas* c = r.Get();
    if (c->gameObject()->engine() == engine && c->isActiveAndEnabled()) out.push_back(c);
  }
}

bool Canvas::RootSettled() const {
  // The tree first: while it is the same, so is the rectangle component looked at.
  const Transform& t = transform();
  return poseSettled_ && rectSettled_ && t.treeVersion() == settledTree_ && t.version() == settledPose_ &&
         ScreenSize() == settledScreen_ && referenceResolution_ == settledReference_ && match_ == settledMatch_ &&
         settledRect_->layoutVersion() == settledRectVersion_;
}

void Canvas::UpdateRoot() {
  if (renderMode_ != RenderMode::ScreenSpaceOverlay) return;
  // Nothing it reads changed since it last left everything as it would leave it again (and a
  // canvas no longer a root is left alone all the same).
  if (RootSettled() || !isRootCanvas()) return;
  RectTransform* rt = rectTransform();
  // Saved only on the first takeover; a later pass would store the driven pose over the original
  // one.
  if (!poseDriven_) {
    poseDriven_ = true;
    savedPosition_ = transform().localPosition();
    savedRotation_ = transform().localRotation();
    savedScale_ = transform().localScale();
  }
  const float s = scaleFactor();
  const glm::vec2 screen = ScreenSize();
  // Placed so that world coordinates of its tree are screen pixels; only changes are written,
  // so the tree's transforms stay clean from frame to frame.
  Transform& t = transform();
  // Both versions are read before the writes below, so a write that changes the pose shows up as a
  // difference and the next call checks again.
  const uint64_t tree = t.treeVersion();
  const unsigned pose = t.version();
  if (!poseSettled_ || tree != settledTree_ || pose != settledPose_ || s != settledScale_ || screen != settledScreen_) {
    Transform* parent = t.parent();
    const glm::vec3 center(screen.x * 0.5f, screen.y * 0.5f, 0.0f);
    // The tolerance keeps rounding in the world position from causing a write on every call.
    if (glm::any(glm::greaterThan(glm::abs(t.position() - center), glm::vec3(1e-4f)))) t.SetPosition(center);
    if (t.rotation() != glm::quat(1, 0, 0, 0)) t.SetRotation(glm::quat(1, 0, 0, 0));
    // Dividing by the parent's scale makes the world scale come out as s: s = 2 under a parent of
    // 4 gives a local 0.5. A parent scale of 0 leaves the value undivided.
    const glm::vec3 parentScale = parent ? parent->lossyScale() : glm::vec3(1.0f);
    auto safeDiv = [](float a, float b) { return b != 0 ? a / b : a; };
    const glm::vec3 scale(safeDiv(s, parentScale.x), safeDiv(s, parentScale.y), safeDiv(1.0f, parentScale.z));
    if (t.localScale() != scale) t.SetLocalScale(scale);
    // Settled only when nothing moved: a move could be one the checks make again next time.
    poseSettled_ = t.version() == pose;
    settledTree_ = tree;
    settledPose_ = pose;
    settledScale_ = s;
    settledScreen_ = screen;
  }
  if (rt->anchorMin() != glm::vec2(0) || rt->anchorMax() != glm::vec2(0)) rt->SetAnchors({0, 0}, {0, 0});
  if (rt->pivot() != glm::vec2(0.5f)) rt->SetPivot({0.5f, 0.5f});
  // A 1920 by 1080 screen at s = 1.5 gives 1280 by 720 units, which the scale brings back to full
  // screen.
  if (rt->sizeDelta() != screen / s) rt->SetSizeDelta(screen / s);
  rt->UpdateLayout();  // takes the position just set as its anchored position
  // Under a parent rectangle it never counts as settled, so each call makes the full pass.
  rectSettled_ = rt->parentRect() == nullptr;
  settledRect_ = rt;
  // Read after UpdateLayout, so that changes made by this pass do not look new next time.
  settledRectVersion_ = rt->layoutVersion();
  settledReference_ = referenceResolution_;
  settledMatch_ = match_;
}

}  // namespace engine
