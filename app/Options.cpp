#include "Options.h"

#include <charconv>
#include <filesystem>
#include <system_error>

#include "Screens/Staging/ScreenTable.h"
#include "engine/platform/Platform.h"

namespace {

// Accepts the text only if the number uses up all of it: "12x" stops at the x, so ptr falls short
// of the end and the result is false, although out already holds 12. Empty text, a leading space
// or plus sign, and a value too large for T fail too. A minus sign fails when T is unsigned.
template <typename T>
bool ParseNumber(const std::string& text, T& out) {
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && ptr == text.data() + text.size();
}

}  // namespace

const char* Options::Usage() {
  // The screens come from the screen table.
  static const std::string text =
      std::string(
          "Usage: splitfire [options]\n"
          "  --help              show this help and exit\n"
          "  --version           show the version and exit\n"
          "  --headless          no window and no audio device (for tests and CI, or a machine\n"
          "                      without a display, where a window would not be seen); stderr\n"
          "                      gets only warnings, errors and a closing summary, log.txt all\n"
          "  --frames N          run N frames (1 or more), then exit 0; without it the game\n"
          "                      runs until its window is closed\n"
          "  --autoplay          a finger plays by itself (demos, screenshots)\n"
          "  --data-dir DIR      keep saves, logs and the cloud stand-in in DIR (not empty)\n"
          "  --seed N            seed the random source: the same seed plays the same game; a\n"
          "                      seeded window run steps 1/60 s a frame, as a headless one does,\n"
          "                      rather than the real time between frames\n"
          "  --screenshot FILE   save the last frame as a PNG when the game exits, as the window\n"
          "                      shows it (needs a window: not with --headless)\n"
          "  --lang NAME         override the system language, by name or locale tag: English,\n"
          "                      ChineseSimplified, ChineseTraditional, Chinese, Japanese, Korean,\n"
          "                      French, German, ... or zh_CN, en-US; the game has English and\n"
          "                      simplified Chinese texts (ChineseTraditional shows the simplified\n"
          "                      ones, another known language the English ones); a name the game\n"
          "                      does not know is an error\n"
          "  --assets DIR        read designer data and fonts from DIR (a folder that exists)\n"
          "  --ads POLICY        rewarded-video stand-in: overlay (window default), grant[:N]\n"
          "                      (earned after N frames; headless default), decline, never\n"
          "  --screen NAME       open a screen at start (screenshots; use a throw-away --data-dir):\n") +
      ScreenTable::ShotNames(92, std::string(22, ' ')) +
      "\n"
      "  --window WxH        window size in screen points (default 540x960); a window taller\n"
      "                      than 9:16, such as 1080x2340, shows the taller phone's view\n"
      "  --renderer NAME     how the window draws: auto (default: software on a machine\n"
      "                      without a graphics device), accelerated, software\n"
      "  --frame-times FILE  write how long each frame took when the game exits: one line a\n"
      "                      frame, clock and processor milliseconds\n";
  return text.c_str();
}

bool Options::Parse(const std::vector<std::string>& args, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      help = true;
    } else if (a == "--version") {
      version = true;
    } else if (a == "--headless") {
      headless = true;
    } else if (a == "--autoplay") {
      autoplay = true;
    } else if (a == "--frames") {
      if (!value(v)) return false;
      if (!ParseNumber(v, frames) || frames < 1) {
        error = "--frames needs a whole number of frames, 1 or more, not '" + v + "'";
        return false;
      }
    } else if (a == "--seed") {
      if (!value(v)) return false;
      uint64_t s = 0;
      if (!ParseNumber(v, s)) {
        error = "--seed needs a whole number, not '" + v + "'";
        return false;
      }
      seed = s;
    } else if (a == "--data-dir") {
      if (!value(dataDir)) return false;
      // An empty folder name would silently mean the player's real saves.
      if (dataDir.empty()) {
        error = "--data-dir needs a folder name, not an empty one";
        return false;
      }
    } else if (a == "--screenshot") {
      if (!value(screenshot)) return false;
    } else if (a == "--lang") {
      if (!value(lang)) return false;
    } else if (a == "--ads") {
      if (!value(ads)) return false;
    } else if (a == "--screen") {
      if (!value(screen)) return false;
      if (!ScreenTable::FindShot(screen)) {
        error = "--screen does not know the screen '" + screen + "' (see --help)";
        return false;
      }
    } else if (a == "--window") {
      if (!value(v)) return false;
      const size_t x = v.find('x');
      constexpr int kMaxSide = 16384;
      if (x == std::string::npos || !ParseNumber(v.substr(0, x), windowWidth) ||
          !ParseNumber(v.substr(x + 1), windowHeight) || windowWidth < 1 || windowHeight < 1 ||
          windowWidth > kMaxSide || windowHeight > kMaxSide) {
        error = "--window needs a size such as 1080x2340, not '" + v + "'";
        return false;
      }
    } else if (a == "--renderer") {
      if (!value(renderer)) return false;
      if (!engine::ParseRendererChoice(renderer)) {
        error = "--renderer needs auto, accelerated or software, not '" + renderer + "'";
        return false;
      }
    } else if (a == "--frame-times") {
      if (!value(frameTimes)) return false;
    } else if (a == "--assets") {
      if (!value(assetDir)) return false;
    } else {
      error = "unknown option '" + a + "' (see --help)";
      return false;
    }
  }
  // Without its designer data the game would run on with an error for every file it misses.
  if (!assetDir.empty()) {
    std::error_code ec;
    if (!std::filesystem::is_directory(assetDir, ec)) {
      error = "--assets needs a folder that exists, not '" + assetDir + "'";
      return false;
    }
  }
  // Headless runs draw nothing, so there would be no frame to save: refuse before the run.
  if (headless && !screenshot.empty()) {
    error = "--screenshot needs a window; it cannot be used with --headless";
    return false;
  }
  return true;
}
