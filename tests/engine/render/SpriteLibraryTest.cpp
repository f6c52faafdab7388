/*
 * Exercises the sprite library through JSON text, files on disk, PNG images and maker functions.
 * The library is reached through static calls and keeps its sprites between them, so the fixture
 * clears it around each test. Bad input is expected to give a log line and a false, zero or null
 * result rather than an exception. Files are written to a folder of the test's own, and log lines
 * are read back through a capture that has to exist before the call that logs.
 */
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/SpriteLibrary.h"

using namespace engine;

namespace {

class SpriteLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SpriteLibrary::Clear();
    // The process id, the random seed and the test's name together keep test processes running
    // side by side out of each other's folders.
    dir = std::filesystem::temp_directory_path() /
          ("splitfire-sprites-" + std::to_string(getpid()) + "-" +
           std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    SpriteLibrary::Clear();
    std::filesystem::remove_all(dir);
  }
  std::filesystem::path dir;
};

}  // namespace

TEST_F(SpriteLibraryTest, LoadsShapesAndSkipsBadEntriesWithALogLine) {
  LogCapture log;
  int n = SpriteLibrary::LoadJson(R"({"sprites": {
    "ball": {"size": [1, 1], "shapes": [
      {"shape": "circle", "radius": 0.5, "color": "#FF000080"},
      {"shape": "roundedRect", "size": [0.6, 0.2], "radius": 0.05, "color": [0, 0, 1]},
      {"shape": "polygon", "sides": 3, "radius": 0.5},
      {"shape": "capsule", "size": [0.6, 0], "rotation": 90, "radius": 0.1},
      {"shape": "line", "size": [1, 0.05]}]},
    "star": {"shapes": [{"shape": "hexagram"}]},
    "blot": {"shapes": [{"shape": "circle", "color": "#GG0000"}]},
    "empty": {},
    "photo": {"image": "missing.png"}
  }})");
  // One entry of five loads: a bad entry is dropped whole and doesn't stop the others.
  EXPECT_EQ(n, 1);
  SpriteRef ball = SpriteLibrary::Find("ball");
  ASSERT_TRUE(ball);
  ASSERT_EQ(ball->parts.size(), 5u);
  EXPECT_EQ(ball->parts[0].shape.kind, Shape2D::Kind::Circle);
  // The last two hex digits are the alpha: 80 is 128 of 255.
  EXPECT_EQ(ball->parts[0].color, Color::FromBytes(255, 0, 0, 128));
  EXPECT_EQ(ball->parts[1].color, Color(0, 0, 1, 1));
  EXPECT_EQ(ball->parts[2].shape.points.size(), 3u);
  // The size of 0.6 runs along x before the rotation, so turning it by 90 degrees moves the whole
  // distance between the two ends into y.
  EXPECT_NEAR(ball->parts[3].shape.b.y - ball->parts[3].shape.a.y, 0.6f, 1e-5f) << "the capsule stands upright";
  EXPECT_FLOAT_EQ(ball->parts[4].shape.width, 0.05f);
  // A shape with no colour of its own is white.
  EXPECT_EQ(ball->parts[4].color, Color::White());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Sprite \"star\" skipped: unknown shape type \"hexagram\""));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Sprite \"blot\" skipped: bad colour"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Sprite \"empty\" skipped"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Sprite \"photo\" skipped: cannot load"));
  EXPECT_FALSE(SpriteLibrary::Find("star"));
}

TEST_F(SpriteLibraryTest, BrokenFilesAreReportedNotFatal) {
  LogCapture log;
  EXPECT_FALSE(SpriteLibrary::LoadFile((dir / "nope.json").string()));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot open"));
  // Three different failures: a file that isn't there, JSON cut off in the middle, and valid JSON
  // whose top level is an array and so has no "sprites" object.
  std::ofstream(dir / "bad.json") << "{\"sprites\": [1, 2";
  EXPECT_FALSE(SpriteLibrary::LoadFile((dir / "bad.json").string()));
  std::ofstream(dir / "wrong.json") << "[1, 2]";
  EXPECT_FALSE(SpriteLibrary::LoadFile((dir / "wrong.json").string()));
  EXPECT_TRUE(log.Contains("no \"sprites\" object"));
  EXPECT_EQ(SpriteLibrary::count(), 0u);
}

