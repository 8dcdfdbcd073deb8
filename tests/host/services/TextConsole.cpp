// The text console, and connecting the consoles as a whole.
#include <algorithm>

#include "tests/host/Screen.h"
#include "tests/host/services/Services.h"

namespace Host {
namespace {

using Output = EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL;

struct TextMode {
  INT32 Columns;
  INT32 Rows;
};

// Mode 1 is reserved for 80 x 50, which the display cannot show.
constexpr TextMode TEXT_MODES[] = {{80, 25}, {0, 0}, {100, 31}};
constexpr UINTN POWER_ON_MODE = 2;
constexpr CHAR16 NARROW_MARK = 0xFFF0, WIDE_MARK = 0xFFF1;
constexpr UINT8 DEFAULT_ATTRIBUTE = EFI_TEXT_ATTR(EFI_LIGHTGRAY, EFI_BLACK);
constexpr UINTN LARGEST_ATTRIBUTE = 0x7F;

// Cells holds Columns * Rows entries, row after row. ClearScreen sets that size, and scrolling
// keeps it.
struct TextConsole {
  Output Protocol;
  EFI_SIMPLE_TEXT_OUTPUT_MODE Mode;
  std::vector<TextCell> Cells;
  bool Wide = false;

  TextMode Size() const { return TEXT_MODES[Mode.Mode]; }
  TextCell Cell(CHAR16 Char) const { return {Char, static_cast<UINT8>(Mode.Attribute)}; }

  // Leaves the column alone, so text needs a carriage return as well to start at the left edge. On
  // the last row the cursor stays, the top row is dropped and a blank one in the current attribute
  // is added below.
  void LineFeed() {
    if (Mode.CursorRow + 1 < Size().Rows) {
      ++Mode.CursorRow;
      return;
    }
    Cells.erase(Cells.begin(), Cells.begin() + Size().Columns);
    Cells.insert(Cells.end(), Size().Columns, Cell(u' '));
  }

  // Writing the last cell scrolls the screen, as on a real console.
  void Put(CHAR16 Char) {
    // With 80 columns, row 2 and column 5 give cell 165.
    Cells[Mode.CursorRow * Size().Columns + Mode.CursorColumn] = Cell(Char);
    if (++Mode.CursorColumn < Size().Columns) return;
    Mode.CursorColumn = 0;
    LineFeed();
  }

