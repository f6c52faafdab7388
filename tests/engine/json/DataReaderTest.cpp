/*
 * Checks how DataReader copies typed members of a JSON object into the caller's variables. A read
 * returns true and stores a value only when the member is present and valid; otherwise the
 * variable keeps what it held, which serves as the default. Absent members pass silently, while
 * bad ones are logged as errors that LogCapture lets the tests count. ShapeDef::Read is then run
 * over the same kind of reader.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/json/DataReader.h"
#include "engine/render/ShapeDef.h"

using engine::Json;
using engine::LogLevel;
using engine::json::DataReader;

namespace {

// Every bad member, whatever its kind, gives the same one line and keeps the field's default.
TEST(DataReaderTest, ABadMemberIsOneLineAndKeepsItsDefault) {
  // Each row holds one bad member and text the logged error must contain, in some rows only part
  // of the message. The limits in the texts, such as 0 to 10, come from the arguments of the reads
  // below.
  const struct {
    const char* json;
    const char* line;
  } cases[] = {
      {R"({"speed": "fast"})", "test.json: look.speed is not a number; the default is used"},
      {R"({"speed": -1})", "test.json: look.speed is not a number at least 0; the default is used"},
      {R"({"speed": 1e300})", "look.speed is not a number"},
      {R"({"count": 2.5})", "test.json: look.count is not a whole number from 0 to 10; the default is used"},
      {R"({"count": 11})", "look.count is not a whole number from 0 to 10"},
      {R"({"on": 1})", "test.json: look.on is not true or false; the default is used"},
      {R"({"name": 5})", "test.json: look.name is not a text; the default is used"},
      {R"({"offset": [1]})", "test.json: look.offset is not a pair of numbers; the default is used"},
      {R"({"kind": "cube"})", "test.json: look.kind is not one of ball, box; the default is used"},
      {R"({"kind": 2})", "look.kind is not one of ball, box"},
      {R"({"list": [1, "x"]})", "look.list does not hold numbers"},
      {R"({"counts": [1, 2000]})", "look.counts does not hold whole numbers from 1 to 1000"},
      {R"({"counts": []})", "look.counts has fewer than 1 entries"},
  };
  for (const auto& c : cases) {
    // A fresh capture for each row, so the count of 1 belongs to that row alone.
    engine::LogCapture log;
    Json json = Json::parse(c.json);
    DataReader r(json, "test.json", "look");
    float speed = 7;
    int32_t count = 3;
    bool on = true;
    std::string name = "n";
    float x = 1, y = 2;
    int kind = 1;
    std::vector<float> list{4};
    std::vector<int32_t> counts{5};
    // The chain of || goes on only while reads return false, so a false result proves that all
    // eight ran. The seven members a row leaves out must add no error to the one expected.
    EXPECT_FALSE(r.Number("speed", speed, 0) || r.Integer("count", count, 0, 10) || r.Flag("on", on) ||
                 r.Text("name", name) || r.Pair("offset", x, y) || r.Choice("kind", kind, {"ball", "box"}) ||
                 r.Numbers("list", list) || r.Integers("counts", counts, 1, 1, 1000))
        << c.json;
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << c.json;
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.line)) << c.json;
    EXPECT_EQ(speed, 7);
    EXPECT_EQ(count, 3);
    EXPECT_TRUE(on);
    EXPECT_EQ(name, "n");
    EXPECT_EQ(x, 1);
    EXPECT_EQ(kind, 1);
    // For [1, "x"] the valid 1 must not get through either: a list is replaced as a whole or left
    // alone.
    EXPECT_EQ(list, std::vector<float>{4});
    EXPECT_EQ(counts, std::vector<int32_t>{5});
  }
}

TEST(DataReaderTest, GoodAbsentAndUnknownMembers) {
  engine::LogCapture log;
  Json json = Json::parse(R"({"speed": 2, "count": 4, "kind": "box", "nothing": null, "extra": 1})");
  DataReader r(json, "test.json");
  // The 9 shows that neither the null member nor the absent one writes to the variable.
  float speed = 0, missing = 9;
  int32_t count = 0;
  int kind = 0;
  EXPECT_TRUE(r.Number("speed", speed));
  EXPECT_TRUE(r.Integer("count", count));
  EXPECT_TRUE(r.Choice("kind", kind, {"ball", "box"}));
  EXPECT_FALSE(r.Number("nothing", missing)) << "null counts as absent";
  EXPECT_FALSE(r.Number("absent", missing));
  EXPECT_EQ(speed, 2);
  EXPECT_EQ(count, 4);
  EXPECT_EQ(kind, 1);
  EXPECT_EQ(missing, 9);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  // Has to come after the reads, because a member counts as known once it was asked for; only
  // "extra" is left. The argument supplies the noun in the message.
  r.WarnUnknownMembers("value");
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "test.json: unknown value \"extra\" is ignored"));

  // A reader over something that is not an object reads nothing and never throws.
  Json list = Json::array({1, 2});
  DataReader none(list, "test.json");
  EXPECT_FALSE(none.Number("speed", speed));
}

TEST(DataReaderTest, ShapesAreDescribedOneWay) {
  engine::LogCapture log;
  Json json = Json::parse(R"({"shape": "star", "sides": 5, "radius": 1, "inner": 0.4, "offset": [1, 2]})");
  DataReader r(json, "test.json", "part");
  engine::ShapeDef def;
  ASSERT_TRUE(engine::ShapeDef::Read(r, def));
  // Five sides give ten points, as outer and inner corners alternate. Scaling by 2 turns the
  // radius into 2 and the offset into (2, 4), so the top point lies at (2, 4 + 2).
  engine::Shape2D star = def.Scaled(2).ToShape();
  ASSERT_EQ(star.points.size(), 10u);
  EXPECT_NEAR(star.points[0].x, 2.0f, 1e-5f);
  EXPECT_NEAR(star.points[0].y, 6.0f, 1e-5f) << "the first point stands straight above the scaled offset";

  Json bad = Json::parse(R"({"shape": "blob", "sides": 2})");
  DataReader br(bad, "test.json", "part");
  engine::ShapeDef kept;
  EXPECT_FALSE(engine::ShapeDef::Read(br, kept));
  EXPECT_EQ(kept.kind, engine::ShapeDef::Kind::Circle);
  EXPECT_EQ(kept.sides, 6);
  // One error for the unknown shape and one for the 2 sides: reading goes on after the first bad
  // member. The star read earlier shares this capture and so must have logged none.
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

}  // namespace
