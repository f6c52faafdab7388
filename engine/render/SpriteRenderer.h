#pragma once
#include <map>
#include <string>

#include "engine/render/Renderer.h"

namespace engine {

class Animator;

/// Draws a sprite centred on the object, tinted by `color` times the material's "_Color".
/// Every material slot is a layer drawn in slot order: slot 0 shows the material's main texture
/// when it has one, else `sprite`; later slots show their main texture (if any). So a material's
/// picture can be changed by setting its main texture.
/// Pose sprites replace `sprite` while the animator above this object reports that pose.
class SpriteRenderer : public Renderer {
 public:
  ENGINE_CLONEABLE(SpriteRenderer)
  SpriteRenderer() = default;
  explicit SpriteRenderer(SpriteRef s, const Color& c = Color::White()) : sprite(std::move(s)), color(c) {}

  SpriteRef sprite;
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;
  /// Drawn size in local units; zero means the sprite's own size.
  glm::vec2 size{0.0f};

  /// Looks the sprite up in the SpriteLibrary (a missing one logs and draws the fallback).
  void SetSprite(std::string_view name);
  void SetPoseSprite(const std::string& pose, SpriteRef poseSprite) { poses_[pose] = std::move(poseSprite); }
  /// The sprite layer 0 would show now (pose, material texture or `sprite`).
  SpriteRef CurrentSprite();

  void Draw(const RenderContext& context) override;

 private:
  std::map<std::string, SpriteRef> poses_;
};

}  // namespace engine
