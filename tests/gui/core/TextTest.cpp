/*
 * Measures and draws text and checks line breaks, colour escapes, alignment, fitting, the
 * ellipsis, the caret and the shadow. The fixture puts one white label of 200 by 100 pixels at
 * (100, 300); Ink lets the screen settle and returns the bounds of what the label has drawn.
 * Several tests take such bounds as a reference and expect the next drawing to match it or to be
 * moved by a computed distance, so they do not depend on the shapes of the glyphs.
 */
#include "gui/core/Tooltip.h"
#include "gui/core/text/TextMeasure.h"
#include "gui/port/FontFiles.h"
#include "tests/support/GuiFixture.h"

namespace {

// Lines stand 22 pixels apart, and a view fitted to n lines is n * PITCH + 4 high.
constexpr INT32 SIZE = 18, PITCH = SIZE + 4;

class Text : public GuiFixture {
 protected:
  void SetUp() override {
    GuiFixture::SetUp();
    Label = MakeWidget<CTextLabel>(Pages());
    View = Label->GetView();
    View->SetPosition({100, 300});
    View->SetSize(200, 100);
    View->SetColor(0xFFFFFFFF);
  }

  static TextFont Face() { return {FindTypeface(nullptr), SIZE}; }
  static INT32 WidthOf(TextView Piece) { return MeasureText(Piece, Face()); }

  // In the label's own coordinates.
  Rect Ink() {
    Settle();
    // Ink at (103, 305) on the screen is returned as (3, 5).
    return InkBounds(View->GetRect()).Moved(-View->GetX(), -View->GetY());
  }

  bool Shows(UINT32 Color) {
    Settle();
    for (INT32 Y = 300; Y < 400; ++Y) {
      for (INT32 X = 100; X < 300; ++X) {
        if (Host::ColorAt(X, Y) == Color) return true;
      }
    }
    return false;
  }

