// The on-screen keyboard: the board's own, worked by the pointer, and the screen that the driver lends to it.
#include "gui/widgets/base/Surroundings.h"
#include "gui/widgets/editors/EditBox.h"
#include "platform/base/Protocol.h"
#include "platform/services/OnScreenKeyboard.h"
#include "screens/run/GraphicalSetup.h"
#include "screens/save/SettingText.h"
#include "screens/tree/Pages.h"
#include "screens/tree/SetupTree.h"
#include "tests/host/Isolation.h"
#include "tests/support/RunningSetup.h"

namespace {

using namespace Host;

// Works the on-screen keyboard as a user does: a click in a field brings it up, and clicks at the
// middles of its keys type. Results are read in two places, the setting's value through ValueOf
// and the text still in the edit box through InTheField, since the two differ until Enter. The
// position is asked of the protocol each time, so taps still land after the keyboard has moved or
// changed its layout. One test puts a hook into the protocol to get hold of the screen that is
// lent to the keyboard.
ON_SCREEN_KEYBOARD_PROTOCOL& Keyboard() { return *Locate<ON_SCREEN_KEYBOARD_PROTOCOL>(); }

// GetPosition fills in Y before X, the reverse of the order in FromSize.
Rect KeyboardRect() {
  UINT32 X, Y, Width, Height;
  Keyboard().GetPosition(&Keyboard(), 0, &Y, &X);
  Keyboard().GetSize(&Keyboard(), &Width, &Height);
  return Rect::FromSize(X, Y, Width, Height);
}

// Keys by their middles, from the keyboard's corner.
constexpr Point KEY_A{107, 108}, KEY_1{74, 28}, SHIFT{50, 148}, CAPS_LOCK{40, 108}, BACKSPACE{620, 28}, ENTER{620, 108};
// One place means different keys in different layouts: {30, 28} is 7 on this pad and C on the
// hexadecimal one. Each set of points holds only while its own layout is up.
constexpr Point PAD_7{30, 28}, PAD_BACKSPACE{170, 28}, PAD_ENTER{170, 148};
constexpr Point HEX_C{30, 28}, HEX_F{162, 28}, HEX_0{30, 148}, HEX_3{162, 148}, HEX_BACKSPACE{52, 188},
    HEX_ENTER{140, 188};

// The corner is read again for each key, so a tap needs no knowledge of earlier drags.
void Tap(std::initializer_list<Point> Keys) {
  for (const Point Key : Keys) Click(Point{KeyboardRect().Left, KeyboardRect().Top} + Key);
}

// The field must be in focus before its view can be asked for its place. The click goes 10 pixels
// inside the top right corner, and the rectangle returned is the one from before the keyboard came
// up.
Rect ClickFieldOf(std::u16string_view Prompt) {
  GoToQuestion(Prompt);
  const Rect Field = GetFocusedNode()->GetView()->GetRect();
  Click({Field.Right - 10, Field.Top + 10});
  return Field;
}

std::u16string ValueOf(std::u16string_view Prompt) {
  return std::u16string{ViewOf(GetSettingText(FindQuestion(Prompt)))};
}

TEST(OnScreenKeyboard, TypesTextsAndNumbersAndLeavesThePageBeneathAlone) {
  EnterSetup();
  const Rect Field = ClickFieldOf(u"Asset Tag");
  EXPECT_FALSE(KeyboardRect().Intersects(Field));
  // Shift serves one key and caps lock stays on but spares the digits: A, a, then shifted 1 as !,
  // then A, 1, 1, with the last 1 taken back. That leaves Aa!A1, which Enter stores.
  Tap({SHIFT, KEY_A, KEY_A, SHIFT, KEY_1, CAPS_LOCK, KEY_A, KEY_1, KEY_1, BACKSPACE, ENTER});
  EXPECT_EQ(ValueOf(u"Asset Tag"), u"Aa!A1");
  EXPECT_FALSE(Keyboard().Visible);

  ClickFieldOf(u"POST Delay Time (seconds)");
  // A numeric field brings up the number pad. The backspace clears the old value, so 7 stands
  // alone.
  Tap({PAD_BACKSPACE, PAD_7, PAD_ENTER});
  EXPECT_EQ(ValueOf(u"POST Delay Time (seconds)"), u"7");
}

// Gives a marker text if there is no focus, no widget or no edit box, so that a comparison fails
// with a readable message instead of following a null pointer.
std::u16string InTheField() {
  const SetupTreeNode* Node = GetFocusedNode();
  const CEditBox* Box = Node && Node->Widget ? Node->Widget->GetView()->OwnerAs<CEditBox>() : nullptr;
  return Box ? std::u16string{Box->Label->GetText()} : u"(no field)";
}

// The first Esc gives the field back its value and leaves the page as it is; the next one goes up a level, and the
// value that a save would store is the one from before the typing.
TEST(OnScreenKeyboard, EscTakesBackWhatWasTypedByKeysOrOnTheKeyboard) {
  const struct {
    const char16_t* Prompt;
    std::function<void()> Typing;
  } Cases[] = {
      {u"POST Delay Time (seconds)", [] { Type(u"7"); }},   {u"POST Delay Time (seconds)", [] { Type(u"\b\b"); }},
      {u"POST Delay Time (seconds)", [] { Tap({PAD_7}); }}, {u"Asset Tag", [] { Type(u"xy"); }},
      {u"Asset Tag", [] { Tap({KEY_A, KEY_1}); }},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(&Case - Cases);
    EXPECT_TRUE(InChildProcess([&] {
      EnterSetup();
      const std::u16string Kept = ValueOf(Case.Prompt);
      ClickFieldOf(Case.Prompt);
      Case.Typing();
      // Shows that the typing did reach the field; otherwise the check after Esc would pass with
      // nothing to take back.
      EXPECT_NE(InTheField(), Kept);
      Press(SCAN_ESC);
      EXPECT_TRUE(Shows(Case.Prompt));
      EXPECT_EQ(InTheField(), Kept);
      Press(SCAN_ESC);
      EXPECT_FALSE(Shows(Case.Prompt));
      EXPECT_EQ(ValueOf(Case.Prompt), Kept);
      return true;
    }));
  }
}

TEST(OnScreenKeyboard, HexadecimalDigitsHaveAPadOfTheirOwn) {
  EnterSetup();
  ClickFieldOf(u"Asset Tag");
  const Rect Full = KeyboardRect();
  // Asset Tag brings up the full layout, so the hexadecimal one is asked for directly while the
  // field has the focus.
  InSetup([] { gEditBoxServices.ShowKeyboard(KeyboardLayout::HexDigits); });
  ASSERT_TRUE(Keyboard().Visible);
  EXPECT_LT(KeyboardRect().Width(), Full.Width() / 2);
  Tap({HEX_C, HEX_F, HEX_0, HEX_BACKSPACE, HEX_3, HEX_ENTER});
  EXPECT_EQ(ValueOf(u"Asset Tag"), u"CF3");
  EXPECT_FALSE(Keyboard().Visible);
}

TEST(OnScreenKeyboard, IsDraggedOnlyByItsFrameAndStaysOnTheScreen) {
  EnterSetup();
  ClickFieldOf(u"Asset Tag");
  const Rect Start = KeyboardRect();
  // Starts close to the middle of the A key, inside the keyboard's rectangle, where a drag must
  // not move it.
  Drag({Start.Left + 100, Start.Top + 100}, {Start.Left + 200, Start.Top + 20});
  EXPECT_EQ(KeyboardRect(), Start);
  // The frame lies outside the rectangle, here 20 pixels above it. The pointer goes 30 down and so
  // far left that the left edge would end at 150 minus the width; with keys out at 620 that is
  // below zero, so the edge stops at 2.
  Drag({Start.Right - 50, Start.Top - 20}, {100, Start.Top + 10});
  EXPECT_EQ(KeyboardRect(), Start.Moved(2 - Start.Left, 30));
  // A single a shows that the keys moved along with the frame and that the drag begun on this key
  // typed nothing.
  Tap({KEY_A, ENTER});
  EXPECT_EQ(ValueOf(u"Asset Tag"), u"a");
}

TEST(OnScreenKeyboard, GoesWithItsFieldAndIsLetGoWhenSetupEnds) {
  const std::function<void()> Ways[] = {
      [] {
        Click({900, 20});
      },
      [] { Press(SCAN_UP); },
      [] { Press(SCAN_F3); },
  };
  EnterSetup();
  for (const auto& Leave : Ways) {
    ClickFieldOf(u"Asset Tag");
    ASSERT_TRUE(Keyboard().Visible);
    Leave();
    EXPECT_FALSE(Keyboard().Visible) << &Leave - Ways;
  }
  // Quits with the keyboard still up, so that ending setup itself has to hide it and take back the
  // screen.
  ClickFieldOf(u"Asset Tag");
  InSetup(QuitGraphicalSetup);
  EXPECT_FALSE(Keyboard().Visible);
  EXPECT_EQ(Keyboard().SetMode(&Keyboard(), KEYBOARD_MODE::Text), EFI_NOT_READY) << "it has no screen any more";
}

TEST(OnScreenKeyboard, WithoutOneAFieldTakesKeys) {
  EnterSetup();
  ASSERT_EQ(UninstallProtocol(HandlesWith(Keyboard().Guid)[0], &Keyboard()), EFI_SUCCESS);
  ClickFieldOf(u"Asset Tag");
  Type(u"ab\r");
  EXPECT_EQ(ValueOf(u"Asset Tag"), u"ab");
}

EFI_GRAPHICS_OUTPUT_PROTOCOL* gLent;
decltype(ON_SCREEN_KEYBOARD_PROTOCOL::SetGraphicsOutput) gSetGraphicsOutput;

// Stands in for SetGraphicsOutput: it notes the screen, whatever On says, and passes the call on
// so that the keyboard works as usual.
EFI_STATUS EFIAPI NoteLentScreen(ON_SCREEN_KEYBOARD_PROTOCOL* This, EFI_GRAPHICS_OUTPUT_PROTOCOL* Screen, BOOLEAN On) {
  gLent = Screen;
  return gSetGraphicsOutput(This, Screen, On);
}

TEST(OnScreenKeyboard, WhatItDrawsOrReadsIsCutToItsRectangle) {
  EnterSetup();
  // The hook has to be in place before the click that brings up the keyboard, or gLent would still
  // be null when it is used below.
  gSetGraphicsOutput = std::exchange(Keyboard().SetGraphicsOutput, NoteLentScreen);
  ClickFieldOf(u"Asset Tag");
  const Rect Keys = KeyboardRect();

  constexpr INT32 Side = 20;
  constexpr UINT32 Red = 0xFF0000;
  for (const Point Corner : {Point{Keys.Left, Keys.Top}, Point{Keys.Right, Keys.Bottom}}) {
    // The square is centred on a corner, so it reaches 10 pixels to either side and only about a
    // quarter of it lies on the keyboard. Both calls must still succeed.
    const Rect Area = Rect::FromSize(Corner.X - Side / 2, Corner.Y - Side / 2, Side, Side);
    // Read starts as zeros, so a pixel that the cut read skips keeps Red at 0 and can be told from
    // the red just drawn.
    std::vector<EFI_GRAPHICS_OUTPUT_BLT_PIXEL> Drawn(Side * Side, {.Red = 0xFF}), Read(Side * Side);
    ASSERT_EQ(gLent->Blt(gLent, Drawn.data(), EfiBltBufferToVideo, 0, 0, Area.Left, Area.Top, Side, Side, 0),
              EFI_SUCCESS);
    ASSERT_EQ(gLent->Blt(gLent, Read.data(), EfiBltVideoToBltBuffer, Area.Left, Area.Top, 0, 0, Side, Side, 0),
              EFI_SUCCESS);
    Settle();
    for (INT32 Index = 0; Index < Side * Side; ++Index) {
      // Turns the index into a place row by row: 45 is column 5 of row 2.
      const INT32 X = Area.Left + Index % Side, Y = Area.Top + Index / Side;
      ASSERT_EQ(ColorAt(X, Y) == Red, Keys.Contains(X, Y));
      ASSERT_EQ(Read[Index].Red == 0xFF, Keys.Contains(X, Y));
    }
  }
}

}  // namespace
