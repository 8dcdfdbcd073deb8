#include "engine/post/screen/Display.h"

#include <optional>

#include "engine/password/Password.h"
#include "engine/post/handshake/PostState.h"
#include "engine/post/logo/Bgrt.h"
#include "engine/post/screen/PostScreen.h"
#include "platform/base/Protocol.h"
#include "platform/uefi/DevicePath.h"

EFI_GRAPHICS_OUTPUT_PROTOCOL* gGop;

namespace {

constexpr PIXEL_SIZE StandardResolution{1024, 768};

// The start of a monitor's EDID block, up to the size of its first detailed timing.
struct EDID_BLOCK {
  UINT8 Identification[24];
  UINT8 Features;
  UINT8 ColorsAndTimings[31];
  UINT8 WidthLow, HorizontalBlankingLow, HorizontalHighBits;
  UINT8 HeightLow, VerticalBlankingLow, VerticalHighBits;
  UINT8 Rest[66];
};
static_assert(sizeof(EDID_BLOCK) == 128);
constexpr UINT8 EDID_PREFERRED_TIMING_IS_NATIVE = 0x02;

PIXEL_SIZE gLogoMode;

// The first display that is a device, not the console splitter's stand-in.
EFI_HANDLE FindRealDisplay() {
  for (const EFI_HANDLE Handle : HandlesWith(EFI_GRAPHICS_OUTPUT_PROTOCOL::Guid)) {
    if (ProtocolOn<EFI_DEVICE_PATH_PROTOCOL>(Handle)) return Handle;
  }
  return nullptr;
}

std::optional<PIXEL_SIZE> QueryResolution(EFI_GRAPHICS_OUTPUT_PROTOCOL* Gop, UINT32 Mode) {
  PoolPtr<EFI_GRAPHICS_OUTPUT_MODE_INFORMATION> Info;
  UINTN InfoSize = 0;
  if (EFI_ERROR(Gop->QueryMode(Gop, Mode, &InfoSize, Info.Out())) || !Info || InfoSize == 0) return std::nullopt;
  return PIXEL_SIZE{Info->HorizontalResolution, Info->VerticalResolution};
}

std::optional<PIXEL_SIZE> NativeResolution(const EFI_EDID_DISCOVERED_PROTOCOL* Edid) {
  if (!Edid || !Edid->Edid || Edid->SizeOfEdid < sizeof(EDID_BLOCK)) return std::nullopt;
  const auto& Block = *reinterpret_cast<const EDID_BLOCK*>(Edid->Edid);
  const auto Join = [](UINTN Low, UINTN HighBits) { return Low | (HighBits >> 4) << 8; };
  const PIXEL_SIZE Size{Join(Block.WidthLow, Block.HorizontalHighBits), Join(Block.HeightLow, Block.VerticalHighBits)};
  if (!(Block.Features & EDID_PREFERRED_TIMING_IS_NATIVE) || Size.Width == 0 || Size.Height == 0) return std::nullopt;
  return Size;
}

// Of equally good modes the last wins.
std::optional<UINT32> ChooseMode(EFI_GRAPHICS_OUTPUT_PROTOCOL* Gop, std::optional<PIXEL_SIZE> Native) {
  std::optional<UINT32> Exact, SameShape, Standard;
  for (UINT32 Mode = 0; Mode < Gop->Mode->MaxMode; ++Mode) {
    const std::optional<PIXEL_SIZE> Size = QueryResolution(Gop, Mode);
    if (!Size) continue;
    if (Size == Native) Exact = Mode;
    if (Native && Size->Width * Native->Height == Size->Height * Native->Width) SameShape = Mode;
    if (Size == StandardResolution) Standard = Mode;
  }
  return Exact ? Exact : SameShape ? SameShape : Standard;
}

UINTN Difference(UINTN A, UINTN B) { return A > B ? A - B : B - A; }

void Fill(const PIXEL_RECT& Area, BLT_PIXEL Color) {
  if (gGop) gGop->Blt(gGop, &Color, EfiBltVideoFill, 0, 0, Area.X, Area.Y, Area.Width, Area.Height, 0);
}

PIXEL_RECT WholeScreen() {
  const PIXEL_SIZE Size = GetGopResolution();
  return {0, 0, Size.Width, Size.Height};
}

}  // namespace

