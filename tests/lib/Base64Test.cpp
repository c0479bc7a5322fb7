/*
 * Checks Base64 in both directions: fixed pairs pin the exact text, malformed inputs must decode
 * to an empty optional, and random bytes must survive a round trip. The fixed pairs are C strings
 * and cannot hold a zero byte, so only the random part can cover those.
 */
#include <gtest/gtest.h>

#include <random>

#include "lib/Base64.h"

struct Vector {
  const char* plain;
  const char* encoded;
};

TEST(Base64, EncodesAndDecodesTheStandardVectors) {
  // The lengths cover no pad, one pad and two pads. The last row has bytes above 0x7F: ff fe fd
  // splits into the 6-bit values 63, 63, 59, 61, which gives "//79".
  const Vector vectors[] = {{"", ""},
                            {"f", "Zg=="},
                            {"fo", "Zm8="},
                            {"foo", "Zm9v"},
                            {"foob", "Zm9vYg=="},
                            {"fooba", "Zm9vYmE="},
                            {"foobar", "Zm9vYmFy"},
                            {"\xff\xfe\xfd", "//79"}};
  for (const auto& v : vectors) {
    EXPECT_EQ(Base64::Encode(v.plain), v.encoded) << v.plain;
    EXPECT_EQ(Base64::Decode(v.encoded), std::string(v.plain)) << v.encoded;
  }
}

TEST(Base64, RejectsWhatIsNotBase64) {
  const char* bad[] = {"Zg=",       // length not a multiple of 4
                       "Z===",      // three pads
                       "Zg==Zg==",  // padding in the middle
                       "Zm9v!A==",  // character outside the alphabet
                       "Zg=a",      // data after a pad
                       "Zm9v\n",    // line break
                       "Zm 9"};
  for (const char* text : bad) EXPECT_FALSE(Base64::Decode(text).has_value()) << text;
}

TEST(Base64, RoundTripsEveryLengthOfRandomBytes) {
  // A fixed seed gives the same bytes on every run, so a failing length can be repeated.
  std::mt19937 rng(7);
  for (size_t length = 0; length < 70; ++length) {
    std::string bytes(length, '\0');
    for (auto& c : bytes) c = static_cast<char>(rng());
    EXPECT_EQ(Base64::Decode(Base64::Encode(bytes)), bytes) << length;
  }
}
