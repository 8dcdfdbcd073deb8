// The board's way from power-on to the driver's handshake.

#include "board/Board.h"
#include "board/Services.h"
#include "board/boot/BootOptions.h"
#include "board/flash/FlashChip.h"
#include "board/machine/Log.h"
#include "board/machine/Options.h"
#include "board/variables/Defaults.h"
#include "platform/base/Firmware.h"
#include "platform/base/Nvram.h"
#include "platform/base/Protocol.h"
#include "platform/services/PostManager.h"
#include "platform/uefi/DxeServices.h"
#include "platform/uefi/GraphicsOutput.h"
#include "platform/uefi/PciIo.h"

namespace Board {
namespace {

// The bar lies between the logo and the prompt. Its measures are for the display mode in which the logo is drawn.
constexpr UINTN SCREEN_WIDTH = 1024, BAR_Y = 600, BAR_WIDTH = 320, BAR_HEIGHT = 8;

bool IsNetworkCard(EFI_HANDLE Device) {
  constexpr UINT32 BASE_CLASS_REGISTER = 0x0B;
  constexpr UINT8 NETWORK_CLASS = 0x02;
  auto* PciIo = ProtocolOn<EFI_PCI_IO_PROTOCOL>(Device);
  UINT8 Class = 0;
  PciIo->Pci.Read(PciIo, EfiPciIoWidthUint8, BASE_CLASS_REGISTER, 1, &Class);
  return Class == NETWORK_CLASS;
}

// A network card that gets no driver has no network stack above it.
void ConnectDevice(EFI_HANDLE Device) {
  using STACK = NETWORK_STACK_SETTINGS;
  if (IsNetworkCard(Device) && !ReadNvramValue<STACK>(STACK::Name, STACK::Guid).value_or(DEFAULT_NETWORK_STACK).Enabled)
    return;
  gBS->ConnectController(Device, nullptr, nullptr, true);
}

// The images that the machine's options Stage0 to Stage9 hold run like the firmware of add-in cards.
void StartAddIns(std::string_view Stage) {
  char Name[32];
  const UINTN Length = Stage.copy(Name, sizeof(Name) - 1);
  for (Name[Length] = '0'; Name[Length] <= '9'; ++Name[Length]) {
    const auto Image = ReadOption({Name, Length + 1});
    if (!Image) return;
    EFI_HANDLE Handle;
    EFI_STATUS Status = gBS->LoadImage(false, gImageHandle, nullptr, Image->Data(), Image->Size(), &Handle);
    if (!EFI_ERROR(Status)) Status = gBS->StartImage(Handle, nullptr, nullptr);
    Log("add-in returned ", Hex{Status});
  }
}

// Brings the POST screen up, then lets the drivers that the volume and the add-ins brought have the devices.
void RunPost(POST_MANAGER_PROTOCOL& PostManager) {
  const auto Devices = HandlesWith(EFI_PCI_IO_PROTOCOL::Guid);
  // The driver takes one step itself when it draws the logo.
  const UINTN Steps = Devices.Size() + 1, Width = BAR_WIDTH / Steps * Steps;
  PostManager.InitProgressBar((SCREEN_WIDTH - Width) / 2, BAR_Y, Width, BAR_HEIGHT, Steps);
  PostManager.DisplayPostMessage(u"Tovu reference board");
  PostManager.DisplayPostMessage(u"Press DEL or F2 to enter setup, F8 for the boot menu.");
  InstallConsoleControl();
  Log("POST screen up");
  for (EFI_HANDLE Device : Devices) {
    ConnectDevice(Device);
    PostManager.SetProgressBarPosition();
  }
}

}  // namespace

EFI_STATUS Run(ByteView OwnVolume) {
  Log("board started");
  // The setup may stay open for hours.
  gBS->SetWatchdogTimer(0, 0, 0, nullptr);
  for (EFI_HANDLE Device : HandlesWith(EFI_PCI_IO_PROTOCOL::Guid)) ConnectDevice(Device);
  StartAddIns("before-board");

  const auto* Dispatcher = static_cast<EFI_DXE_SERVICES*>(GetConfigurationTableByGuid(EFI_DXE_SERVICES::Guid));
  if (!Dispatcher) return EFI_UNSUPPORTED;
  const ByteView Flashed = LoadFlashedVolume(), Volume = Flashed.empty() ? OwnVolume : Flashed;
  EFI_HANDLE VolumeHandle = nullptr;
  RETURN_IF_ERROR(Dispatcher->ProcessFirmwareVolume(Volume.data(), Volume.size(), &VolumeHandle));
  RefreshBootOptions();  // while the drives that will be locked can still be read
  InstallServices();
  StartAddIns("before-driver");

  Log("dispatching the driver");
  Dispatcher->Dispatch();
  auto* PostManager = Locate<POST_MANAGER_PROTOCOL>();
  Log(PostManager ? "driver started" : "driver missing");
  if (PostManager) RunPost(*PostManager);
  StartAddIns("after-driver");
  if (!PostManager) return EFI_NOT_STARTED;

  PublishHealthDriverCount();
  Log("handshake");
  return PostManager->RunBootFlowHandshake();
}

}  // namespace Board
