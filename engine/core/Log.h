#pragma once
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

/// The engine log: plain lines to stderr, to a file in the data folder and to any attached sinks.
class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  static void Write(LogLevel level, std::string_view message);

  /// Also append every line to this file (empty path closes it).
  static void SetFile(const std::string& path);
  /// Quiets stderr (tests keep their output readable); file and sinks still receive lines.
  static void SetStderrEnabled(bool enabled);
  /// Lines below `level` go to the file and the sinks only (a headless run's stderr keeps its
  /// warnings and errors; log.txt keeps everything).
  static void SetStderrLevel(LogLevel level);
  static int AddSink(Sink sink);
  static void RemoveSink(int id);

  static const char* LevelName(LogLevel level);
};

/// Collects log lines while alive; tests use it to check what was logged.
class LogCapture {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Line>& lines() const { return lines_; }
  bool Contains(std::string_view fragment) const;
  bool Contains(LogLevel level, std::string_view fragment) const;
  int Count(LogLevel level) const;
  void Clear() { lines_.clear(); }

 private:
  int id_;
  std::vector<Line> lines_;
};

}  // namespace engine
