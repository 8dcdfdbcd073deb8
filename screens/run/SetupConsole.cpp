/*
 * Stands in for the firmware's text console: it draws text as bitmaps into a grid of cells centred
 * on the screen. SetupConsole puts gConsole into the system table; its operations keep their state
 * in gMode, draw through the graphics output and pass text, colours and cursor on to the
 * terminals. FindModes has to succeed before anything asks for Area, which looks up the current
 * mode in gModes. The cursor is painted into the picture, so it is taken off before cells change
 * and painted again afterwards. FirmwareConsoleLoan swaps the firmware's console back in without
 * dropping this state.
 */
#include "screens/run/SetupConsole.h"

#include <algorithm>

#include "engine/lib/Glyphs.h"
#include "engine/post/screen/Display.h"
#include "platform/base/Protocol.h"
#include "platform/base/Vector.h"
#include "platform/uefi/Console.h"
#include "platform/uefi/DevicePath.h"

namespace {

struct TEXT_AREA {
  UINTN Columns = 0;
  UINTN Rows = 0;
};

// The firmware console's colours of the sixteen text attributes.
constexpr BLT_PIXEL Palette[16] = {
    {0x00, 0x00, 0x00}, {0x98, 0x00, 0x00}, {0x00, 0x98, 0x00}, {0x98, 0x98, 0x00},
    {0x00, 0x00, 0x98}, {0x98, 0x00, 0x98}, {0x00, 0x98, 0x98}, {0x98, 0x98, 0x98},
    {0x30, 0x30, 0x30}, {0xFF, 0x00, 0x00}, {0x00, 0xFF, 0x00}, {0xFF, 0xFF, 0x00},
    {0x00, 0x00, 0xFF}, {0xFF, 0x00, 0xFF}, {0x00, 0xFF, 0xFF}, {0xFF, 0xFF, 0xFF},
};
// Four bits of foreground and three of background, so a background is one of the first eight
// colours of the palette.
constexpr UINTN MAX_ATTRIBUTE = 0x7F;
constexpr UINTN CURSOR_LINES = 2;  // at the bottom of its cell
constexpr UINTN RUN_LENGTH = 128;  // characters drawn at once

// Null while no SetupConsole is installed; a nested one sees by this that it has nothing to do.
EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* gFirmwareConsole;
// The firmware's other outputs, which the firmware's console feeds beside the display: serial terminals.
Vector<EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL*> gTerminals;
// By mode number; an empty area is a mode that does not fit on the screen.
Vector<TEXT_AREA> gModes;
// gConsole points to this, so programs read the cursor and the attribute straight from it.
EFI_SIMPLE_TEXT_OUTPUT_MODE gMode;

struct CURSOR_MARK {
  bool Drawn = false;
  PIXEL_RECT At;
  // Holds two lines of a cell 8 pixels wide. ShowCursor copies TEXT_CELL.Width pixels per line
  // into it, so a wider cell needs a larger array.
  BLT_PIXEL Under[8 * CURSOR_LINES];
};
CURSOR_MARK gCursor;

// Indexes without a check: gMode.Mode must be a mode that Fits accepts.
TEXT_AREA Area() { return gModes[gMode.Mode]; }

// Turns cells into pixels. If cells are 8 by 19, an area of 80 by 25 on a screen of 1024 by 768
// starts at (1024 - 640) / 2 = 192 and (768 - 475) / 2 = 146. The unsigned differences cannot
// wrap, since FindModes admits only areas that fit the screen.
PIXEL_RECT Cells(UINTN Column, UINTN Row, UINTN Count, UINTN Rows = 1) {
  const PIXEL_SIZE Screen = GetGopResolution();
  const TEXT_AREA Text = Area();
  const UINTN Left = (Screen.Width - Text.Columns * TEXT_CELL.Width) / 2;
  const UINTN Top = (Screen.Height - Text.Rows * TEXT_CELL.Height) / 2;
  return {Left + Column * TEXT_CELL.Width, Top + Row * TEXT_CELL.Height, Count * TEXT_CELL.Width,
          Rows * TEXT_CELL.Height};
}

BLT_PIXEL Foreground() { return Palette[ForegroundOf(gMode.Attribute)]; }
BLT_PIXEL Background() { return Palette[BackgroundBitsOf(gMode.Attribute) >> 4 & 0x07]; }

void Fill(const PIXEL_RECT& Area, BLT_PIXEL Color) {
  gGop->Blt(gGop, &Color, EfiBltVideoFill, 0, 0, Area.X, Area.Y, Area.Width, Area.Height, 0);
}

void HideCursor() {
  // The mark is cleared as it is tested, so a second call does not paint old pixels over newer
  // text.
  if (!std::exchange(gCursor.Drawn, false)) return;
  const PIXEL_RECT& At = gCursor.At;
  gGop->Blt(gGop, gCursor.Under, EfiBltBufferToVideo, 0, 0, At.X, At.Y, At.Width, At.Height, 0);
}

void ShowCursor() {
  // A cursor that is drawn already must not be drawn again: its own pixels would be saved as those
  // under it.
  if (!gMode.CursorVisible || gCursor.Drawn) return;
  const PIXEL_RECT Cell = Cells(gMode.CursorColumn, gMode.CursorRow, 1);
  gCursor.At = {Cell.X, Cell.Y + Cell.Height - CURSOR_LINES, Cell.Width, CURSOR_LINES};
  const PIXEL_RECT& At = gCursor.At;
  gGop->Blt(gGop, gCursor.Under, EfiBltVideoToBltBuffer, At.X, At.Y, 0, 0, At.Width, At.Height, 0);
  Fill(At, Foreground());
  gCursor.Drawn = true;
}

// Keeps the cursor off the cells that an operation changes.
class CursorAside {
 public:
  CursorAside() { HideCursor(); }
  // The cursor returns to the place that gMode holds by now, so a move belongs inside the scope.
  ~CursorAside() { ShowCursor(); }
};

// Leaves the column alone. In an area of 25 rows, row 23 goes on to 24, while at row 24 the text
// scrolls up and the cursor stays.
void NextRow() {
  const TEXT_AREA Text = Area();
  if (gMode.CursorRow + 1 < static_cast<INT32>(Text.Rows)) {
    ++gMode.CursorRow;
    return;
  }
  const PIXEL_RECT Whole = Cells(0, 0, Text.Columns, Text.Rows);
  // Moves the text area only; the margins around it keep their pixels.
  gGop->Blt(gGop, nullptr, EfiBltVideoToVideo, Whole.X, Whole.Y + TEXT_CELL.Height, Whole.X, Whole.Y, Whole.Width,
            Whole.Height - TEXT_CELL.Height, 0);
  Fill(Cells(0, Text.Rows - 1, Text.Columns), Background());
}

// Width counts cells, not characters, as a wide character takes more than one. The run may have at
// most RUN_LENGTH characters, which WritePrintable sees to.
void DrawRun(std::span<const CHAR16> Run, UINTN Width) {
  CHAR16 Text[RUN_LENGTH + 1];
  *std::copy(Run.begin(), Run.end(), Text) = 0;
  const PIXEL_RECT At = Cells(gMode.CursorColumn, gMode.CursorRow, Width);
  STRING_BITMAP Bitmap;
  // Blanks the cells when the text cannot be drawn; the caller moves the cursor on all the same.
  if (EFI_ERROR(RenderStringBitmap(Text, Foreground(), Background(), Bitmap))) return Fill(At, Background());
  // Clipped to the run's cells, so a larger bitmap does not spill over its neighbours. The row
  // length passed last is still that of the whole bitmap.
  gGop->Blt(gGop, Bitmap.Pixels.Get(), EfiBltBufferToVideo, 0, 0, At.X, At.Y, std::min(At.Width, Bitmap.Width),
            std::min(At.Height, Bitmap.Height), Bitmap.Width * sizeof(BLT_PIXEL));
}

// Returns what is left of the text: from its first character that is not printable, or that would not fit the row.
const CHAR16* WritePrintable(const CHAR16* Text) {
  const UINTN Columns = Area().Columns;
  const CHAR16* Start = Text;
  UINTN Width = 0;
  // Takes characters while they fit: from column 78 of 80, "abc" gives "ab", as 78 + 2 is 80 and a
  // third would make 81.
  while (*Text >= u' ' && Text - Start < static_cast<INTN>(RUN_LENGTH) &&
         gMode.CursorColumn + Width + GetGlyphCells(*Text) <= Columns) {
    Width += GetGlyphCells(*Text++);
  }
  // Write comes here only with a printable character, so an empty run means no room. The text is
  // returned unchanged and tried again on the new row.
  if (Text == Start) {  // a wide character at the end of a row goes to the next one
    gMode.CursorColumn = 0;
    NextRow();
    return Text;
  }
  DrawRun({Start, Text}, Width);
  gMode.CursorColumn += static_cast<INT32>(Width);
  // A full row wraps at once, which keeps the column below Columns; filling the bottom row
  // therefore scrolls.
  if (gMode.CursorColumn >= static_cast<INT32>(Columns)) {
    gMode.CursorColumn = 0;
    NextRow();
  }
  return Text;
}

// A line feed only moves down, so starting a new line at the left takes a carriage return too.
// Control characters without a case here are skipped.
void Write(const CHAR16* Text) {
  while (*Text) {
    switch (*Text) {
      case u'\n': NextRow(); break;
      case u'\r': gMode.CursorColumn = 0; break;
      case u'\b':
        if (gMode.CursorColumn > 0) --gMode.CursorColumn;
        break;
      default:
        if (*Text >= u' ') {
          Text = WritePrintable(Text);
          // Goes on with the outer loop: WritePrintable has already moved Text, and the step below
          // would lose a character.
          continue;
        }
    }
    ++Text;
  }
}

void Clear() {
  const TEXT_AREA Text = Area();
  Fill(Cells(0, 0, Text.Columns, Text.Rows), Background());
  gMode.CursorColumn = gMode.CursorRow = 0;
}

// A negative mode number becomes a huge unsigned one and fails the first test.
bool Fits(UINTN Mode) { return Mode < gModes.Size() && gModes[Mode].Columns > 0; }

// A terminal numbers its modes its own way.
void SetTerminalsMode(TEXT_AREA Wanted) {
  for (EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* Terminal : gTerminals) {
    for (INT32 Mode = 0; Mode < Terminal->Mode->MaxMode; ++Mode) {
      UINTN Columns, Rows;
      if (EFI_ERROR(Terminal->QueryMode(Terminal, Mode, &Columns, &Rows))) continue;
      if (Columns != Wanted.Columns || Rows != Wanted.Rows) continue;
      // Setting a mode clears a terminal, so one that is in the wanted mode is left alone. One
      // without such a mode keeps its own.
      if (Terminal->Mode->Mode != Mode) Terminal->SetMode(Terminal, Mode);
      break;
    }
  }
}

// Runs one operation on each terminal and drops the results, so a terminal that fails does not
// make the console's call fail.
template <auto Operation, class... Arguments>
void Forward(Arguments... Each) {
  for (EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* Terminal : gTerminals) (Terminal->*Operation)(Terminal, Each...);
}

EFI_STATUS EFIAPI OutputString(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL*, const CHAR16* Text) {
  if (!Text) return EFI_INVALID_PARAMETER;
  {
    const CursorAside Aside;
    Write(Text);
  }
  Forward<&EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL::OutputString>(Text);
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI TestString(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL*, const CHAR16* Text) {
  return gFirmwareConsole->TestString(gFirmwareConsole, Text);
}

EFI_STATUS EFIAPI QueryMode(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL*, UINTN Mode, UINTN* Columns, UINTN* Rows) {
  if (!Columns || !Rows) return EFI_INVALID_PARAMETER;
  // Modes keep the firmware's numbers, so there can be gaps below MaxMode where a mode did not
  // fit.
  if (!Fits(Mode)) return EFI_UNSUPPORTED;
  *Columns = gModes[Mode].Columns;
  *Rows = gModes[Mode].Rows;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI SetMode(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL*, UINTN Mode) {
  if (!Fits(Mode)) return EFI_UNSUPPORTED;
  const CursorAside Aside;
  // Changed after the old cursor is hidden and before Area is asked, which from here on gives the
  // new grid.
  gMode.Mode = static_cast<INT32>(Mode);
  SetTerminalsMode(Area());
  Clear();
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI SetAttribute(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL*, UINTN Attribute) {
  if (Attribute > MAX_ATTRIBUTE) return EFI_UNSUPPORTED;
  gMode.Attribute = static_cast<INT32>(Attribute);
  Forward<&EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL::SetAttribute>(Attribute);
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI ClearScreen(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL*) {
  {
    const CursorAside Aside;
    Clear();
  }
  Forward<&EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL::ClearScreen>();
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI SetCursorPosition(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL*, UINTN Column, UINTN Row) {
  if (Column >= Area().Columns || Row >= Area().Rows) return EFI_UNSUPPORTED;
  {
    const CursorAside Aside;
    gMode.CursorColumn = static_cast<INT32>(Column);
    gMode.CursorRow = static_cast<INT32>(Row);
  }
  Forward<&EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL::SetCursorPosition>(Column, Row);
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI EnableCursor(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL*, BOOLEAN Visible) {
  {
    // Its end tests the new flag: turning the cursor off needs no more than the hiding done here.
    const CursorAside Aside;
    gMode.CursorVisible = Visible;
  }
  Forward<&EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL::EnableCursor>(Visible);
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI Reset(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* This, BOOLEAN ExtendedVerification) {
  Forward<&EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL::Reset>(ExtendedVerification);
  // Precedes the clearing, which fills the screen with the background of the current attribute.
  SetAttribute(This, EFI_TEXT_ATTR(EFI_LIGHTGRAY, EFI_BLACK));
  return ClearScreen(This);
}

EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL gConsole{Reset,        OutputString, TestString,        QueryMode,    SetMode,
                                         SetAttribute, ClearScreen,  SetCursorPosition, EnableCursor, &gMode};

// The firmware console's modes that fit on the screen; the current one if it does, else the one of most cells.
bool FindModes() {
  const PIXEL_SIZE Screen = GetGopResolution();
  const INT32 Count = std::max(gFirmwareConsole->Mode->MaxMode, 0);
  if (!gModes.Resize(Count)) return false;
  INT32 Chosen = -1;
  UINTN MostCells = 0;
  for (INT32 Mode = 0; Mode < Count; ++Mode) {
    TEXT_AREA Text;
    if (EFI_ERROR(gFirmwareConsole->QueryMode(gFirmwareConsole, Mode, &Text.Columns, &Text.Rows))) continue;
    if (Text.Columns * TEXT_CELL.Width > Screen.Width || Text.Rows * TEXT_CELL.Height > Screen.Height) continue;
    gModes[Mode] = Text;
    // Of 80 by 25 and 100 by 31, the second wins with 3100 cells against 2000; of equals the first
    // stays.
    if (Text.Columns * Text.Rows > MostCells) {
      Chosen = Mode;
      MostCells = Text.Columns * Text.Rows;
    }
  }
  if (Fits(gFirmwareConsole->Mode->Mode)) Chosen = gFirmwareConsole->Mode->Mode;
  // Starts at the top left with the firmware's colours and cursor visibility. With no mode that
  // fits, Chosen is still -1 and the caller must not use gMode.
  gMode = {Count, Chosen, gFirmwareConsole->Mode->Attribute, 0, 0, gFirmwareConsole->Mode->CursorVisible};
  return Chosen >= 0;
}

void FindTerminals() {
  gTerminals.Clear();
  for (const EFI_HANDLE Handle : HandlesWith(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL::Guid)) {
    // The consolidated console feeds the same terminals, so listing it would print text on them
    // twice.
    if (Handle == gST->ConsoleOutHandle || !ProtocolOn<EFI_DEVICE_PATH_PROTOCOL>(Handle)) continue;
    if (ProtocolOn<EFI_GRAPHICS_OUTPUT_PROTOCOL>(Handle)) continue;  // the display's own console
    // Without memory the terminals found so far are still served.
    if (!gTerminals.Append(ProtocolOn<EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL>(Handle))) return;
  }
}

void UseConsole(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* Console) {
  // The system table's header carries a checksum, which a changed pointer makes stale; hence the
  // call that follows each swap.
  gST->ConOut = Console;
  ResealSystemTable();
}

TEXT_AREA FirmwareArea() {
  TEXT_AREA Text;
  gFirmwareConsole->QueryMode(gFirmwareConsole, gFirmwareConsole->Mode->Mode, &Text.Columns, &Text.Rows);
  return Text;
}

}  // namespace

SetupConsole::SetupConsole() {
  if (gFirmwareConsole || !gST->ConOut || !gGop) return;
  gFirmwareConsole = gST->ConOut;
  if (!FindModes()) {
    // FindModes needed it set. Left so, it would make every later SetupConsole take itself for a
    // nested one.
    gFirmwareConsole = nullptr;
    return;
  }
  FindTerminals();
  SetTerminalsMode(Area());
  UseConsole(&gConsole);
  Installed = true;
}

SetupConsole::~SetupConsole() {
  if (!Installed) return;
  HideCursor();
  // If something else has replaced the console meanwhile, that one stays.
  if (gST->ConOut == &gConsole) UseConsole(gFirmwareConsole);
  // Asks the firmware's console for its mode, so the pointer may be cleared only after this.
  SetTerminalsMode(FirmwareArea());
  gTerminals.Clear();
  gModes.Clear();
  gFirmwareConsole = nullptr;
}

FirmwareConsoleLoan::FirmwareConsoleLoan() {
  if (gST->ConOut != &gConsole) return;
  // Has to come before the other program draws, or the saved pixels would later be painted over
  // its picture.
  HideCursor();
  SetTerminalsMode(FirmwareArea());
  UseConsole(gFirmwareConsole);
  Lent = true;
}

FirmwareConsoleLoan::~FirmwareConsoleLoan() {
  if (!Lent) return;
  // gMode still has its position and attribute; the cursor itself reappears with the next
  // operation that sets it aside.
  UseConsole(&gConsole);
  SetTerminalsMode(Area());
}
