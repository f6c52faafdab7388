#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Task.h"

namespace engine {

/// The publishing SDK's cloud save, reduced to the one operation the game uses: upload a JSON
/// text under a key. The returned task completes or faults on the main thread, never inside the
/// call.
class CloudSave {
 public:
  virtual ~CloudSave() = default;
  virtual Task<void> Upload(const std::string& key, const std::string& jsonText) = 0;

  /// A key may hold only [A-Za-z0-9_-] (and is not empty), so it can never change a path.
  static bool IsValidKey(std::string_view key);

  /// The process-wide service. Until one is installed every upload faults ("cloud save is not
  /// available").
  static CloudSave& Current();
  /// Installs `service` (nullptr restores the unavailable one).
  static void SetCurrent(std::shared_ptr<CloudSave> service);
};

/// Installs a service for a scope and restores the previous one after (tests).
class ScopedCloudSave {
 public:
  explicit ScopedCloudSave(std::shared_ptr<CloudSave> service);
  ~ScopedCloudSave();
  ScopedCloudSave(const ScopedCloudSave&) = delete;
  ScopedCloudSave& operator=(const ScopedCloudSave&) = delete;

 private:
  std::shared_ptr<CloudSave> previous_;
};

}  // namespace engine
