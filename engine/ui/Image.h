#pragma once
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

namespace engine {

/// A picture (a named sprite of the sprite library, the renderers' sprites: an image, or a
/// drawing stretched over the element; tinted by the colour) or, without a sprite, a plain
/// rectangle of the colour. An unknown name shows the library's fallback and logs once. A filled image shows only
/// `fillAmount` of itself: a bar growing from one edge (horizontal, vertical) or a pie swept around the centre (radial
/// 360).
class Image : public Graphic {
 public:
  ENGINE_CLONEABLE(Image)
  enum class Type { Simple, Filled, Sliced };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  /// Fill origins: Horizontal uses OriginHorizontal, Vertical OriginVertical, Radial360 Origin360.
  enum class OriginHorizontal { Left = 0, Right = 1 };
  enum class OriginVertical { Bottom = 0, Top = 1 };
  enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

  const std::string& sprite() const { return sprite_; }
  void SetSprite(std::string name) { sprite_ = std::move(name); }
  /// Shown instead of `sprite` while set (a button's state sprites).
  const std::string& overrideSprite() const { return overrideSprite_; }
  void SetOverrideSprite(std::string name) { overrideSprite_ = std::move(name); }
  /// The sprite that is drawn: the override, else the sprite.
  const std::string& activeSprite() const { return overrideSprite_.empty() ? sprite_ : overrideSprite_; }

  Type type() const { return type_; }
  void SetType(Type t) { type_ = t; }
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod m) { fillMethod_ = m; }
  int fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int origin) { fillOrigin_ = origin; }
  bool fillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool v) { fillClockwise_ = v; }
  float fillAmount() const { return fillAmount_; }
  /// Kept to [0, 1].
  void SetFillAmount(float amount);

  /// Canvas units per border pixel of a sliced image (2 draws the corners twice as large).
  float sliceScale() const { return sliceScale_; }
  void SetSliceScale(float s) { sliceScale_ = s > 0 ? s : 1.0f; }
  /// Whether the middle of a sliced image is drawn (false leaves a frame).
  bool fillCenter() const { return fillCenter_; }
  void SetFillCenter(bool v) { fillCenter_ = v; }

  /// A copy of the image in `color` drawn first, offset (canvas units, y up): a drop shadow.
  /// A clear colour draws none.
  void SetDropShadow(const Color& color, glm::vec2 offset) {
    shadowColor_ = color;
    shadowOffset_ = offset;
  }
  const Color& dropShadowColor() const { return shadowColor_; }

  /// The nine parts of a sliced image: each the rectangle it covers in the element's space and the
  /// part of the picture's [0, 1]^2 (y up) drawn there. Borders that would overlap in a small
  /// element shrink in proportion. Empty parts are left out.
  struct Slice {
    Rect local;
    Rect source;
  };
  static std::vector<Slice> Slices(const Rect& r, glm::vec2 pixelSize, glm::vec4 border, float scale,
                                   bool center = true);
  /// The same into `out` (cleared first).
  static void Slices(const Rect& r, glm::vec2 pixelSize, glm::vec4 border, float scale, bool center,
                     std::vector<Slice>& out);

  /// Sizes the element to its sprite (an image's pixels, a drawing's size at 100 pixels per
  /// unit); the anchors collapse to their lower-left point. Nothing without a known sprite.
  void SetNativeSize();
  /// Canvas units per world unit of a drawn sprite's size.
  static constexpr float kPixelsPerUnit = 100.0f;

  void Draw(UIDrawContext& ctx) override;

  /// The part of the image a fill shows, as a polygon in [0, 1]^2 of its rectangle (y up);
  /// empty when nothing shows.
  std::vector<glm::vec2> FillShape() const;
  /// The pie of a radial fill in [0, 1]^2: the centre, then the outline in sweep order.
  static std::vector<glm::vec2> RadialShape(float amount, Origin360 origin, bool clockwise);

 private:
  void DrawAt(UIDrawContext& ctx, const Rect& r, const Color& c, const Sprite* sprite);
  void DrawPart(UIDrawContext& ctx, const Sprite* sprite, const Rect& r, const Rect& part, const Color& c);

  std::string sprite_;
  std::string overrideSprite_;
  Type type_ = Type::Simple;
  FillMethod fillMethod_ = FillMethod::Radial360;
  int fillOrigin_ = 0;
  bool fillClockwise_ = true;
  float fillAmount_ = 1.0f;
  float sliceScale_ = 1.0f;
  bool fillCenter_ = true;
  Color shadowColor_ = Color(0, 0, 0, 0);
  glm::vec2 shadowOffset_{0.0f};
};

}  // namespace engine
