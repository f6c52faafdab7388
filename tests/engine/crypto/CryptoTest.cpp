#include <gtest/gtest.h>

#include "engine/crypto/Base64.h"
#include "engine/crypto/Sha256.h"

using engine::crypto::Base64Decode;
using engine::crypto::Base64Encode;
using engine::crypto::Sha256Hex;

TEST(CryptoTest, Sha256KnownVectors) {
  EXPECT_EQ(Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(CryptoTest, Base64RoundTripsPaddedAndUnpaddedTexts) {
  struct Case {
    std::string plain;
    std::string encoded;
  };
  const Case cases[] = {
      {"", ""},
      {"f", "Zg=="},    // two padding characters
      {"fo", "Zm8="},   // one
      {"foo", "Zm9v"},  // none
      {"foob", "Zm9vYg=="},
      {"{\"a\":1}", "eyJhIjoxfQ=="},
      {"\xE6\x98\x9F\xE6\x9C\x9F", "5pif5pyf"},  // UTF-8 bytes pass through untouched
      {std::string("a\0b", 3), "YQBi"},          // embedded NUL is data, not an end
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Base64Encode(c.plain), c.encoded) << c.plain;
    auto decoded = Base64Decode(c.encoded);
    ASSERT_TRUE(decoded.has_value()) << c.encoded;
    EXPECT_EQ(*decoded, c.plain) << "no trailing NULs from the padding: " << c.encoded;
    EXPECT_EQ(decoded->size(), c.plain.size());
  }
  std::string all;
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<char>(i));
  for (size_t n = 0; n <= all.size(); n += 37) {
    EXPECT_EQ(Base64Decode(Base64Encode(all.substr(0, n))), all.substr(0, n));
  }
}

TEST(CryptoTest, Base64RejectsTextThatIsNotStandardBase64) {
  const char* bad[] = {
      "Zg",        // unpadded
      "Zg=",       // wrong length
      "Z===",      // too much padding
      "Zg==Zg==",  // padding in the middle
      "Zm9v!",     // outside the alphabet
      "Zm9-",      // URL-safe alphabet is not the standard one
      "Zm 9v",     // whitespace
      "Zm9v\n",    // line break
      "=Zm9",      // padding first
      "not base64 at all",
  };
  for (const char* text : bad) EXPECT_FALSE(Base64Decode(text).has_value()) << text;
}
