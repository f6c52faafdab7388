#include "engine/crypto/Base64.h"

#include <openssl/evp.h>

#include <limits>

namespace engine::crypto {
namespace {

bool IsAlphabet(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

}  // namespace

std::string Base64Encode(std::string_view bytes) {
  if (bytes.empty()) return {};
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  // EVP_EncodeBlock takes an int length; saves are far below that, but never pass a wrapped one.
  if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max() / 2)) return {};
  int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                          reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  out.resize(n < 0 ? 0 : static_cast<size_t>(n));
  return out;
}

std::optional<std::string> Base64Decode(std::string_view text) {
  if (text.empty()) return std::string();
  if (text.size() % 4 != 0) return std::nullopt;
  if (text.size() > static_cast<size_t>(std::numeric_limits<int>::max())) return std::nullopt;
  // EVP_DecodeBlock skips whitespace and is lax about padding, so check the form first.
  size_t padding = 0;
  if (text[text.size() - 1] == '=') padding = (text[text.size() - 2] == '=') ? 2 : 1;
  for (size_t i = 0; i < text.size() - padding; ++i) {
    if (!IsAlphabet(text[i])) return std::nullopt;
  }
  std::string out(text.size() / 4 * 3, '\0');
  int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                          reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  if (n < 0 || static_cast<size_t>(n) != out.size()) return std::nullopt;
  // The decoder counts the padding as output bytes (zeros); they are not part of the data.
  out.resize(out.size() - padding);
  return out;
}

}  // namespace engine::crypto
