// The Graphics Output Protocol over a frame buffer in memory.
#include <png.h>
#include <sys/stat.h>

#include <cstdlib>

#include "tests/host/Paths.h"
#include "tests/host/Screen.h"
#include "tests/host/services/Services.h"

namespace Host {
namespace {

using Graphics = EFI_GRAPHICS_OUTPUT_PROTOCOL;
using Pixel = EFI_GRAPHICS_OUTPUT_BLT_PIXEL;

constexpr UINT8 ADAPTER_DEVICE = 1;

// Protocol points to Mode, Mode to Info and to the memory of Frame, so the object must stay at one
// address.
struct Display {
  EFI_HANDLE Adapter;
  Graphics Protocol;
  EFI_GRAPHICS_OUTPUT_PROTOCOL_MODE Mode;
  EFI_GRAPHICS_OUTPUT_MODE_INFORMATION Info;
  std::vector<Resolution> Modes;
  // Memory from calloc, which SetMode frees and replaces.
  std::span<Pixel> Frame;
  std::vector<BltRecord> Log;
  bool SkipsDrawing = false;
};

EFI_GRAPHICS_OUTPUT_MODE_INFORMATION Describe(Resolution Size) {
  // The scan line is as long as the row is wide. ScreenRows and ColorAt count on there being no
  // padding.
  return {0, Size.Width, Size.Height, PixelBlueGreenRedReserved8BitPerColor, {}, Size.Width};
}

EFI_STATUS EFIAPI QueryMode(Graphics*, UINT32 Mode, UINTN* Size, EFI_GRAPHICS_OUTPUT_MODE_INFORMATION** Info) {
  if (Mode >= The<Display>().Modes.size() || !Size || !Info) return EFI_INVALID_PARAMETER;
  *Size = sizeof **Info;
  *Info = static_cast<EFI_GRAPHICS_OUTPUT_MODE_INFORMATION*>(CopyToPool(BytesOf(Describe(The<Display>().Modes[Mode]))));
  return *Info ? EFI_SUCCESS : EFI_OUT_OF_RESOURCES;
}

EFI_STATUS EFIAPI SetMode(Graphics*, UINT32 Mode) {
  Display& Device = The<Display>();
  if (Mode >= Device.Modes.size()) return EFI_UNSUPPORTED;
  const UINTN Count = UINTN{Device.Modes[Mode].Width} * Device.Modes[Mode].Height;
  // Spans and addresses of the old frame are invalid from here on, even if the same mode is set
  // again. Before the first mode this frees a null pointer, which does nothing.
  free(Device.Frame.data());
  // The zeroed memory makes each new mode start with a black screen.
  Device.Frame = {static_cast<Pixel*>(calloc(Count, sizeof(Pixel))), Count};
  Device.Info = Describe(Device.Modes[Mode]);
  Device.Mode = {static_cast<UINT32>(Device.Modes.size()),
                 Mode,
                 &Device.Info,
                 sizeof Device.Info,
                 reinterpret_cast<EFI_PHYSICAL_ADDRESS>(Device.Frame.data()),
                 Device.Frame.size_bytes()};
  return EFI_SUCCESS;
}

bool IsOnScreen(UINTN X, UINTN Y, UINTN Width, UINTN Height) {
  const Resolution Size = DisplayResolution();
  // Subtracts instead of adding, so that huge values cannot wrap around. On 1024 columns, X 1000
  // leaves room for a width of 24 but not of 25.
  return X <= Size.Width && Width <= Size.Width - X && Y <= Size.Height && Height <= Size.Height - Y;
}

// A place in rows of pixels that lie Stride bytes apart.
struct Rows {
  // X counts pixels, while the distance between rows is in bytes, as Delta is for Blt.
  Rows(Pixel* Pixels, UINTN RowBytes, UINTN X, UINTN Y)
      : First(reinterpret_cast<UINT8*>(Pixels + X) + Y * RowBytes), Stride(RowBytes) {}

