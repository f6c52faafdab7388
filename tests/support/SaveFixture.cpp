/*
 * Builds a save record whose check is the SHA-256 hex of the Base64 text, not of the JSON.
 */
#include "support/SaveFixture.h"

#include "engine/crypto/Base64.h"
#include "engine/crypto/Sha256.h"

namespace storage_test {

std::string RecordFor(const std::string& json) {
  std::string data = engine::crypto::Base64Encode(json);
  return "{\"data\":\"" + data + "\",\"check\":\"" + engine::crypto::Sha256Hex(data) + "\"}";
}

}  // namespace storage_test
