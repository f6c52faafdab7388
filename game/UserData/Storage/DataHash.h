#pragma once
#include <string>

/// The check value of a save record: detects damage, not tampering (no key, no salt).
class DataHash {
 public:
  DataHash() = delete;

  /// SHA-256 of the UTF-8 bytes of `text` as 64 lowercase hexadecimal digits.
  static std::string CreateCheck(const std::string& text);

 private:
  friend class StorageUtility;
  static std::string CreateSHA256(const std::string& text);
};
