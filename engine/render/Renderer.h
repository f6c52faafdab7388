#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Shape2D.h"
#include "engine/render/Sprite.h"

namespace engine {

class Camera;
class Graphics;
class Transform;

/// How an object's local plane lands on the drawing surface: graphics = origin + x*ax + y*ay.
/// Orthographic projection keeps this affine whatever the object's 3D rotation, so a y-rotation
/// of 180 degrees simply mirrors.
struct Frame2D {
  glm::vec2 origin{0.0f};
  glm::vec2 ax{1.0f, 0.0f};
  glm::vec2 ay{0.0f, 1.0f};
  glm::vec2 Apply(glm::vec2 local) const { return origin + ax * local.x + ay * local.y; }
  /// True (with the scale) when the map keeps circles round.
  bool Uniform(float& scale) const;
};

class ShapeGeometry;

/// Draws one shape of an object's local plane through `frame` (nothing when fully transparent).
/// With `geometry`, the outline and its triangles are kept there between calls.
void DrawShape2D(Graphics& graphics, const Frame2D& frame, const Shape2D& shape, const Color& color,
                 ShapeGeometry* geometry = nullptr);

/// What a renderer needs to draw: the surface and the camera's world-to-graphics mapping.
class RenderContext {
 public:
  RenderContext(Graphics& graphics, const Camera& camera);
  Graphics& graphics() const { return graphics_; }
  const Camera& camera() const { return camera_; }
  /// World point to logical graphics pixels (y down).
  glm::vec2 ToGraphics(const glm::vec3& world) const;
  float pixelsPerUnit() const { return ppu_; }
  Frame2D FrameOf(const Transform& transform) const;

  void DrawShape(const Frame2D& frame, const Shape2D& shape, const Color& color,
                 ShapeGeometry* geometry = nullptr) const;
  /// A sprite centred on the frame's origin, `size` in local units; flips mirror it in place.
  void DrawSprite(const Frame2D& frame, const Sprite& sprite, glm::vec2 size, const Color& tint, bool flipX = false,
                  bool flipY = false) const;

 private:
  /// A world direction in graphics pixels (no translation).
  glm::vec2 Direction(const glm::vec3& world) const;

  Graphics& graphics_;
  const Camera& camera_;
  glm::vec3 camPos_, right_, up_;
  float ppu_;
  glm::vec2 halfScreen_;
  float screenHeight_;
};

/// Base of everything the world render pass draws. Each renderer has an enabled flag (the
/// component's) and material slots. Draw order: larger world z first; equal z by sortingOrder
/// (lower first), then by creation order.
///
/// Materials: `sharedMaterials()` are the slots as assigned (possibly shared with copies made
/// from the same template); `material()` / `materials()` give this renderer its own copies the
/// first time they are asked for, so changing them affects this renderer alone.
/// Subclasses that override OnEnable/OnDisable must call the Renderer versions.
class Renderer : public Component {
 public:
  Renderer();
  Renderer(const Renderer& other);
  ~Renderer() override;

  std::shared_ptr<Material> material();
  const std::vector<std::shared_ptr<Material>>& materials();
  std::shared_ptr<Material> sharedMaterial() const;
  const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
  /// Assigns slot 0 (shared: a later material() call copies it).
  void SetSharedMaterial(std::shared_ptr<Material> material);
  void SetMaterial(std::shared_ptr<Material> material) { SetSharedMaterial(std::move(material)); }
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
  int materialCount() const { return static_cast<int>(materials_.size()); }
  /// "_Color" of a slot (white when the slot or the property is missing).
  Color MaterialColor(int slot) const;

  int sortingOrder = 0;
  uint64_t creationOrder() const { return serial_; }

  virtual void Draw(const RenderContext& context) = 0;

  void OnEnable() override;
  void OnDisable() override;

  /// An enabled renderer with the keys it is drawn by.
  struct DrawEntry {
    float z;
    int order;
    uint64_t serial;
    Renderer* renderer;
  };
  /// Every renderer that is currently enabled on an active object, in draw order. The list is
  /// kept sorted: a renderer joins it at its place, and the keys are refreshed from the
  /// transforms and sortingOrder here, re-sorting only when one of them changed.
  static const std::vector<DrawEntry>& InDrawOrder();

 private:
  DrawEntry Key();
  void Unregister();
  std::vector<std::shared_ptr<Material>> materials_;
  std::vector<bool> owned_;
  uint64_t serial_;
  bool registered_ = false;
  // This renderer's entry as the list holds it (the list is sorted by these), to find it there
  // by halving instead of a walk over every renderer.
  DrawEntry listed_{};
};

}  // namespace engine