  void Print(CHAR16 Char) {
    switch (Char) {
      case CHAR_CARRIAGE_RETURN: Mode.CursorColumn = 0; break;
      case CHAR_LINEFEED: LineFeed(); break;
      // Stops at the left edge and erases nothing.
      case CHAR_BACKSPACE: Mode.CursorColumn = std::max(Mode.CursorColumn - 1, 0); break;
      case NARROW_MARK:
      case WIDE_MARK: Wide = Char == WIDE_MARK; break;
      default:
        Put(Char);
        // A wide character takes two cells. The null in the second one is a filler, which
        // ScreenRow and FindOnScreen skip.
        if (Wide) Put(CHAR_NULL);
    }
  }
};

TextConsole& Console() { return The<TextConsole>(); }
// Mode 1 lies within the table but has no rows, so it counts as unsupported although MaxMode
// includes it.
bool IsMode(UINTN Mode) { return Mode < std::size(TEXT_MODES) && TEXT_MODES[Mode].Rows != 0; }

EFI_STATUS EFIAPI OutputString(Output*, const CHAR16* Text) {
  for (; *Text; ++Text) Console().Print(*Text);
  // A width mark holds only to the end of its string.
  Console().Wide = false;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI TestString(Output*, const CHAR16*) { return EFI_SUCCESS; }

EFI_STATUS EFIAPI QueryMode(Output*, UINTN Mode, UINTN* Columns, UINTN* Rows) {
  if (!IsMode(Mode)) return EFI_UNSUPPORTED;
  *Columns = TEXT_MODES[Mode].Columns;
  *Rows = TEXT_MODES[Mode].Rows;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI SetCursorPosition(Output*, UINTN Column, UINTN Row) {
  const TextMode Size = Console().Size();
  // Positions count from 0, so column 80 is refused in a mode of 80 columns.
  if (Column >= static_cast<UINTN>(Size.Columns) || Row >= static_cast<UINTN>(Size.Rows)) return EFI_UNSUPPORTED;
  Console().Mode.CursorColumn = static_cast<INT32>(Column);
  Console().Mode.CursorRow = static_cast<INT32>(Row);
  return EFI_SUCCESS;
}

// The console shares the display, so this wipes pictures too.
EFI_STATUS EFIAPI ClearScreen(Output* This) {
  // Blank cells take the current attribute, so a caller that wants other colours must set them
  // first.
  Console().Cells.assign(Console().Size().Columns * Console().Size().Rows, Console().Cell(u' '));
  // The frame buffer can be empty, and then there is no picture to wipe.
  if (!FrameBuffer().empty()) memset(FrameBuffer().data(), 0, FrameBuffer().size_bytes());
  return SetCursorPosition(This, 0, 0);
}

EFI_STATUS EFIAPI SetMode(Output* This, UINTN Mode) {
  if (!IsMode(Mode)) return EFI_UNSUPPORTED;
  // The new mode has to be in place before ClearScreen, which sizes the cells by it.
  Console().Mode.Mode = static_cast<INT32>(Mode);
  return ClearScreen(This);
}

EFI_STATUS EFIAPI SetAttribute(Output*, UINTN Attribute) {
  if (Attribute > LARGEST_ATTRIBUTE) return EFI_UNSUPPORTED;
  Console().Mode.Attribute = static_cast<INT32>(Attribute);
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI Reset(Output* This, BOOLEAN) {
  // Set before the mode, because SetMode clears the screen with the attribute in force.
  SetAttribute(This, DEFAULT_ATTRIBUTE);
  // A reset goes to mode 0 with 80 x 25, not back to the mode at power-on.
  return SetMode(This, 0);
}

EFI_STATUS EFIAPI EnableCursor(Output*, BOOLEAN Visible) {
  Console().Mode.CursorVisible = Visible;
  return EFI_SUCCESS;
}

}  // namespace

void InstallTextConsole() {
  TextConsole& Device = Console();
  // Still null on the first call only. After DisconnectConsoles, a later call puts the same
  // protocol back on the same handle, with text, mode and cursor as they were.
  if (!Device.Protocol.Mode) {
    Device.Protocol = {Reset,        OutputString, TestString,        QueryMode,    SetMode,
                       SetAttribute, ClearScreen,  SetCursorPosition, EnableCursor, &Device.Mode};
    // The attribute must be known before SetMode fills the screen with blanks.
    Device.Mode = {.MaxMode = std::size(TEXT_MODES), .Attribute = DEFAULT_ATTRIBUTE};
    SetMode(&Device.Protocol, POWER_ON_MODE);
    gST->StandardErrorHandle = gST->ConsoleOutHandle = NewOpaqueValue();
    gST->StdErr = gST->ConOut = &Device.Protocol;
  }
  Install(gST->ConsoleOutHandle, &Device.Protocol);
}

void ConnectConsoles() {
  InstallKeyboard();
  InstallTextConsole();
  InstallDisplay();
}

// The handles stay in the system table, so that ConnectConsoles can use them again.
void DisconnectConsoles() {
  Uninstall(gST->ConsoleInHandle, EFI_SIMPLE_TEXT_INPUT_PROTOCOL::Guid);
  Uninstall(gST->ConsoleInHandle, EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL::Guid);
  Uninstall(gST->ConsoleOutHandle, Output::Guid);
  UninstallDisplay();
}

TextCell CellAt(UINTN Column, UINTN Row) { return Console().Cells.at(Row * Console().Size().Columns + Column); }

// Gives the text without fillers and trailing spaces, so an index into it can be lower than the
// column on screen once a wide character precedes it.
std::u16string ScreenRow(UINTN Row) {
  std::u16string Text;
  for (INT32 Column = 0; Column < Console().Size().Columns; ++Column)
    if (const CHAR16 Char = CellAt(Column, Row).Char) Text += Char;
  // In a blank row the search gives npos, and adding 1 wraps to 0, which leaves an empty string.
  Text.resize(Text.find_last_not_of(u' ') + 1);
  return Text;
}

// Finds the first match from the top left that lies within one row. The column counts cells,
// fillers included: cell 165 on 80 columns becomes column 5, row 2. Without a match, or for an
// empty text, the result is a default TextPosition.
TextPosition FindOnScreen(std::u16string_view Text) {
  const auto [Columns, Rows] = Console().Size();
  const TextCell* Cells = Console().Cells.data();
  for (INT32 First = 0; First < Columns * Rows && !Text.empty(); ++First) {
    if (Cells[First].Char != Text.front()) continue;
    UINTN Matched = 0;
    // The row number ends the loop at the right edge, so text that wraps is not matched.
    for (INT32 Index = First; Index / Columns == First / Columns; ++Index) {
      if (Cells[Index].Char == CHAR_NULL) continue;
      if (Cells[Index].Char != Text[Matched]) break;
      if (++Matched == Text.size()) return {First % Columns, First / Columns};
    }
  }
  return {};
}

std::string ScreenText() {
  std::u16string Text;
  for (INT32 Row = 0; Row < Console().Size().Rows; ++Row) Text += ScreenRow(Row) + u'\n';
  // Drops the empty rows at the bottom; those between lines of text stay.
  Text.resize(Text.find_last_not_of(u'\n') + 1);
  return ToUtf8(Text);
}

std::string ToUtf8(std::u16string_view Text) {
  std::string Result;
  const auto Trail = [&](unsigned Bits) { Result += static_cast<char>(0x80 | (Bits & 0x3F)); };
  for (const CHAR16 Char : Text) {
    if (Char < 0x80) {
      Result += static_cast<char>(Char);
      continue;
    }
    // Below 0x800 a character takes two bytes, from there on three: 0xE9 becomes C3 A9, and 0x20AC
    // becomes E2 82 AC.
    Result += static_cast<char>(Char < 0x800 ? 0xC0 | Char >> 6 : 0xE0 | Char >> 12);
    if (Char >= 0x800) Trail(Char >> 6);
    Trail(Char);
  }
  return Result;
}

}  // namespace Host