  CTextLabel* Label;
  CView* View;
};

TEST_F(Text, LinesBreakAtWordsIdeographsFeedsOrAsALastResortAnywhere) {
  // The result counts code units, including the blanks and the feed that end the line, even where
  // the blanks go past the width. When not even one character fits, one is taken all the same, so
  // a caller's loop moves on; a surrogate pair stays together as 2 units. Japanese breaks between
  // ideographs, but ？ may not begin a line, so か goes down with it, and 「 may not end one.
  const struct {
    TextView Whole;
    INT32 Width;
    TextView Line;
  } Cases[] = {
      {u"one two", WidthOf(u"one two"), u"one two"},
      {u"one two", WidthOf(u"one two") - 1, u"one "},
      {u"one   two", WidthOf(u"one"), u"one   "},
      {u"one \n two", WidthOf(u"one"), u"one \n"},
      {u"one\ntwo", 1000, u"one\n"},
      {u"unbreakable", WidthOf(u"unb") + 1, u"unb"},
      {u"wide", 1, u"w"},
      {u"\U0001F600x", 1, u"\U0001F600"},
      {u"\xD83D", 1, u"\xD83D"},
      {u"経由で BIOS を更新", WidthOf(u"経由で BIOS を更"), u"経由で BIOS を更"},
      {u"しますか？", WidthOf(u"しますか"), u"します"},
      {u"を「更新」", WidthOf(u"を「"), u"を"},
      {u"BIOSを", WidthOf(u"BIOS"), u"BIOS"},
  };
  for (const auto& Case : Cases) {
    EXPECT_EQ(FindLineBreak(Case.Whole, Face(), Case.Width), Case.Line.size()) << Host::ToUtf8(Case.Whole);
  }
  // A line that breaks anywhere keeps what ends inside its box, and takes a character when none does.
  EXPECT_EQ(CountFittingChars(u"abcdef", Face(), WidthOf(u"abc")), 3u);
  EXPECT_EQ(CountFittingChars(u"abcdef", Face(), WidthOf(u"abcd") - 1), 3u);
  EXPECT_EQ(CountFittingChars(u"wide", Face(), 1), 1u);
}

TEST_F(Text, EscapesColourTheTextAndTakeNoRoom) {
  // An escape may also be spelled out as a backslash and x1b. With [1;31;40m the text changes its
  // colour, while [31m and [m leave the label's white.
  const std::pair<const CHAR16*, UINT32> Cases[] = {
      {u"\x1B[1;31;40mHHH", 0xFF0037}, {u"\\x1b[1;32;40mHHH", 0x178918},     {u"\x1B[31mHHH", 0xFFFFFF},
      {u"\x1B[mHHH\x1B[m", 0xFFFFFF},  {u"H\x1B[m\x1B[1;44;0mHH", 0xFFFF10},
  };
  Label->Restyle().FontSize = 40;
  Label->SetText(u"HHH");
  const Rect Plain = Ink();
  for (const auto& [Source, Color] : Cases) {
    Label->SetText(Source);
    EXPECT_TRUE(Shows(Color)) << Host::ToUtf8(Source);
    EXPECT_EQ(Ink(), Plain) << Host::ToUtf8(Source);
  }
  Label->SetText(u"\x1B[1;99;40mHHH");
  EXPECT_TRUE(Ink().Empty()) << "an unknown code is black";
}

TEST_F(Text, AlignmentMovesTheWholeBlockAndLosesNoLine) {
  Label->Restyle().VAlign = Alignment::Start;
  Label->SetText(u"H\nH\nH");
  const Rect TopLeft = Ink();
  EXPECT_GT(TopLeft.Height(), 2 * PITCH);
  Label->Restyle().VAlign = Label->Restyle().HAlign = Alignment::End;
  // Three lines of 22 take 66 of the 100 pixels, so the block moves down by 34 at the end and by
  // 17 in the centre. The single line further down is centred at 39.
  EXPECT_EQ(Ink(), TopLeft.Moved(200 - WidthOf(u"H"), 100 - 3 * PITCH));
  Label->Restyle().VAlign = Label->Restyle().HAlign = Alignment::Center;
  EXPECT_NEAR(Ink().Left, TopLeft.Left + (200 - WidthOf(u"H")) / 2, 1);
  EXPECT_EQ(Ink().Top, TopLeft.Top + (100 - 3 * PITCH) / 2);

  Label->Restyle().MultiLine = false;
  EXPECT_EQ(Ink().Top, TopLeft.Top + (100 - PITCH) / 2);
  EXPECT_LT(Ink().Height(), PITCH);
}

TEST_F(Text, TheViewFitsACopyOfTheText) {
  View->SetFitHeight(true);
  std::u16string Long;
  for (int Line = 0; Line < 60; ++Line) Long += u"line\n";
  // The temporary string is gone when the statement ends, so the label must draw from a copy. 60
  // lines of 22 plus 4 make 1324 pixels; with the bottom set to 700, the last line shows just
  // above it.
  Label->SetText(std::u16string{Long}.c_str());
  View->SetY(700 - View->GetHeight());
  Settle();
  EXPECT_EQ(View->GetHeight(), 60 * PITCH + 4);
  EXPECT_FALSE(InkBounds({100, 700 - PITCH, 300, 700}).Empty());

  View->SetY(300);
  View->SetFitToChildren(true);
  Label->Restyle().PaddingX = 5;
  Label->SetText(u"Fitted text");
  EXPECT_EQ(View->GetRect(), Rect::FromSize(100, 300, WidthOf(u"Fitted text") + 10, PITCH + 4));
  Label->SetText(nullptr);
  EXPECT_TRUE(Ink().Empty());
}

// A model name of 40 characters, as a drive reports it, with the colour escapes of the board's texts.
TEST_F(Text, ATextPastItsLastLineEndsInAnEllipsisInsideTheBox) {
  constexpr TextView Drive = u"\x1B[;37;mSATA6G_1: \x1B[;45;mWDC WD4005FZBX-00K5WB0 SATA 4TB HDD ABCDE (4000.7GB)";
  Label->Restyle().MaxLines = 1;
  for (const bool MultiLine : {true, false}) {
    for (const Alignment Across : {Alignment::Start, Alignment::Center, Alignment::End}) {
      SCOPED_TRACE(testing::Message() << MultiLine << " " << static_cast<int>(Across));
      Label->Restyle().MultiLine = MultiLine;
      Label->Restyle().HAlign = Across;
      Label->SetText(Drive);
      const Rect Cut = Ink();
      EXPECT_LT(Cut.Height(), PITCH);
      EXPECT_GE(Cut.Left, 0);
      EXPECT_LE(Cut.Right, 200);
      // The cut line must nearly fill the box: less may stay free than one wide letter and the
      // dots would take.
      EXPECT_GT(Cut.Width(), 200 - WidthOf(u"W..."));
      EXPECT_TRUE(Shows(0xFFFFFF)) << "the model keeps its colour";
    }
  }

  // Up to its lines the text is drawn as it stands; the view fits no more lines than it may have.
  Label->Restyle() = {.HAlign = Alignment::Start, .VAlign = Alignment::Start, .MaxLines = 2};
  View->SetFitHeight(true);
  Label->SetText(u"AMD Ryzen 9 5950X\n16-Core Processor");
  const Rect Whole = Ink();
  // Zero sets no limit, as the text of more than three lines below shows.
  Label->Restyle().MaxLines = 0;
  EXPECT_EQ(Ink(), Whole);
  Label->SetText(u"AMD Ryzen Threadripper PRO 5995WX 64-Cores Processor with a name as long as three lines");
  EXPECT_GT(View->GetHeight(), 3 * PITCH);
  Label->Restyle().MaxLines = 2;
  Label->SetText(u"AMD Ryzen Threadripper PRO 5995WX 64-Cores Processor with a name as long as two lines");
  EXPECT_EQ(View->GetHeight(), 2 * PITCH + 4);
  EXPECT_LT(Ink().Height(), 2 * PITCH);
  EXPECT_LE(Ink().Right, 200);
}

TEST_F(Text, TheCaretStandsBeforeItsCharacter) {
  // Blanks leave no ink, so the caret is all that is drawn. The index counts the feed too: in " \n
  // " caret 3 stands on the second line, after one blank.
  const struct {
    const CHAR16* Blanks;
    UINTN Caret;
    Point Offset;
  } Cases[] = {{u"   ", 0, {}},
               {u"   ", 2, {WidthOf(u"  "), 0}},
               {u" \n", 2, {0, PITCH}},
               {u" \n  ", 3, {WidthOf(u" "), PITCH}}};
  Label->Restyle().VAlign = Alignment::Start;
  Label->Restyle().Caret = 0;
  const Rect Alone = Ink();
  EXPECT_EQ(Alone.Width(), 1);
  EXPECT_NEAR(Alone.Height(), 16, 1);
  for (const auto& Case : Cases) {
    Label->SetText(Case.Blanks);
    Label->Restyle().Caret = Case.Caret;
    EXPECT_EQ(Ink(), Alone.Moved(Case.Offset.X, Case.Offset.Y)) << Case.Caret;
  }
}

TEST_F(Text, TheShadowFollowsCentredText) {
  Label->Restyle().HAlign = Alignment::Center;
  Label->Restyle().ShadowColor = 0xFFFF0000;
  Label->SetText(u"Shadow");
  const Rect Bare = Ink();
  View->SetDrawShadow(true);
  EXPECT_GT(Ink().Right, Bare.Right);
  EXPECT_TRUE(Bare.Grown(5).Contains(Ink()));
}

TEST_F(Text, TheTooltipWrapsItsTextAlsoAfterItWasShrunkAway) {
  CTooltip& Tooltip = *CDesktop::Instance()->GetTooltip();
  CView& Box = *Tooltip.GetView();
  // The tooltip must wrap to a width of its own, since a width of 0 would leave one character to a
  // line. The expected height is two lines of 16 plus 4 and 6, which is 42.
  Box.SetSize(0, 0);
  Tooltip.SetText(u"A help text that is too long for one line of the box, so that it takes two.");
  Box.SetPosition({400, 100});
  Box.SetVisible(true);
  Settle();
  EXPECT_EQ(InkBounds({300, 0, 1024, 300}), Rect::FromSize(400, 100, 306, 2 * 16 + 4 + 6));
  EXPECT_GT(InkBounds(Box.GetRect(), 0xFFFFFF).Height(), 16);
}

}  // namespace
