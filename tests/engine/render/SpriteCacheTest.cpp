#include <gtest/gtest.h>

#include <memory>

#include "engine/render/SpriteRenderer.h"
#include "support/RenderTestWorld.h"

namespace {

using engine::Color;
using Kind = engine::HeadlessGraphics::Kind;

class SpriteCacheTest : public rendertest::RenderWorld {
 protected:
  void SetUp() override {
    RenderWorld::SetUp();
    auto s = std::make_shared<engine::Sprite>();
    s->size = {2.0f, 1.0f};
    for (int i = 0; i < 40; ++i)
      s->parts.push_back({engine::Shape2D::Circle(0.05f, {-0.9f + 0.045f * i, 0}), Color(0, 1, 0)});
    s->cacheAsTexture = true;
    sprite = s;
    object = engine.CreateObject("Pattern");
    renderer = object->AddComponent<engine::SpriteRenderer>(sprite, Color(1, 0.5f, 1, 1));
    renderer->material()->SetColor(Color(0.5f, 1, 1, 0.5f));
  }
  std::shared_ptr<engine::Sprite> sprite;
  engine::GameObject* object = nullptr;
  engine::SpriteRenderer* renderer = nullptr;
};

TEST_F(SpriteCacheTest, ASmallerSurfaceGetsASmallerTextureInTheSamePlace) {
  graphics.SetPixelScale(0.5f);  // a window half the logical size
  const auto small = Frame().at(0);
  EXPECT_EQ(graphics.TextureSize(small.texture), glm::ivec2(192, 96));
  EXPECT_NEAR(small.a.x, 540 - 192, 0.01f);
  EXPECT_NEAR(small.b.y, 960 + 96, 0.01f);
  graphics.SetPixelScale(1.0f);  // a frame kept at the logical size for a screenshot
  EXPECT_EQ(graphics.TextureSize(Frame().at(0).texture), glm::ivec2(384, 192));
}

TEST_F(SpriteCacheTest, ManyPartsDrawAsOneTintedQuadFromATextureMadeOnce) {
  const auto& calls = Frame();
  ASSERT_EQ(calls.size(), 1u);
  const auto& quad = calls[0];
  EXPECT_EQ(quad.kind, Kind::Texture);
  EXPECT_EQ(quad.color, Color(0.5f, 0.5f, 1, 0.5f));  // renderer colour times material colour
  // 192 pixels per unit: one texel per drawn pixel, centred on the object.
  EXPECT_EQ(graphics.TextureSize(quad.texture), glm::ivec2(384, 192));
  EXPECT_NEAR(quad.a.x, 540 - 192, 0.01f);
  EXPECT_NEAR(quad.a.y, 960 - 96, 0.01f);
  EXPECT_NEAR(quad.b.x, 540 + 192, 0.01f);
  EXPECT_NEAR(quad.b.y, 960 + 96, 0.01f);
  const engine::TextureId first = quad.texture;

  Frame();
  object->transform().SetPosition({1, 0, 0});
  Frame();
  EXPECT_EQ(graphics.textureRenders(), 1u);
  EXPECT_EQ(graphics.calls().at(0).texture, first);

  // A new drawn size, edited parts or a bumped revision remake it; the old texture is freed.
  object->transform().SetLocalScale({2, 2, 1});
  EXPECT_EQ(graphics.TextureSize(Frame().at(0).texture), glm::ivec2(768, 384));
  sprite->parts.pop_back();
  Frame();
  ++sprite->revision;
  Frame();
  EXPECT_EQ(graphics.textureRenders(), 4u);
  EXPECT_EQ(graphics.textureCount(), 1u);

  // Another backend gets its own texture.
  engine::HeadlessGraphics other;
  engine::Graphics::SetCurrent(&other);
  other.BeginFrame(Color::Black());
  engine.Tick(1.0f / 60.0f);
  engine::Graphics::SetCurrent(&graphics);
  ASSERT_EQ(other.calls().size(), 1u);
  EXPECT_EQ(other.textureRenders(), 1u);
  EXPECT_EQ(other.TextureSize(other.calls()[0].texture), glm::ivec2(768, 384));
}

/// A backend that cannot draw into textures.
class NoTargetGraphics : public engine::HeadlessGraphics {
 public:
  engine::TextureId RenderToTexture(int, int, const std::function<void(engine::Graphics&)>&) override { return 0; }
};

TEST_F(SpriteCacheTest, WithoutTextureTargetsThePartsAreDrawnOneByOne) {
  NoTargetGraphics plain;
  engine::Graphics::SetCurrent(&plain);
  plain.BeginFrame(Color::Black());
  engine.Tick(1.0f / 60.0f);
  engine::Graphics::SetCurrent(&graphics);
  ASSERT_EQ(plain.calls().size(), sprite->parts.size());
  EXPECT_EQ(plain.calls()[0].kind, Kind::Circle);
  EXPECT_EQ(plain.calls()[0].color, Color(0, 0.5f, 0, 0.5f));
}

// A copy of an image already shown (recoloured from it) shows its own pixels, not the texture
// of the one it was copied from.
TEST_F(SpriteCacheTest, ACopyOfAnUploadedImageUploadsItsOwnPixels) {
  engine::Sprite image;
  image.pixelWidth = image.pixelHeight = 2;
  image.pixels.assign(16, 255);
  const engine::TextureId original = image.Texture(graphics);
  ASSERT_NE(original, 0u);
  engine::Sprite recoloured = image;
  recoloured.pixels[0] = 0;
  const engine::TextureId own = recoloured.Texture(graphics);
  EXPECT_NE(own, 0u);
  EXPECT_NE(own, original);
  EXPECT_EQ(image.Texture(graphics), original);
}

}  // namespace
