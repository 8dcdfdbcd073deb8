#include "engine/board/BoardNotices.h"

#include "engine/boot/devices/BootPaths.h"
#include "platform/base/EventGroup.h"
#include "platform/base/File.h"
#include "platform/base/Firmware.h"
#include "platform/base/Nvram.h"
#include "platform/base/Protocol.h"
#include "platform/base/Text.h"
#include "platform/services/BoardNotices.h"
#include "platform/services/BootVariables.h"
#include "platform/uefi/BlockIo.h"
#include "platform/uefi/Console.h"

namespace {

ScopedEvent gKeyboardWatch;

void EFIAPI OnKeyboardArrived(EFI_EVENT, void*) {
  gKeyboardWatch.Close();
  SignalEventGroup(CONSOLE_INPUT_READY_GROUP);
}

// Null when the board asks for nothing.
PoolString GetRequestedBootManager() {
  const auto* Service = Locate<DIRECT_START_PROTOCOL>();
  if (!Service) return nullptr;
  DIRECT_START_REQUEST Request{};
  Service->GetRequest(&Request);
  if (Request.Enable != 1 || !Service->IsWanted()) return nullptr;
  return JoinText({u"EFI\\", ViewOfField(Request.Directory), u"\\Boot\\bootmgfw.efi"});
}

}  // namespace

void PollBoardPostKeys() {
  if (auto* Service = Locate<BOARD_POST_KEYS_PROTOCOL>()) Service->Poll(Service, 0);
}

void NotifyBoardBeforeEfiBoot() {
  if (const auto* Service = Locate<BOARD_BOOT_NOTICE_PROTOCOL>()) Service->BeforeEfiBoot();
}

void NotifyBoardAfterEfiBoot() {
  if (const auto* Service = Locate<BOARD_BOOT_NOTICE_PROTOCOL>()) Service->AfterEfiBoot();
}

void NotifyBoardSetupEntry() {
  if (const auto* Service = Locate<DIRECT_START_PROTOCOL>()) Service->NotifySetupEntry();
}

void SignalConsoleInputReady() {
  if (gST->ConIn) {
    SignalEventGroup(CONSOLE_INPUT_READY_GROUP);
  } else {
    gKeyboardWatch.WatchProtocol(EFI_SIMPLE_TEXT_INPUT_PROTOCOL::Guid, OnKeyboardArrived);
  }
}

void CountSetupUpdates() {
  using COUNT = SETUP_UPDATE_COUNT;
  const UINT32 Before = ReadNvramValue<COUNT>(COUNT::Name, COUNT::Guid).value_or(COUNT{}).Saves;
  WriteNvramValue(COUNT::Name, COUNT::Guid, VARIABLE_NV_BS_RT, COUNT{Before + 1});
}

void LaunchWindowsBootManager() {
  const PoolString File = GetRequestedBootManager();
  if (!File) return;
  for (const EFI_HANDLE Volume : HandlesWith(EFI_SIMPLE_FILE_SYSTEM_PROTOCOL::Guid)) {
    const auto* Disk = ProtocolOn<EFI_BLOCK_IO_PROTOCOL>(Volume);
    if (!Disk || Disk->Media->RemovableMedia) continue;
    if (!ScopedFile::OpenRoot(Volume).Open(File.Get(), EFI_FILE_MODE_READ)) continue;
    const DevicePathPtr Path = FileDevicePath(Volume, File.Get());
    EFI_HANDLE Image = nullptr;
    if (!Path || EFI_ERROR(LoadBootImage(Path.Get(), Image))) continue;
    SignalProtocolEvent(BEFORE_BOOT_SIGNAL);
    gBS->StartImage(Image, nullptr, nullptr);
  }
}
