#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/render/Graphics.h"

namespace engine {

/// Draws nothing; records each call of the current frame so tests can check what would show.
class HeadlessGraphics : public Graphics {
 public:
  enum class Kind { Circle, CircleOutline, Polygon, Rect, Line, Texture };
  struct Call {
    Kind kind;
    glm::vec2 a{0};  // centre, min, line start or quad's top-left
    glm::vec2 b{0};  // (radius, width), max, line end or quad's bottom-right
    Color color;
    TextureId texture = 0;
    size_t pointCount = 0;
    bool clipped = false;
  };

  void BeginFrame(const Color& clear) override;
  void EndFrame() override {}
  void FillCircle(glm::vec2 center, float radius, const Color& color) override;
  void StrokeCircle(glm::vec2 center, float radius, float width, const Color& color) override;
  void FillPolygon(const std::vector<glm::vec2>& points, const Color& color) override;
  void FillRect(glm::vec2 min, glm::vec2 max, const Color& color) override;
  void DrawLine(glm::vec2 a, glm::vec2 b, float width, const Color& color) override;
  void DrawTexture(TextureId texture, const glm::vec2 (&quad)[4], const Color& tint, glm::vec4 uv) override;
  void PushClip(glm::vec2 min, glm::vec2 max) override;
  void PopClip() override;
  bool keepsTexturePixels() const override { return false; }
  bool drawsFrames() const override { return drawing_; }
  /// Off: the passes skip drawing altogether, so nothing is recorded (for runs nobody watches).
  void SetDrawing(bool drawing) { drawing_ = drawing; }
  TextureId CreateTexture(int width, int height, const std::vector<uint8_t>& rgba) override;
  void DestroyTexture(TextureId texture) override;
  glm::ivec2 TextureSize(TextureId texture) const override;
  /// Makes a texture of that size; what it would hold is not drawn nor recorded.
  TextureId RenderToTexture(int width, int height, const std::function<void(Graphics&)>& draw) override;

  float pixelScale() const override { return pixelScale_; }
  /// Draws as a surface of another size would (calls stay in logical pixels).
  void SetPixelScale(float scale) { pixelScale_ = scale; }

  const std::vector<Call>& calls() const { return calls_; }
  const Color& clearColor() const { return clear_; }
  size_t textureCount() const { return textures_.size(); }
  /// RenderToTexture calls so far (not cleared by BeginFrame).
  size_t textureRenders() const { return textureRenders_; }

 private:
  void Record(Call c);
  std::vector<Call> calls_;
  std::vector<std::pair<glm::vec2, glm::vec2>> clips_;
  std::map<TextureId, glm::ivec2> textures_;
  TextureId next_ = 1;
  size_t textureRenders_ = 0;
  float pixelScale_ = 1.0f;
  bool drawing_ = true;
  Color clear_;
};

}  // namespace engine
