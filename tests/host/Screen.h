// The host machine's text console and display. Text is kept as cells and does not appear in the frame buffer.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/uefi/Console.h"
#include "platform/uefi/GraphicsOutput.h"

namespace Host {

// The consoles are connected at power-on. Disconnecting takes their protocols off their handles.
void DisconnectConsoles();
void ConnectConsoles();

struct TextCell {
  CHAR16 Char;  // CHAR_NULL in the second cell of a wide character
  UINT8 Attribute;
};

struct TextPosition {
  int Column = -1;
  int Row = -1;

  explicit operator bool() const { return Row >= 0; }
  bool operator==(const TextPosition&) const = default;
};

// The text mode is 100 x 31 at power-on.
TextCell CellAt(UINTN Column, UINTN Row);
std::u16string ScreenRow(UINTN Row);  // without its trailing blanks
TextPosition FindOnScreen(std::u16string_view Text);
inline bool ScreenShows(std::u16string_view Text) { return static_cast<bool>(FindOnScreen(Text)); }

// All rows in UTF-8, for a failure message.
std::string ScreenText();
std::string ToUtf8(std::u16string_view Text);

struct Resolution {
  UINT32 Width;
  UINT32 Height;

  bool operator==(const Resolution&) const = default;
};

// Replaces the display's modes and switches to the first. At power-on that is 1024 x 768.
void SetDisplayModes(std::vector<Resolution> Modes);
Resolution DisplayResolution();

std::span<EFI_GRAPHICS_OUTPUT_BLT_PIXEL> FrameBuffer();

// 0xRRGGBB.
UINT32 ColorAt(UINTN X, UINTN Y);

struct BltRecord {
  EFI_GRAPHICS_OUTPUT_BLT_OPERATION Operation;
  UINTN X, Y, Width, Height;

  bool operator==(const BltRecord&) const = default;
};

// The Blt calls that drew on the screen. A test may clear the list.
std::vector<BltRecord>& BltLog();
UINTN BlittedPixels();

// For benchmarks that leave the display's cost out: Blt is logged, but draws nothing.
void SkipBltDrawing(bool Skip);

// Writes <Name>.png to the screenshots folder of the build and gives its path.
std::string SaveScreenshot(const std::string& Name);

}  // namespace Host