TEST_F(SpriteLibraryTest, AMissingSpriteLogsOnceAndDrawsTheFallback) {
  LogCapture log;
  SpriteRef a = SpriteLibrary::Get("ghost");
  SpriteRef b = SpriteLibrary::Get("ghost");
  EXPECT_EQ(a, SpriteLibrary::Fallback());
  EXPECT_EQ(b, a);
  // Both lookups miss, yet there is one warning: the name is remembered after the first miss, so a
  // sprite asked for again and again doesn't flood the log.
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains("Missing sprite: ghost"));
  EXPECT_FALSE(a->parts.empty());
}

TEST_F(SpriteLibraryTest, PngImagesLoadRelativeToTheFile) {
  // A 2x1 image: an opaque red pixel and a half-transparent blue one.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(s, nullptr);
  auto* px = static_cast<uint8_t*>(s->pixels);
  // Four bytes per pixel in the order red, green, blue, alpha, which is how RGBA32 lies in memory
  // on either byte order.
  const uint8_t data[8] = {255, 0, 0, 255, 0, 0, 255, 128};
  std::copy(data, data + 8, px);
  std::filesystem::create_directories(dir / "images");
  ASSERT_EQ(IMG_SavePNG(s, (dir / "images" / "tiny.png").string().c_str()), 0);
  SDL_FreeSurface(s);
  std::ofstream(dir / "sprites.json") << R"({"sprites": {"tiny": {"image": "images/tiny.png", "pixelsPerUnit": 4}}})";

  // The image path in the JSON is relative, so this load works only if it is resolved against the
  // folder of the JSON file and not the working directory.
  ASSERT_TRUE(SpriteLibrary::LoadFile((dir / "sprites.json").string()));
  SpriteRef tiny = SpriteLibrary::Find("tiny");
  ASSERT_TRUE(tiny);
  EXPECT_TRUE(tiny->isImage());
  EXPECT_EQ(tiny->pixelWidth, 2);
  EXPECT_EQ(tiny->pixelHeight, 1);
  EXPECT_EQ(tiny->pixels, std::vector<uint8_t>(data, data + 8));
  // At 4 pixels per unit, 2 by 1 pixels give 0.5 by 0.25 units.
  EXPECT_FLOAT_EQ(tiny->size.x, 0.5f);
  EXPECT_FLOAT_EQ(tiny->size.y, 0.25f);

  LogCapture log;
  EXPECT_FALSE(SpriteLibrary::LoadImage("gone", (dir / "gone.png").string()));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "gone.png"));
}

// A sprite with a maker is made on its first lookup, once; asking whether it is there makes
// nothing, and a sprite registered under the name wins over the maker.
TEST_F(SpriteLibraryTest, MakersRunOnTheFirstLookupOnly) {
  int made = 0;
  auto maker = [&made] {
    ++made;
    auto s = std::make_shared<engine::Sprite>();
    s->parts.push_back({engine::Shape2D::Circle(0.5f), engine::Color::White()});
    return s;
  };
  engine::SpriteLibrary::RegisterMaker("portrait", maker);
  EXPECT_TRUE(engine::SpriteLibrary::Has("portrait"));
  EXPECT_EQ(made, 0);
  engine::SpriteRef first = engine::SpriteLibrary::Get("portrait");
  ASSERT_TRUE(first);
  // The maker sets no name, so the lookup has to fill it in.
  EXPECT_EQ(first->name, "portrait");
  EXPECT_EQ(engine::SpriteLibrary::Find("portrait"), first);
  EXPECT_EQ(made, 1);

  engine::SpriteLibrary::RegisterMaker("replaced", maker);
  auto own = std::make_shared<engine::Sprite>();
  own->name = "replaced";
  engine::SpriteLibrary::Register(own);
  EXPECT_EQ(engine::SpriteLibrary::Find("replaced"), own);
  // Still 1 from "portrait": the maker of "replaced" was never called, as the registered sprite
  // was found first.
  EXPECT_EQ(made, 1);

  engine::SpriteLibrary::RegisterMaker("nothing", [] { return std::shared_ptr<engine::Sprite>(); });
  EXPECT_EQ(engine::SpriteLibrary::Find("nothing"), nullptr);
  // A maker that gives null leaves no sprite, and once it has been tried the name no longer counts
  // as present.
  EXPECT_FALSE(engine::SpriteLibrary::Has("nothing"));
  engine::SpriteLibrary::RegisterMaker("cleared", maker);
  engine::SpriteLibrary::Clear();
  // Clearing drops makers that haven't run yet, not only finished sprites.
  EXPECT_FALSE(engine::SpriteLibrary::Has("cleared"));
  EXPECT_EQ(made, 1);
}
