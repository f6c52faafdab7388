// The UI style file: what it holds is read, and anything wrong in it keeps the default with a
// log line instead of stopping the game.
#include <gtest/gtest.h>

#include "Screens/UiStyle.h"
#include "Tools/ResourceLoader.h"
#include "engine/core/Log.h"

namespace {

TEST(UiStyle, ReadsValuesAndKeepsDefaultsForBadOnes) {
  // Has to exist before the text is read, or the messages would not be captured.
  engine::LogCapture log;
  // An untouched style, the source of the expected defaults. Comparing with it keeps the test
  // valid when a default changes.
  const UiStyle d;
  const UiStyle s = UiStyle::FromJsonText(R"({
    "colors": {"primary": "#102030", "danger": "#FF000080", "accent": 7, "gem": "#12", "text": "#GGGGGG"},
    "fontSizes": {"title": 90, "body": "big", "small": 0},
    "sizes": {"buttonHeight": 170, "padding": -4, "pressedScale": 3}
  })",
                                          "test");
  EXPECT_EQ(s.colors.primary, engine::Color::FromBytes(0x10, 0x20, 0x30));
  // Eight digits carry the alpha in the last pair: 0x80 is 128 of 255. With six digits the colour
  // is built from red, green and blue alone.
  EXPECT_FLOAT_EQ(s.colors.danger.a, 128.0f / 255.0f);
  EXPECT_EQ(s.fontSizes.title, 90);
  EXPECT_FLOAT_EQ(s.sizes.buttonHeight, 170);
  // Each bad value: default kept, one line naming it.
  EXPECT_EQ(s.colors.accent, d.colors.accent);
  EXPECT_EQ(s.colors.gem, d.colors.gem);
  EXPECT_EQ(s.colors.text, d.colors.text);
  // A word for a number, a font size of 0, a negative padding and a pressed scale of 3 are all
  // refused, while good values beside them are still read.
  EXPECT_EQ(s.fontSizes.body, d.fontSizes.body);
  EXPECT_EQ(s.fontSizes.small, d.fontSizes.small);
  EXPECT_FLOAT_EQ(s.sizes.padding, d.sizes.padding);
  EXPECT_FLOAT_EQ(s.sizes.pressedScale, d.sizes.pressedScale);
  // The log names a value by its section and field, so the line leads straight to the entry in the
  // style file.
  for (const char* name : {"colors.accent", "colors.gem", "colors.text", "fontSizes.body", "fontSizes.small",
                           "sizes.padding", "sizes.pressedScale"})
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, name)) << name;
}

TEST(UiStyle, ReadsMotionsAndKeepsDefaultsForBadFields) {
  engine::LogCapture log;
  const UiStyle d;
  const UiStyle s = UiStyle::FromJsonText(R"({"motions": {
    "playPulse": {"to": 1.2, "duration": 0.5, "loop": 3, "pingPong": false, "ease": "BounceOut"},
    "heartBeat": {"duration": 0, "loop": 0, "ease": "Wobbly", "pingPong": "yes"},
    "gemBob": 5
  }})",
                                          "test");
  const UiStyle::Motion& pulse = s.motions.playPulse;
  // All fields given for this motion are valid and replace the defaults one by one; from is left
  // out and is not an error.
  EXPECT_FLOAT_EQ(pulse.to, 1.2f);
  EXPECT_FLOAT_EQ(pulse.from, d.motions.playPulse.from) << "absent: default";
  EXPECT_FLOAT_EQ(pulse.duration, 0.5f);
  EXPECT_EQ(pulse.loop, 3);
  EXPECT_FALSE(pulse.pingPong);
  EXPECT_EQ(pulse.ease, engine::Ease::BounceOut);
  // A zero duration or loop would spin forever in one frame: each bad field keeps its default.
  const UiStyle::Motion& heart = s.motions.heartBeat;
  EXPECT_FLOAT_EQ(heart.duration, d.motions.heartBeat.duration);
  EXPECT_EQ(heart.loop, d.motions.heartBeat.loop);
  EXPECT_EQ(heart.ease, d.motions.heartBeat.ease);
  EXPECT_EQ(heart.pingPong, d.motions.heartBeat.pingPong);
  // A number where an object belongs: the whole motion keeps its defaults and is logged under its
  // own name, without a field.
  EXPECT_FLOAT_EQ(s.motions.gemBob.to, d.motions.gemBob.to);
  // Either level will do here; what counts is that the message names the field.
  for (const char* name : {"heartBeat.duration", "heartBeat.loop", "heartBeat.ease", "heartBeat.pingPong", "gemBob"})
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, name) || log.Contains(engine::LogLevel::Warning, name)) << name;
}

