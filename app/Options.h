#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/// The command line of the game.
struct Options {
  bool help = false;
  bool version = false;
  bool headless = false;
  bool autoplay = false;
  int frames = -1;  // -1: run until the window is closed
  std::string dataDir;
  std::optional<uint64_t> seed;
  std::string screenshot;
  std::string lang;
  std::string assetDir;
  std::string ads;
  std::string screen;
  /// Window size in screen points (0: the platform's default).
  int windowWidth = 0;
  int windowHeight = 0;
  std::string renderer = "auto";
  std::string frameTimes;

  /// Parses argv; on a bad command line returns false and sets `error`.
  bool Parse(const std::vector<std::string>& args, std::string& error);
  static const char* Usage();
};
