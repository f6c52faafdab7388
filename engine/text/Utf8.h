#pragma once
#include <string>
#include <string_view>

namespace engine::utf8 {

/// Code point shown in place of bytes that are not valid UTF-8.
inline constexpr char32_t kReplacement = 0xFFFD;

/// Decodes UTF-8; every invalid, overlong or truncated sequence becomes one U+FFFD, so any
/// byte string decodes without failing.
std::u32string Decode(std::string_view text);
void Append(std::string& out, char32_t codePoint);
std::string Encode(std::u32string_view text);

}  // namespace engine::utf8