TEST(UiStyle, ReadsLayoutPointsAndSizesAndKeepsDefaultsForBadOnes) {
  engine::LogCapture log;
  const UiStyle d;
  const UiStyle s = UiStyle::FromJsonText(R"({"layout": {
    "menu": {"playButton": [10, 250], "logo": [0], "menuButton": [0, 190]},
    "store": {"cellPitch": [330, 440], "cellSize": [-290, 400], "titleSize": ["a", 1]},
    "wallet": {"shown": [-190, 1e9]},
    "upgrades": {"rowHeight": 0, "tabPitch": 300},
    "signIn": {"dayPitch": [310, 290], "dayCell": [280]},
    "results": 3
  }})",
                                          "test");
  EXPECT_EQ(s.layout.menu.playButton, glm::vec2(10, 250));
  EXPECT_EQ(s.layout.store.cellPitch, glm::vec2(330, 440));
  EXPECT_EQ(s.layout.signIn.dayPitch, glm::vec2(310, 290));
  EXPECT_FLOAT_EQ(s.layout.upgrades.tabPitch, 300);
  EXPECT_FLOAT_EQ(s.layout.upgrades.rowHeight, d.layout.upgrades.rowHeight);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "upgrades.rowHeight"));
  struct Kept {
    const char* name;
    glm::vec2 value;
    glm::vec2 fallback;
  };
  const Kept kept[] = {{"menu.logo", s.layout.menu.logo, d.layout.menu.logo},
                       {"menu.menuButton", s.layout.menu.menuButton, d.layout.menu.menuButton},
                       {"store.cellSize", s.layout.store.cellSize, d.layout.store.cellSize},
                       {"store.titleSize", s.layout.store.titleSize, d.layout.store.titleSize},
                       {"wallet.shown", s.layout.wallet.shown, d.layout.wallet.shown},
                       {"signIn.dayCell", s.layout.signIn.dayCell, d.layout.signIn.dayCell},
                       {"results", s.layout.results.card, d.layout.results.card}};
  for (const Kept& k : kept) {
    EXPECT_EQ(k.value, k.fallback) << k.name;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, k.name) || log.Contains(engine::LogLevel::Warning, k.name))
        << k.name;
  }
}

TEST(UiStyle, DamagedFilesGiveTheDefaultStyle) {
  const UiStyle d;
  // Text that does not parse, valid JSON whose top is an array, and sections of the wrong kind.
  // None may throw out of FromJsonText.
  for (const char* text : {"{not json", "[1, 2]", R"({"colors": [1], "sizes": 4})"}) {
    // A new capture for each text, so that a line logged for one cannot satisfy the check for the
    // next.
    engine::LogCapture log;
    const UiStyle s = UiStyle::FromJsonText(text, "test");
    EXPECT_EQ(s.colors.panel, d.colors.panel) << text;
    EXPECT_EQ(s.fontSizes.heading, d.fontSizes.heading) << text;
    EXPECT_FALSE(log.lines().empty()) << text;
  }
}

TEST(UiStyle, AKeyNothingReadsIsNamed) {
  engine::LogCapture log;
  const UiStyle s = UiStyle::FromJsonText(R"({
    "sizes": {"padding": 30, "panelWidth": 900},
    "motions": {"playPulse": {"duration": 0.5, "speed": 2}, "spin": {"duration": 1}},
    "layout": {"store": {"cellSize": [300, 400], "title": [0, 800]}, "shop": {}}
  })",
                                          "style.json");
  EXPECT_FLOAT_EQ(s.sizes.padding, 30);
  EXPECT_FLOAT_EQ(s.motions.playPulse.duration, 0.5f);
  for (const char* unread : {"panelWidth", "speed", "spin", "title", "shop"})
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, unread)) << unread;
}

TEST(UiStyle, ShippedFileReadsCleanly) {
  // The asset root is shared by the whole process, so it is kept here and put back at the end.
  const std::string previous = ResourceLoader::AssetRoot();
  ResourceLoader::SetAssetRoot(SPLITFIRE_ASSET_DIR);
  engine::LogCapture log;
  UiStyle::LoadAsset();
  // A warning is enough to fail, so a mistyped value in the shipped file shows up here rather than
  // as a silent default.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0);
  ResourceLoader::SetAssetRoot(previous);
}

}  // namespace
