/*
 * Checks that a ByteReader reads in either byte order and that a bad length makes it fail
 * permanently.
 */
#include <gtest/gtest.h>

#include "platform/base/ByteReader.h"

namespace {

constexpr UINT8 Sample[] = {1, 2, 3, 4, 5};

TEST(ByteReader, ReadsBothByteOrdersUpToTheLastByte) {
  ByteReader Reader{Sample};
  EXPECT_EQ(Reader.BigU16(), 0x0102);
  EXPECT_EQ(Reader.U24(), 0x050403u);
  EXPECT_TRUE(Reader.Empty());
  EXPECT_FALSE(Reader.Failed());
}

TEST(ByteReader, AnOverlongOrNegativeLengthFailsItForGood) {
  for (const int Length : {6, -1}) {
    ByteReader Reader{Sample};
    EXPECT_TRUE(Reader.Sub(Length).Failed());
    // Seeking back does not clear the failure: the first byte is 1, yet 0 is read.
    Reader.Seek(0);
    EXPECT_EQ(Reader.U8(), 0);
    EXPECT_TRUE(Reader.Failed());
  }
}

}  // namespace
