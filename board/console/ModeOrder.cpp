// The driver takes the first display mode that is 1024 wide, and is laid out for 1024 x 768. The stock display lists
// 1024 x 600 earlier, so the board lets that number stand for 1024 x 768 too.

#include <optional>

#include "board/Services.h"
#include "platform/base/Protocol.h"
#include "platform/uefi/GraphicsOutput.h"

namespace Board {
namespace {

constexpr UINT32 SETUP_WIDTH = 1024;
constexpr UINT32 SETUP_HEIGHT = 768;

EFI_GRAPHICS_OUTPUT_PROTOCOL gStock;
UINT32 gFirstWideMode;
UINT32 gSetupMode;

UINT32 StockMode(UINT32 Mode) { return Mode == gFirstWideMode ? gSetupMode : Mode; }

EFI_STATUS EFIAPI QueryMode(EFI_GRAPHICS_OUTPUT_PROTOCOL* This, UINT32 Mode, UINTN* Size,
                            EFI_GRAPHICS_OUTPUT_MODE_INFORMATION** Info) {
  return gStock.QueryMode(This, StockMode(Mode), Size, Info);
}

EFI_STATUS EFIAPI SetMode(EFI_GRAPHICS_OUTPUT_PROTOCOL* This, UINT32 Mode) {
  return gStock.SetMode(This, StockMode(Mode));
}

// The first mode of the setup's width, and of this height if one is given.
std::optional<UINT32> FindMode(EFI_GRAPHICS_OUTPUT_PROTOCOL* Display, std::optional<UINT32> Height) {
  for (UINT32 Mode = 0; Mode < Display->Mode->MaxMode; ++Mode) {
    PoolPtr<EFI_GRAPHICS_OUTPUT_MODE_INFORMATION> Info;
    UINTN Size;
    if (EFI_ERROR(Display->QueryMode(Display, Mode, &Size, Info.Out()))) continue;
    if (Info->HorizontalResolution == SETUP_WIDTH && (!Height || Info->VerticalResolution == Height)) return Mode;
  }
  return std::nullopt;
}

}  // namespace

EFI_STATUS InstallModeOrder() {
  auto* Display = Locate<EFI_GRAPHICS_OUTPUT_PROTOCOL>();
  if (!Display) return EFI_NOT_FOUND;
  const auto FirstWide = FindMode(Display, std::nullopt), Setup = FindMode(Display, SETUP_HEIGHT);
  if (!FirstWide || !Setup || FirstWide == Setup) return EFI_SUCCESS;

  gFirstWideMode = *FirstWide;
  gSetupMode = *Setup;
  gStock = *Display;
  Display->QueryMode = QueryMode;
  Display->SetMode = SetMode;
  return EFI_SUCCESS;
}

}  // namespace Board
