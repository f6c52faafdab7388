/*
 * Runs shell commands through a pipe, collecting their standard output and exit code; the sqlite3
 * lookup only needs the code.
 */
#include "support/TempFolder.h"

#include <stdio.h>
#include <sys/wait.h>

namespace storage_test {

std::string RunCommand(const std::string& command, int* exitCode) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) {
    if (exitCode) *exitCode = -1;
    return out;
  }
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  int status = pclose(pipe);
  // A command ended by a signal has no exit code, so it reports -1, like a failed popen.
  if (exitCode) *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return out;
}

bool HaveSqliteTool() {
  int code = 0;
  RunCommand("command -v sqlite3 >/dev/null 2>&1", &code);
  return code == 0;
}

}  // namespace storage_test
