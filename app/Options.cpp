#include "Options.h"

#include <charconv>

#include "Screens/BetweenLevelScreens.h"

namespace {

template <typename T>
bool ParseNumber(const std::string& text, T& out) {
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && ptr == text.data() + text.size();
}

}  // namespace

const char* Options::Usage() {
  return "Usage: splitfire [options]\n"
         "  --help              show this help and exit\n"
         "  --version           show the version and exit\n"
         "  --headless          no window and no audio device (for tests and CI)\n"
         "  --frames N          run N frames, then exit 0\n"
         "  --autoplay          a finger plays by itself (demos, screenshots)\n"
         "  --data-dir DIR      keep saves, logs and the cloud stand-in in DIR\n"
         "  --seed N            seed the random source (same seed, same game)\n"
         "  --screenshot FILE   save the last frame as a PNG when the game exits\n"
         "  --lang NAME         override the system language (e.g. English, ChineseSimplified)\n"
         "  --assets DIR        read designer data and fonts from DIR\n"
         "  --ads POLICY        rewarded-video stand-in: overlay (window default), grant[:N]\n"
         "                      (earned after N frames; headless default), decline, never\n"
         "  --screen NAME       open a screen at start (screenshots; use a throw-away --data-dir):\n"
         "                      upgrades, upgrades-pet, upgrades-income, store, store-themes,\n"
         "                      unlock, offline, signin\n";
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
      if (!ParseNumber(v, frames) || frames < 0) {
        error = "--frames needs a whole number of frames, not '" + v + "'";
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
    } else if (a == "--screenshot") {
      if (!value(screenshot)) return false;
    } else if (a == "--lang") {
      if (!value(lang)) return false;
    } else if (a == "--ads") {
      if (!value(ads)) return false;
    } else if (a == "--screen") {
      if (!value(screen)) return false;
      if (!BetweenLevelScreens::IsScreenName(screen)) {
        error = "--screen does not know the screen '" + screen + "' (see --help)";
        return false;
      }
    } else if (a == "--assets") {
      if (!value(assetDir)) return false;
    } else {
      error = "unknown option '" + a + "' (see --help)";
      return false;
    }
  }
  return true;
}
