/*
 * Draws through the text screen and layout functions and checks what reaches a simulated console.
 * Drawing goes into a buffer, and a flush sends the cells that differ from what the console shows.
 * The fixture puts its own OutputString in front of the console's, so a test can check both the
 * strings sent and the cells they produced. The layout tests at the end need no screen.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/text/TextLayout.h"
#include "engine/text/TextScreen.h"
#include "platform/base/Text.h"
#include "platform/uefi/SystemTable.h"
#include "tests/host/Screen.h"

namespace {

using Host::CellAt;
using Host::ScreenRow;

std::u16string Blanks(UINTN Count) { return std::u16string(Count, u' '); }

class TextScreen : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(AllocateScreenBuffers(), EFI_SUCCESS);
    // OutputString is a plain function pointer with no context argument, so Output and Sent have
    // to be static. The flush after the swap settles the console before a test draws.
    Output = std::exchange(gST->ConOut->OutputString, Record);
    Flush();
  }

  // What it sent.
  static std::vector<std::u16string> Flush() {
    // Marking a row only has it compared again; unchanged cells are still not sent.
    MarkAllRowsDirty();
    Sent.clear();
    FlushTextScreen();
    return Sent;
  }

 private:
  static EFI_STATUS EFIAPI Record(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* This, const CHAR16* Text) {
    Sent.push_back(Text);
    return Output(This, Text);
  }

  static inline decltype(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL::OutputString) Output;
  static inline std::vector<std::u16string> Sent;
};

TEST_F(TextScreen, ColourSequences) {
  // ANSI and console colours are numbered differently: 44 is background 1 and 41 is background 4.
  // What a sequence doesn't name stays, so 41 turns 0x2E into 0x4E. A 0 or an empty parameter
  // takes away only the bright bit (0x2E to 0x26), and the unknown 99s give colour 0.
  const std::pair<std::u16string, UINT8> Cases[] = {{u"1;37;44m", 0x1F}, {u"0;30;47m", 0x70}, {u"41m", 0x4E},
                                                    {u"0;;m", 0x26},     {u";34;m", 0x21},    {u"1;99;99m", 0x08}};
  for (const auto& [Sequence, Expected] : Cases) {
    // U+FFF0 is a width control and takes no cell, so b lands in column 1.
    DrawString(0, 0, (u"a\x1B[" + Sequence + u"\uFFF0b").c_str(), 0x2E);
    Flush();
    EXPECT_EQ(ScreenRow(0), u"ab");
    EXPECT_EQ(CellAt(0, 0).Attribute, 0x2E);
    EXPECT_EQ(CellAt(1, 0).Attribute, Expected) << Host::ToUtf8(Sequence);
    EXPECT_EQ(CellAt(2, 0).Attribute, 0x07);
  }
}

TEST_F(TextScreen, TextRunsOnIntoTheNextRowButNotOutOfTheBuffer) {
  DrawString(98, 0, u"abcd", 0);
  // Ten cells are left in the last row, but only nine are shown.
  DrawString(90, 30, std::u16string(500, u'x').c_str(), 0x1F);
  DrawString(0, 31, u"below", 0x1F);
  Flush();
  EXPECT_EQ(ScreenRow(0), Blanks(98) + u"ab");
  EXPECT_EQ(ScreenRow(1), u"cd");
  EXPECT_EQ(CellAt(0, 1).Attribute, 0x07);
  EXPECT_EQ(ScreenRow(30), Blanks(90) + u"xxxxxxxxx");  // the last cell would scroll the console

  // The limits grow after the buffers were allocated. Nothing is compared here; the calls only
  // have to stay in bounds.
  gMaxCols = 240;
  gMaxRows = 56;
  DrawBox(0, 0, 240, 56, 0x1F, true, true);
  DrawString(0, 55, u"far", 0x1F);
  Flush();
}

TEST_F(TextScreen, Alignment) {
  using enum TEXT_ALIGNMENT;
  // The field runs from column 2 up to, not including, column 8. Centred abc has three of six
  // cells spare and starts at 2 + 3 / 2 = 3. Centred text is cut to the field, and a wide
  // character that would straddle the edge is dropped whole; right-aligned text that is too long
  // starts at column 2 and runs over.
  const std::tuple<TEXT_ALIGNMENT, const CHAR16*, std::u16string> Cases[] = {
      {Left, u"ab", u"  ab"},           {Right, u"ab", u"      ab"},   {Right, u"abcdefgh", u"  abcdefgh"},
      {Center, u"abc", u"   abc"},      {Center, u"日本", u"   日本"}, {Center, u"abcdefgh", u"  abcdef"},
      {Center, u"a日本語", u"  a日本"},
  };
  for (const auto& [Alignment, Text, Expected] : Cases) {
    ClearTextScreen();
    DrawStringAligned(2, 8, 0, Alignment, Text, 0);
    Flush();
    EXPECT_EQ(ScreenRow(0), Expected);
  }
}

TEST_F(TextScreen, ABoxCoversWhatWasThereUntilTheScreenIsRestored) {
  DrawString(0, 2, u"日本xxxxxxxxxx", 0);
  Flush();
  auto Saved = SaveTextScreen();
  DrawBox(3, 1, 6, 4, 0x1F, true, true);
  DrawWrappedText(4, 2, 4, 2, u"one two three", 0);
  Flush();
  EXPECT_EQ(ScreenRow(1), u"   ┌────┐");
  // The box starts at column 3, in the middle of 本, so the half left in column 2 becomes a blank.
  // The shadow blanks columns 9 and 10, and x resumes at 11.
  EXPECT_EQ(ScreenRow(2), u"日 │one │  xxx");
  EXPECT_EQ(ScreenRow(3), u"   │two │");
  EXPECT_EQ(ScreenRow(4), u"   └────┘");
  EXPECT_EQ(CellAt(8, 4).Attribute, 0x1F);
  EXPECT_EQ(CellAt(10, 5).Attribute, 0x00);

  RestoreTextScreen(std::move(Saved));
  // Restoring updates the console by itself, so no flush is needed before these checks.
  EXPECT_EQ(ScreenRow(1), u"");
  EXPECT_EQ(ScreenRow(2), u"日本xxxxxxxxxx");
}

TEST_F(TextScreen, FillingSparesTheLastRowAndColumn) {
  FillRectangle(0, 0, 100, 31, 0x1F);
  Flush();
  EXPECT_EQ(CellAt(98, 29).Attribute, 0x1F);
  EXPECT_EQ(CellAt(99, 29).Attribute, 0x07);
  EXPECT_EQ(CellAt(0, 30).Attribute, 0x07);
}

TEST_F(TextScreen, AFlushSkipsLongUnchangedStretches) {
  EXPECT_TRUE(Flush().empty());
  // Ten unchanged cells are sent again as blanks, eleven are skipped. After column 88 eleven cells
  // remain, after column 89 only ten.
  const std::pair<UINTN, std::u16string> Cases[] = {
      {10, Blanks(10) + u"x"}, {11, u"x"}, {88, u"x"}, {89, u"x" + Blanks(10)}};
  for (UINTN Row = 0; const auto& [Column, Expected] : Cases) {
    DrawString(Column, ++Row, u"x", 0);
    EXPECT_EQ(Flush(), std::vector{Expected}) << Column;
    EXPECT_EQ(CellAt(Column, Row).Char, u'x');
  }
}

TEST_F(TextScreen, WhatIsDrawnAgainAfterClearingIsShownAgain) {
  for (int Round = 0; Round < 2; ++Round) {
    ClearTextScreen();
    DrawString(0, 0, u"same", 0);
    // Flushed without marking the rows, so clearing and drawing must mark them themselves.
    FlushTextScreen();
    EXPECT_EQ(ScreenRow(0), u"same");
  }
}

TEST_F(TextScreen, ASizeThatTheConsoleLacksFallsBackToModeZero) {
  SetScreenTextMode();
  EXPECT_EQ(gMaxCols, 100u);
  gMaxCols = 77;
  SetScreenTextMode();
  EXPECT_EQ(std::tuple(gMaxCols, gMaxRows, gST->ConOut->Mode->Mode), std::tuple(80u, 24u, 0));
}

TEST(TextLayout, Wraps) {
  // Widths are in cells, and escape sequences take none. A colour still in force is repeated on
  // the continuation line. Width 0 still places one character per line, so wrapping comes to an
  // end.
  const std::tuple<const CHAR16*, UINTN, TextView> Cases[] = {
      {u"", 5, u""},
      {u"one two three", 7, u"one two\nthree\n"},
      {u"abcdefghijkl", 5, u"abcde\nfghij\nkl\n"},
      {u" abcdef", 5, u" abcd\nef\n"},
      {u"a\r\nb\rc\n\nd", 5, u"a\nb\nc\n\nd\n"},
      {u"日本語", 5, u"日本\n語\n"},
      {u"日本", 0, u"日\n本\n"},
      {u"a\x1B[41mbcde\n\x1B[42mf", 3, u"a\x1B[41mbc\n\x1B[41mde\n\x1B[42mf\n"},
      {u"\x1B[1;1;1;1;1;1;1;1mx", 12, u"\x1B[1;1;1;1;1;\n1;1;1mx\n"},  // too long to be a sequence
  };
  for (const auto& [Text, Width, Expected] : Cases) {
    UINT16 Lines;
    EXPECT_EQ(ViewOf(WrapText(Text, Width, &Lines)), Expected);
    EXPECT_EQ(Lines, std::count(Expected.begin(), Expected.end(), u'\n'));
  }
}

TEST(TextLayout, StripsOnlyWholeSequences) {
  // A sequence spelled out with a backslash is removed too, while the unfinished one at the end
  // stays as text.
  EXPECT_EQ(ViewOf(StripAnsiEscapes(u"\x1B[1;37;44mone \\x1b[0mmore\x1B[1;")), u"one more\x1B[1;");
  EXPECT_FALSE(StripAnsiEscapes(nullptr));
}

}  // namespace
