// Scrambling of headers, names and texts.
#include <gtest/gtest.h>

#include "quillstack/file_keys.h"
#include "quillstack/scramble.h"

namespace pp::qs {
namespace {

const std::string kDatabaseHeader = "2000_Zephyrix Softwares_Quillstack_2.0_database file";

TEST(Scramble, AddsTheKeyFollowedByAZeroByte) {
  const std::uint8_t key[] = {1, 2, 3};
  // The key 1, 2, 3 is added as the cycle 1, 2, 3, 0, wrapping at 256: the fifth 0x10 gains 1
  // again, and 0xFF plus 2 becomes 0x01.
  EXPECT_EQ(Scramble(std::string("\x10\x10\x10\x10\x10\xFF", 6), key), std::string("\x11\x12\x13\x10\x11\x01", 6));
  EXPECT_EQ(Unscramble(std::string("\x11\x12\x13\x10\x11\x01", 6), key), std::string("\x10\x10\x10\x10\x10\xFF", 6));
}

TEST(Scramble, EveryNinthHeaderByteIsLeftPlainByTheEightLetterKey) {
  // ScrambleOn is shared by all tests here and is turned off further down, so each test that
  // scrambles sets it first.
  ScrambleOn = true;
  const std::string scrambled = Scramble(kDatabaseHeader, HeaderKeyBytes());
  ASSERT_EQ(scrambled.size(), kDatabaseHeader.size());
  for (std::size_t i = 0; i < scrambled.size(); ++i) {
    // The key and the zero byte after it make a cycle of nine, so bytes 8, 17, 26 and on get zero
    // added.
    if (i % 9 == 8) {
      EXPECT_EQ(scrambled[i], kDatabaseHeader[i]) << i;
    } else {
      EXPECT_NE(scrambled[i], kDatabaseHeader[i]) << i;
    }
  }
}

TEST(Scramble, RoundTripsEveryByteWithThePassCode) {
  ScrambleOn = true;
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(Unscramble(Scramble(all, PassCodeBytes()), PassCodeBytes()), all);
}

TEST(Scramble, OffOrEmptyKeyCopiesTheText) {
  const std::uint8_t key[] = {9};
  ScrambleOn = false;
  EXPECT_EQ(Scramble("abc", key), "abc");
  EXPECT_EQ(Unscramble("abc", key), "abc");
  ScrambleOn = true;
  // An empty key copies the text even with scrambling on.
  EXPECT_EQ(Scramble("abc", {}), "abc");
}

}  // namespace
}  // namespace pp::qs