  UINT8* First;
  UINTN Stride;
};

Rows ScreenRows(UINTN X, UINTN Y) { return {FrameBuffer().data(), DisplayResolution().Width * sizeof(Pixel), X, Y}; }

void CopyRows(Rows To, Rows From, UINTN Width, UINTN Height) {
  // If the target lies higher in memory, the last row goes first. Scrolling ten rows down by one
  // would otherwise overwrite row 1 before it is read. Overlap within a row is left to memmove.
  const bool Upwards = To.First > From.First;
  for (UINTN Count = 0; Count < Height; ++Count) {
    const UINTN Row = Upwards ? Height - 1 - Count : Count;
    memmove(To.First + Row * To.Stride, From.First + Row * From.Stride, Width * sizeof(Pixel));
  }
}

EFI_STATUS EFIAPI Blt(Graphics*, Pixel* Buffer, EFI_GRAPHICS_OUTPUT_BLT_OPERATION Operation, UINTN FromX, UINTN FromY,
                      UINTN ToX, UINTN ToY, UINTN Width, UINTN Height, UINTN Delta) {
  // Reads and Draws tell whether the screen is the source and the target. The other side, if any,
  // is Buffer.
  const bool Reads = Operation == EfiBltVideoToBltBuffer || Operation == EfiBltVideoToVideo;
  const bool Draws = Operation != EfiBltVideoToBltBuffer;
  if (Operation > EfiBltVideoToVideo || Width == 0 || Height == 0 || (!Buffer && Operation != EfiBltVideoToVideo) ||
      (Reads && !IsOnScreen(FromX, FromY, Width, Height)) || (Draws && !IsOnScreen(ToX, ToY, Width, Height)))
    return EFI_INVALID_PARAMETER;
  // Comes after the checks, so a refused call leaves no record, and before the skip, so a call
  // that draws nothing still does.
  if (Draws) BltLog().push_back({Operation, ToX, ToY, Width, Height});
  if (Draws && The<Display>().SkipsDrawing) return EFI_SUCCESS;

  // A Delta of 0 stands for rows packed without a gap, each as long as the rectangle is wide.
  if (Delta == 0) Delta = Width * sizeof(Pixel);
  if (Operation == EfiBltVideoFill) {
    std::vector<Pixel> Row(Width, *Buffer);
    // With a stride of 0 the same source row is copied to every row of the rectangle.
    CopyRows(ScreenRows(ToX, ToY), {Row.data(), 0, 0, 0}, Width, Height);
  } else {
    CopyRows(Draws ? ScreenRows(ToX, ToY) : Rows{Buffer, Delta, ToX, ToY},
             Reads ? ScreenRows(FromX, FromY) : Rows{Buffer, Delta, FromX, FromY}, Width, Height);
  }
  return EFI_SUCCESS;
}

}  // namespace

// On the console's handle and, as in real firmware, on the adapter's, which alone has a device path.
void InstallDisplay() {
  Display& Device = The<Display>();
  // Set up on the first call only. After UninstallDisplay, a new call puts the protocol back with
  // the modes, the picture and the log as they were.
  if (!Device.Protocol.Mode) {
    Device.Adapter = AddDevice(MakePath({PciRootNode(), PciNode(ADAPTER_DEVICE, 0)}));
    Device.Protocol = {QueryMode, SetMode, Blt, &Device.Mode};
    SetDisplayModes({{1024, 768}, {640, 480}, {800, 600}, {1280, 800}, {1920, 1080}});
    // The driver takes only a display with a device path for real.
    static Bytes Path = MakePath({PciRootNode(), PciNode(1, 0)});
    // The protocol database keeps the pointer and not the bytes, which is why Path is static.
    // UninstallDisplay leaves this path in place.
    gBS->InstallProtocolInterface(&gST->ConsoleOutHandle, &EFI_DEVICE_PATH_PROTOCOL::Guid, EFI_NATIVE_INTERFACE,
                                  Path.data());
  }
  Install(gST->ConsoleOutHandle, &Device.Protocol);
  Install(Device.Adapter, &Device.Protocol);
}

void UninstallDisplay() {
  Uninstall(gST->ConsoleOutHandle, Graphics::Guid);
  Uninstall(The<Display>().Adapter, Graphics::Guid);
}

// Switches to the first mode at once, which clears the screen. With an empty list SetMode refuses,
// and the old frame and resolution remain.
void SetDisplayModes(std::vector<Resolution> Modes) {
  The<Display>().Modes = std::move(Modes);
  SetMode(nullptr, 0);
}

Resolution DisplayResolution() {
  return {The<Display>().Info.HorizontalResolution, The<Display>().Info.VerticalResolution};
}

std::span<Pixel> FrameBuffer() { return The<Display>().Frame; }

// Gives 0xRRGGBB: red 0x12, green 0x34 and blue 0x56 make 0x123456.
UINT32 ColorAt(UINTN X, UINTN Y) {
  if (!IsOnScreen(X, Y, 1, 1)) Abort("ColorAt was asked for a pixel outside the screen");
  const Pixel& Found = FrameBuffer()[Y * DisplayResolution().Width + X];
  return Found.Red << 16 | Found.Green << 8 | Found.Blue;
}

std::vector<BltRecord>& BltLog() { return The<Display>().Log; }

// Adds up the areas in the log, so a pixel drawn twice counts twice, and drawing that was skipped
// counts too. Clear the log before the step to be measured.
UINTN BlittedPixels() {
  UINTN Count = 0;
  for (const BltRecord& Each : BltLog()) Count += Each.Width * Each.Height;
  return Count;
}

void SkipBltDrawing(bool Skip) { The<Display>().SkipsDrawing = Skip; }

std::string SaveScreenshot(const std::string& Name) {
  const std::string Folder = TOVU_BUILD_DIR "/screenshots/";
  const std::string Path = Folder + Name + ".png";
  // The result is ignored because the folder may exist already. If it cannot be made, writing the
  // picture fails and is reported.
  mkdir(Folder.c_str(), ACCESSPERMS);

  // The display shows no alpha.
  std::vector<Pixel> Opaque{FrameBuffer().begin(), FrameBuffer().end()};
  for (Pixel& Each : Opaque) Each.Reserved = UINT8_MAX;
  png_image Image{.version = PNG_IMAGE_VERSION,
                  .width = DisplayResolution().Width,
                  .height = DisplayResolution().Height,
                  .format = PNG_FORMAT_BGRA,
                  .flags = PNG_IMAGE_FLAG_FAST};
  // A row stride of 0 tells libpng that the rows are packed.
  if (!png_image_write_to_file(&Image, Path.c_str(), false, Opaque.data(), 0, nullptr))
    ReportFailure("Cannot write " + Path);
  return Path;
}

}  // namespace Host
