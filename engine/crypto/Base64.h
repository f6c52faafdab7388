#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine::crypto {

/// Standard Base64 (RFC 4648 alphabet with '+' and '/', '=' padding, no line breaks).
std::string Base64Encode(std::string_view bytes);

/// Decodes standard padded Base64. Returns nullopt for anything else: a length that is not a
/// multiple of 4, characters outside the alphabet, whitespace, or misplaced padding.
std::optional<std::string> Base64Decode(std::string_view text);

}  // namespace engine::crypto