void RescanGop() { gGop = FindRealDisplay() ? Locate<EFI_GRAPHICS_OUTPUT_PROTOCOL>() : nullptr; }

PIXEL_SIZE GetGopResolution() {
  if (!gGop) return {};
  return {gGop->Mode->Info->HorizontalResolution, gGop->Mode->Info->VerticalResolution};
}

void SelectNearestGopMode(PIXEL_SIZE Wanted) {
  if (!gGop) return;
  UINT32 Nearest = 0;
  UINTN NearestDistance = ~UINTN{0};
  for (UINT32 Mode = 0; Mode < gGop->Mode->MaxMode; ++Mode) {
    const std::optional<PIXEL_SIZE> Size = QueryResolution(gGop, Mode);
    if (!Size) continue;
    const UINTN Distance = Difference(Wanted.Width, Size->Width) + Difference(Wanted.Height, Size->Height);
    if (Distance > NearestDistance) continue;
    Nearest = Mode;
    NearestDistance = Distance;
  }
  gGop->SetMode(gGop, Nearest);
}

void SetGopMode1024Wide(EFI_GRAPHICS_OUTPUT_PROTOCOL* Gop) {
  if (!Gop) return;
  for (UINT32 Mode = 0; const std::optional<PIXEL_SIZE> Size = QueryResolution(Gop, Mode); ++Mode) {
    if (Size->Width != StandardResolution.Width) continue;
    Gop->SetMode(Gop, Mode);
    return;
  }
}

void SetGopModeFromEdid() {
  const EFI_HANDLE Display = FindRealDisplay();
  if (!Display) return;
  const auto* Edid = ProtocolOn<EFI_EDID_DISCOVERED_PROTOCOL>(Display);
  if (Edid && GetQuietBootMode() != QUIET_BOOT_SCALED_LOGO) return ClearGraphicsScreen();

  auto* Gop = ProtocolOn<EFI_GRAPHICS_OUTPUT_PROTOCOL>(Display);
  if (const std::optional<UINT32> Mode = ChooseMode(Gop, NativeResolution(Edid))) {
    Gop->SetMode(Gop, *Mode);
    ClearGraphicsScreen();
  }
}

void RememberLogoMode() { gLogoMode = GetGopResolution(); }

void RestoreLogoMode() {
  if (gLogoMode != PIXEL_SIZE{} && gLogoMode != GetGopResolution()) SelectNearestGopMode(gLogoMode);
}

// Whatever was on the screen, the logo is gone, and the operating system must not put it back.
void ClearGraphicsScreen() {
  Fill(WholeScreen(), BLT_PIXEL{});
  ClearBgrtDisplayedStatus();
}

void FillGraphicsRect(const PIXEL_RECT& Area, BLT_PIXEL Color) {
  if (gQuietBoot) Fill(Area, Color);
}

PIXEL_IMAGE ReadScreenArea(const PIXEL_RECT& Area) {
  if (!gGop) return {};
  PIXEL_IMAGE Image{AllocArray<BLT_PIXEL>(Area.Width * Area.Height), {Area.Width, Area.Height}};
  if (!Image || EFI_ERROR(gGop->Blt(gGop, Image.Pixels.Get(), EfiBltVideoToBltBuffer, Area.X, Area.Y, 0, 0, Area.Width,
                                    Area.Height, 0))) {
    return {};
  }
  return Image;
}

PIXEL_IMAGE ReadWholeScreen() { return ReadScreenArea(WholeScreen()); }

void WriteWholeScreen(const PIXEL_IMAGE& Image) {
  if (!gGop || !Image) return;
  if (GetGopResolution() != Image.Size) SelectNearestGopMode(Image.Size);
  gGop->Blt(gGop, Image.Pixels.Get(), EfiBltBufferToVideo, 0, 0, 0, 0, Image.Size.Width, Image.Size.Height, 0);
}

PIXEL_IMAGE SaveGraphicsScreen() {
  RescanGop();
  return gQuietBoot ? ReadWholeScreen() : PIXEL_IMAGE{};
}

void RestoreGraphicsScreen(PIXEL_IMAGE Saved) {
  if (Saved) {
    SetConsoleMode(CONSOLE_SCREEN_GRAPHICS);
    WriteWholeScreen(Saved);
  }
  ShowTextScreenUnlessQuiet();
}
