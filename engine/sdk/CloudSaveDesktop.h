#pragma once
#include "engine/sdk/CloudSave.h"

namespace engine {

/// The desktop stand-in for the cloud: writes `<data folder>/cloud/<key>.json` (through a
/// temporary file and a rename, so a copy is never half written). The write happens from the
/// frame loop, after the call has returned.
class CloudSaveDesktop : public CloudSave {
 public:
  Task<void> Upload(const std::string& key, const std::string& jsonText) override;
};

}  // namespace engine
