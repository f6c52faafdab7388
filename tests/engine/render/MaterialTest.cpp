/*
 * Checks how per-renderer materials change what is drawn, from property reads and writes up to the
 * recorded draw calls. Renderers start out pointing at shared materials, and asking for their own
 * makes copies, so the tests compare pointers as well as colours. Where output matters, a material
 * is changed first and Frame() then returns the draw calls of a new frame, so calls taken before
 * the change stay as they were.
 */
#include <gtest/gtest.h>

#include "engine/core/Template.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "support/RenderTestWorld.h"

using namespace engine;
using Kind = HeadlessGraphics::Kind;

namespace {

class MaterialTest : public rendertest::RenderWorld {};

const Color kRed(1, 0, 0), kGreen(0, 1, 0), kHalf(0.5f, 0.5f, 0.5f, 1);

}  // namespace

TEST_F(MaterialTest, PropertiesAreThoseTheMaterialDeclares) {
  Material m;
  EXPECT_TRUE(m.HasProperty("_Color"));
  EXPECT_TRUE(m.HasProperty("_MainTex"));
  EXPECT_FALSE(m.HasProperty("_EmissionColor"));
  EXPECT_EQ(m.color(), Color::White());
  m.SetColor("_Color", kRed);
  EXPECT_EQ(m.GetColor("_Color"), kRed);
  m.SetColor("_EmissionColor", kGreen);  // not declared: no effect
  EXPECT_FALSE(m.HasProperty("_EmissionColor"));
  // Reading an undeclared colour gives white, so the green written above was dropped and not
  // stored.
  EXPECT_EQ(m.GetColor("_EmissionColor"), Color::White());

  // With false the material declares no _Color, so setting red has no effect and color() falls
  // back to white.
  Material bare("Bare", false);
  EXPECT_FALSE(bare.HasProperty("_Color"));
  bare.SetColor(kRed);
  EXPECT_EQ(bare.color(), Color::White());
  bare.DeclareFloat("_Glow", 0.25f);
  EXPECT_FLOAT_EQ(bare.GetFloat("_Glow"), 0.25f);
  bare.SetColor("_Glow", kRed);  // a colour cannot overwrite a float
  EXPECT_FLOAT_EQ(bare.GetFloat("_Glow"), 0.25f);

  Material copy = m;  // an independent instance
  copy.SetColor(kGreen);
  EXPECT_EQ(m.color(), kRed);
}

TEST_F(MaterialTest, DrawnColourIsRendererColourTimesMaterialColour) {
  GameObject* go = engine.CreateObject("disc");
  auto* r = go->AddComponent<ShapeRenderer>(Shape2D::Circle(0.5f), kHalf);
  r->material()->SetColor("_Color", Color(1, 0.5f, 0, 1));
  // Multiplied channel by channel: 0.5 * 1, 0.5 * 0.5, 0.5 * 0, and alpha 1 * 1.
  EXPECT_EQ(Frame()[0].color, Color(0.5f, 0.25f, 0, 1));
}

TEST_F(MaterialTest, EachCopyGetsItsOwnMaterialWhenItAsksForOne) {
  GameObject* stored = engine.CreateAsset("skin");
  auto* templ = stored->AddComponent<ShapeRenderer>(Shape2D::Circle(0.5f));
  auto shared = Material::Create("Skin", Color::White());
  templ->SetSharedMaterials({shared, Material::Create("Eyes", Color::Black())});

  // Both copies are made after the template has its materials, so they start with the same
  // pointers.
  GameObject* a = Instantiate(*stored);
  GameObject* b = Instantiate(*stored);
  auto* ra = a->GetComponent<ShapeRenderer>();
  auto* rb = b->GetComponent<ShapeRenderer>();
  EXPECT_EQ(ra->sharedMaterial(), shared);  // shared until asked for

  // materials() hands out this renderer's own copies, so the writes reach both of its slots but
  // neither b nor the shared material.
  for (auto& m : ra->materials())
    if (m->HasProperty("_Color")) m->SetColor("_Color", kRed);
  EXPECT_EQ(ra->material()->color(), kRed);
  EXPECT_EQ(ra->materials()[1]->color(), kRed);
  EXPECT_EQ(rb->sharedMaterial()->color(), Color::White());
  EXPECT_EQ(shared->color(), Color::White());
  EXPECT_EQ(ra->material(), ra->material());  // copied once, not on every call

  // Assigning a shared material (as a gem takes its table entry's) shares it again.
  ra->SetSharedMaterial(shared);
  EXPECT_EQ(ra->sharedMaterial(), shared);
  // The copy made earlier is not the shared material, and asking again after the reassignment must
  // not hand out the shared one either.
  EXPECT_NE(ra->material(), shared);
}

TEST_F(MaterialTest, SpriteLayersFollowTheMaterialSlots) {
  auto body = std::make_shared<Sprite>();
  body->name = "body";
  body->parts.push_back({Shape2D::Circle(0.5f), Color::White()});
  body->parts.push_back({Shape2D::Circle(0.1f, {0.2f, 0.2f}), Color::Black()});
  auto picture = std::make_shared<Sprite>();
  picture->name = "damaged";
  picture->parts.push_back({Shape2D::RoundedRect({0.5f, 0.5f}, 0.1f), Color::White()});

  GameObject* go = engine.CreateObject("carrier");
  auto* r = go->AddComponent<SpriteRenderer>(body);
  auto calls = Frame();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1].color, Color::Black());

  r->material()->SetColor(kRed);  // tints the white parts, black stays black
  calls = Frame();
  EXPECT_EQ(calls[0].color, kRed);
  EXPECT_EQ(calls[1].color, Color::Black());

  r->SetSharedMaterials({Material::Create("Body"), Material::Create("Rim"), Material::Create("Picture")});
  EXPECT_EQ(Frame().size(), 2u);  // slots without a texture add nothing
  // The picture has one part, drawn after the sprite's two: 2 + 1 = 3 calls, the last a polygon.
  r->materials()[2]->SetMainTexture(picture);
  calls = Frame();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[2].kind, Kind::Polygon);
  r->materials()[0]->SetMainTexture(picture);  // slot 0's texture replaces the sprite
  // The sprite's two parts give way to the picture's single one, and slot 2 still adds its own: 1
  // + 1 = 2.
  EXPECT_EQ(Frame().size(), 2u);
}

TEST_F(MaterialTest, ImageSpritesDrawAsTexturedQuadsMirroredByFlip) {
  auto image = std::make_shared<Sprite>();
  image->name = "img";
  image->pixelWidth = 2;
  image->pixelHeight = 1;
  // Four bytes for each of the 2 * 1 pixels, at full value.
  image->pixels = std::vector<uint8_t>(8, 255);
  image->size = {1, 0.5f};
  GameObject* go = engine.CreateObject("pic");
  auto* r = go->AddComponent<SpriteRenderer>(image);
  auto calls = Frame();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].kind, Kind::Texture);
  EXPECT_EQ(graphics.TextureSize(calls[0].texture), glm::ivec2(2, 1));
  // At 192 pixels a unit, the 1 by 0.5 picture reaches 96 and 48 pixels from the centre (540,
  // 960).
  EXPECT_NEAR(calls[0].a.x, 540 - 96, 1e-3);  // top-left corner
  EXPECT_NEAR(calls[0].a.y, 960 - 48, 1e-3);
  r->flipX = true;
  // Mirroring swaps the corners' places: the first one now lies on the right.
  EXPECT_NEAR(Frame()[0].a.x, 540 + 96, 1e-3);
  Frame();
  EXPECT_EQ(graphics.textureCount(), 1u);  // uploaded once
}
