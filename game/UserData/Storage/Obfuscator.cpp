#include "UserData/Storage/Obfuscator.h"

#include "engine/crypto/Base64.h"

std::string Obfuscator::Encode(const std::string& data) { return Encode(data, TextEncoding::UTF8); }

std::string Obfuscator::Encode(const std::string& data, TextEncoding /*fromEncoding*/) {
  return engine::crypto::Base64Encode(data);
}

std::string Obfuscator::Decode(const std::string& data) { return Decode(data, TextEncoding::UTF8); }

std::string Obfuscator::Decode(const std::string& data, TextEncoding /*toEncoding*/) {
  auto bytes = engine::crypto::Base64Decode(data);
  if (!bytes) throw std::invalid_argument("the text is not Base64");
  return *bytes;
}
