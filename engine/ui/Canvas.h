#pragma once
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/ComponentLookup.h"

namespace engine {

class RectTransform;

enum class RenderMode {
  /// Drawn over the world, laid out in reference pixels scaled to the screen.
  ScreenSpaceOverlay,
  /// A flat rectangle in the world (a label that follows a moving body), seen through the main camera.
  WorldSpace,
};

/// The root of a tree of UI elements. A screen-space canvas covers the screen: its rectangle is
/// the screen divided by the scale factor, which maps the reference resolution (1080x1920
/// portrait) onto the screen, blending width and height matching by `matchWidthOrHeight`.
/// A world-space canvas is placed like any world object and drawn through the main camera.
/// Canvases draw in order of `sortingOrder` (world-space ones first, beneath screen ones);
/// inside a canvas, elements draw in hierarchy order, parents before children.
class Canvas : public Component {
 public:
  ENGINE_CLONEABLE(Canvas)
  explicit Canvas(RenderMode mode = RenderMode::ScreenSpaceOverlay) : renderMode_(mode) {}

  RenderMode renderMode() const { return renderMode_; }
  void SetRenderMode(RenderMode mode);
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  glm::vec2 referenceResolution() const { return referenceResolution_; }
  void SetReferenceResolution(glm::vec2 r);
  /// 0 matches the screen width to the reference width, 1 the height, between blends them.
  float matchWidthOrHeight() const { return match_; }
  void SetMatchWidthOrHeight(float m);
  /// Screen pixels per canvas unit of a screen-space canvas (1 for a world-space one).
  float scaleFactor() const;

  /// Whether pointers hit-test its graphics. Screen canvases do by default; world-space
  /// ones do not, so labels floating on world objects never swallow the player's touches.
  bool receivesPointerEvents() const;
  void SetReceivesPointerEvents(bool receives) { receivesPointer_ = receives; }

  /// True when no canvas sits above this one (nested canvases draw as part of their root).
  bool isRootCanvas() const;
  RectTransform* rectTransform() const;

  /// A world point of this canvas's tree as a screen point (y up).
  glm::vec2 WorldToScreenPoint(const glm::vec3& world) const;

  /// Size of the screen that canvases cover (the logical 1080x1920 surface).
  static glm::vec2 ScreenSize();
  /// How world-space canvases reach the screen: world point to screen point (y up, z depth).
  /// Unset, the main camera is used; without one, world units are taken as screen pixels.
  static void SetWorldProjection(std::function<glm::vec3(const glm::vec3&)> projection);
  static glm::vec3 ProjectWorld(const glm::vec3& world);

  /// Living, enabled canvases of the current engine, in the order they were enabled.
  static std::vector<Canvas*> All();
  /// The same into `out` (emptied first), for a caller that asks every frame.
  static void CollectAll(std::vector<Canvas*>& out);
  /// Changes whenever a canvas is enabled or disabled (a canvas is always disabled before it
  /// goes), so the list CollectAll makes stays the same while this does and no canvas in it
  /// moves to another tree or place in one.
  static uint64_t registryVersion();

  /// Sizes and places the root of a screen canvas over the screen (run each frame by the UI
  /// system; a world-space root is left where the scene put it).
  void UpdateRoot();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  int sortingOrder_ = 0;
  glm::vec2 referenceResolution_{1080.0f, 1920.0f};
  float match_ = 0.0f;
  std::optional<bool> receivesPointer_;
  // The pose the object had before a screen canvas took it over, given back on a switch to
  // world space.
  bool poseDriven_ = false;
  glm::vec3 savedPosition_{0.0f};
  glm::quat savedRotation_{1, 0, 0, 0};
  glm::vec3 savedScale_{1.0f};
  // The scale factor for the screen size, reference resolution and match it was worked out for.
  mutable glm::vec2 scaleScreen_{-1.0f};
  mutable glm::vec2 scaleReference_{-1.0f};
  mutable float scaleMatch_ = -1.0f;
  mutable float scale_ = 1.0f;
  // The root's pose as the last UpdateRoot left it having moved nothing: while its transforms
  // and the scale are the same, the same checks would find nothing to move again.
  bool poseSettled_ = false;
  uint64_t settledTree_ = 0;
  unsigned settledPose_ = 0;
  float settledScale_ = 0.0f;
  glm::vec2 settledScreen_{0.0f};
  // The root rectangle and its layout version, the reference and match, as the last UpdateRoot
  // left them, when that left nothing the next one could change (no parent rectangle outside
  // the canvas to follow): while these and the pose are the same, it has nothing to do.
  bool rectSettled_ = false;
  const RectTransform* settledRect_ = nullptr;
  uint64_t settledRectVersion_ = 0;
  glm::vec2 settledReference_{0.0f};
  float settledMatch_ = 0.0f;
  bool RootSettled() const;
  // Looked up every frame; found again only when components change.
  mutable std::vector<ComponentLookup<Canvas>> parentCanvases_;
  ComponentLookup<RectTransform> rect_;
};

}  // namespace engine
