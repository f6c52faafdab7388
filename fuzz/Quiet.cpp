// Every target starts here once: the loaders log each bad input they meet, which would bury the
// fuzzer's own report.
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  engine::Log::SetStderrEnabled(false);
  return 0;
}
