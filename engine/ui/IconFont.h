#pragma once
#include <memory>
#include <string>

#include "engine/text/Font.h"

namespace engine {

/// The icon font: pictograms (pause, sound, gem, lock, video...) drawn as text, so icons scale
/// sharply, tint like labels and need no image files. It is the Debian package
/// fonts-font-awesome; without it the icons log once and draw nothing.
class IconFont {
 public:
  static constexpr const char* kFileName = "fontawesome-webfont.ttf";
  static constexpr const char* kSystemDirectory = "/usr/share/fonts/truetype/font-awesome";

  /// The font, loaded at first use.
  static std::shared_ptr<Font> Get();
  /// The glyph's text.
  static std::string Glyph(char32_t codePoint);
};

/// Code points of the icons the game uses.
namespace Icon {
inline constexpr char32_t kPause = 0xf04c;
inline constexpr char32_t kPlay = 0xf04b;
inline constexpr char32_t kVolume = 0xf028;
inline constexpr char32_t kVolumeOff = 0xf026;
inline constexpr char32_t kMusic = 0xf001;
inline constexpr char32_t kVibrate = 0xf10b;  // a phone
inline constexpr char32_t kSettings = 0xf013;
inline constexpr char32_t kGem = 0xf219;
inline constexpr char32_t kLock = 0xf023;
inline constexpr char32_t kVideo = 0xf03d;
inline constexpr char32_t kClose = 0xf00d;
inline constexpr char32_t kHome = 0xf015;
inline constexpr char32_t kRestart = 0xf01e;
inline constexpr char32_t kStar = 0xf005;
inline constexpr char32_t kTrophy = 0xf091;
inline constexpr char32_t kGift = 0xf06b;
inline constexpr char32_t kStore = 0xf07a;
inline constexpr char32_t kUpgrade = 0xf062;
inline constexpr char32_t kCheck = 0xf00c;
inline constexpr char32_t kHeart = 0xf004;
inline constexpr char32_t kBolt = 0xf0e7;
inline constexpr char32_t kClock = 0xf017;
inline constexpr char32_t kPaw = 0xf1b0;
inline constexpr char32_t kCalendar = 0xf073;
inline constexpr char32_t kWarning = 0xf071;  // a triangle with an exclamation mark
inline constexpr char32_t kHand = 0xf25a;
inline constexpr char32_t kCrosshairs = 0xf05b;
inline constexpr char32_t kArrowRight = 0xf061;
inline constexpr char32_t kCoin = 0xf155;
}  // namespace Icon

}  // namespace engine
