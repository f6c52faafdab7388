#pragma once
#include <stdexcept>
#include <string>

/// The only text encoding the store uses; std::string holds its bytes as they are.
enum class TextEncoding { UTF8 };

/// The Base64 wrapping of a profile's JSON in its save record.
class Obfuscator {
 public:
  Obfuscator() = delete;

  /// Standard Base64 of the bytes of `data`.
  static std::string Encode(const std::string& data);
  static std::string Encode(const std::string& data, TextEncoding fromEncoding);
  /// The bytes of the Base64 text `data`. Throws std::invalid_argument when `data` is not
  /// standard padded Base64.
  static std::string Decode(const std::string& data);
  static std::string Decode(const std::string& data, TextEncoding toEncoding);
};
