// Cold start of the game in a window: the program started from nothing until its first frame
// is drawn, and the peak memory of a short window run. Needs a display: run under xvfb-run.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

struct Run {
  bool ok = false;
  double wallMs = 0;        // from the start until the program has exited
  double firstFrameMs = 0;  // from the start until the first frame ended (the game's own log)
  double peakMb = 0;
};

/// Runs the game in a window for `frames` frames on a fresh data folder.
Run RunGame(int frames, bool autoplay) {
  Run run;
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("splitfire-start-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::vector<std::string> args = {SPLITFIRE_APP, "--frames",  std::to_string(frames), "--seed", "1",
                                   "--data-dir",  dir.string()};
  if (autoplay) args.push_back("--autoplay");
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = fork();
  if (pid == 0) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    freopen("/dev/null", "w", stdout);
    freopen("/dev/null", "w", stderr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
    run.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // The game's own count: the child's rusage would carry this benchmark's peak over the exec.
    std::ifstream log(dir / "log.txt");
    std::string line;
    const std::regex ended(R"(ending ([0-9.]+) ms after the start)"), peak(R"(peak resident memory ([0-9.]+) MB)");
    std::smatch m;
    while (std::getline(log, line)) {
      if (std::regex_search(line, m, ended)) {
        run.firstFrameMs = std::stod(m[1]);
        run.ok = true;
      }
      if (std::regex_search(line, m, peak)) run.peakMb = std::stod(m[1]);
    }
  }
  std::filesystem::remove_all(dir);
  return run;
}

void BM_ColdStartToFirstFrame(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("needs a display (run under xvfb-run)");
    return;
  }
  double wall = 0, peak = 0;
  for (auto _ : state) {
    Run run = RunGame(1, false);
    if (!run.ok) {
      state.SkipWithError("the game did not run");
      return;
    }
    state.SetIterationTime(run.firstFrameMs * 1e-3);
    wall += run.wallMs;
    peak = std::max(peak, run.peakMb);
  }
  state.counters["untilExitMs"] = wall / static_cast<double>(state.iterations());
  state.counters["peakMB"] = peak;
}
BENCHMARK(BM_ColdStartToFirstFrame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

/// Ten seconds of autoplay in a window: the most memory the program held at once.
void BM_WindowRunPeakMemory(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("needs a display (run under xvfb-run)");
    return;
  }
  double peak = 0;
  for (auto _ : state) {
    Run run = RunGame(600, true);
    if (!run.ok) {
      state.SkipWithError("the game did not run");
      return;
    }
    state.SetIterationTime(run.wallMs * 1e-3);
    peak = std::max(peak, run.peakMb);
  }
  state.counters["peakMB"] = peak;
}
BENCHMARK(BM_WindowRunPeakMemory)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace
