/*
 * Holds the process-wide cloud save service, with a default that faults each upload. The slot is
 * never left empty, so Current can dereference it unchecked.
 */
#include "engine/sdk/CloudSave.h"

#include "engine/core/MainThread.h"

namespace engine {
namespace {

class UnavailableCloudSave : public CloudSave {
 public:
  Task<void> Upload(const std::string& key, const std::string& /*jsonText*/) override {
    TaskCompletionSource<void> source;
    // Posted rather than set here, so the caller has the task in hand before it faults.
    MainThread::Post(
        [source, key]() mutable { source.SetError("cloud save is not available (upload of " + key + ")"); });
    return source.task();
  }
};

std::shared_ptr<CloudSave>& CurrentSlot() {
  static std::shared_ptr<CloudSave> current = std::make_shared<UnavailableCloudSave>();
  return current;
}

}  // namespace

bool CloudSave::IsValidKey(std::string_view key) {
  if (key.empty()) return false;
  for (char c : key) {
    bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

CloudSave& CloudSave::Current() { return *CurrentSlot(); }

void CloudSave::SetCurrent(std::shared_ptr<CloudSave> service) {
  CurrentSlot() = service ? std::move(service) : std::make_shared<UnavailableCloudSave>();
}

// The old service is copied before the body replaces it. Nested scopes must end in reverse order,
// or the wrong service is restored.
ScopedCloudSave::ScopedCloudSave(std::shared_ptr<CloudSave> service) : previous_(CurrentSlot()) {
  CloudSave::SetCurrent(std::move(service));
}

ScopedCloudSave::~ScopedCloudSave() { CloudSave::SetCurrent(std::move(previous_)); }

}  // namespace engine
