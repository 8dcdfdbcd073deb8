#include "engine/boot/launch/Launch.h"

#include "engine/boot/devices/BootPaths.h"
#include "engine/boot/launch/HealthRepair.h"
#include "engine/boot/legacy/BbsPriorities.h"
#include "engine/boot/menus/BootEntries.h"
#include "engine/drives/DriveLocks.h"
#include "engine/hooks/Hooks.h"
#include "engine/lib/HiiString.h"
#include "engine/post/boxes/Boxes.h"
#include "engine/post/handshake/PostState.h"
#include "engine/post/logo/Bgrt.h"
#include "engine/post/screen/PostScreen.h"
#include "engine/text/TextScreen.h"
#include "platform/base/EventGroup.h"
#include "platform/base/Firmware.h"
#include "platform/base/Nvram.h"
#include "platform/base/Protocol.h"
#include "platform/base/Scope.h"
#include "platform/services/BootVariables.h"
#include "platform/uefi/BlockIo.h"
#include "platform/uefi/Console.h"
#include "platform/uefi/FileSystem.h"
#include "platform/uefi/FirmwareVolume.h"
#include "platform/uefi/LegacyBios.h"
#include "platform/uefi/LoadedImage.h"
#include "platform/uefi/StatusCode.h"
#include "strings/Boot.h"

namespace {

constexpr EFI_GUID SHELL_PROTOCOLS[] = {"47C7B223-C42A-11D2-8E57-00A0C969723B"_guid,
                                        "6302D008-7F9B-4F30-87AC-60C9FEF5DA4E"_guid};
constexpr UINTN SHELL_TEXT_MODE = 3;

ScopedEvent gShellWatches[std::size(SHELL_PROTOCOLS)];

void StopWatchingForShell() {
  for (ScopedEvent& Watch : gShellWatches) Watch.Close();
}

// A shell expects a text screen, where a boot loader expects the logo to stay.
void EFIAPI OnShellStarted(EFI_EVENT, void*) {
  StopWatchingForShell();
  ClearGraphicsScreen();
  if (EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* Console = gST->ConOut) {
    Console->ClearScreen(Console);
    Console->EnableCursor(Console, true);
    Console->SetMode(Console, SHELL_TEXT_MODE);
  }
}

void PrepareForEfiBoot() {
  InvokeHooks(ORV_HOOK_BEFORE_EFI_BOOT);
  RestoreLogoMode();
  SignalProtocolEvent(BEFORE_BOOT_SIGNAL);
  for (UINTN Index = 0; Index < std::size(SHELL_PROTOCOLS); ++Index)
    gShellWatches[Index].WatchProtocol(SHELL_PROTOCOLS[Index], OnShellStarted);
}

void PrepareForLegacyBoot() {
  InvokeHooks(ORV_HOOK_BEFORE_LEGACY_BOOT);
  RemoveBgrt();
}

void ShowSecurityBox() {
  SetScreenTextMode();
  ClearTextScreen();
  UINT8 Answer = 0;
  ShowMsgBoxEx(GetHiiString(STR_SECURE_BOOT_VIOLATION).Get(), GetHiiString(STR_SECURE_BOOT_VIOLATION_TEXT).Get(),
               nullptr, MESSAGE_BOX_STYLE_ERROR, MESSAGE_BOX_OK, nullptr, 0, nullptr, 0, &Answer, nullptr);
}

// Returns Status.
EFI_STATUS ShowSecurityViolation(EFI_STATUS Status) {
  if (Status != EFI_SECURITY_VIOLATION && Status != EFI_ACCESS_DENIED) return Status;
  const ScopedValue BoxesAllowed{gPostStatus, POST_STATUS_IN_SETUP};
  ShowSecurityBox();
  ClearBgrtDisplayedStatus();
  return Status;
}

// A removable drive notices a new medium only when it is read.
void TouchMedium(EFI_HANDLE Volume) {
  auto* BlockIo = ProtocolOn<EFI_BLOCK_IO_PROTOCOL>(Volume);
  if (!BlockIo) return;
  if (const auto Block = AllocArray<UINT8>(BlockIo->Media->BlockSize))
    BlockIo->ReadBlocks(BlockIo, BlockIo->Media->MediaId, 0, BlockIo->Media->BlockSize, Block.Get());
}

EFI_STATUS LoadOptionImage(const EFI_DEVICE_PATH_PROTOCOL* Path, EFI_HANDLE& Image) {
  DevicePathPtr Expanded;
  if (IsHardDriveShortPath(Path)) {
    Expanded = ExpandHardDriveShortPath(Path);
    if (!Expanded) return EFI_NOT_FOUND;
    Path = Expanded.Get();
  }
  const auto Load = [&] { return !EFI_ERROR(ShowSecurityViolation(LoadBootImage(Path, Image))); };
  if (Load() || (!EFI_ERROR(RepairDriverHealthBeforeBoot(Path)) && Load())) return EFI_SUCCESS;

  const EFI_HANDLE Volume = FindDefaultBootFileVolume(Path);
  if (!Volume) return EFI_NOT_FOUND;
  TouchMedium(Volume);
  return ShowSecurityViolation(LoadDefaultBootFile(Volume, Image));
}

EFI_STATUS StartBootImage(EFI_HANDLE Image, ByteSpan LoadOptions) {
  if (gST->ConOut) gST->ConOut->EnableCursor(gST->ConOut, false);
  if (auto* Loaded = ProtocolOn<EFI_LOADED_IMAGE_PROTOCOL>(Image)) {
    Loaded->LoadOptions = LoadOptions.empty() ? nullptr : LoadOptions.data();
    Loaded->LoadOptionsSize = LoadOptions.size();
  }
  PrepareForEfiBoot();
  const EFI_STATUS Status = gBS->StartImage(Image, nullptr, nullptr);
  StopWatchingForShell();
  InvokeHooks(ORV_HOOK_AFTER_EFI_BOOT);
  SignalProtocolEvent(AFTER_BOOT_SIGNAL);
  ClearGraphicsScreen();
  return Status;
}

EFI_STATUS LaunchEfiImage(const EFI_DEVICE_PATH_PROTOCOL* Path, ByteSpan LoadOptions, bool ReportErrors) {
  const EFI_TPL CallerTpl = gBS->RaiseTPL(TPL_HIGH_LEVEL);
  gBS->RestoreTPL(TPL_APPLICATION);
  const OnExit BackToCallerTpl{[&] { gBS->RaiseTPL(CallerTpl); }};
  const auto Failure = [&](EFI_STATUS_CODE_VALUE Code, EFI_STATUS Status) {
    if (ReportErrors) ReportStatusCodeValue(EFI_ERROR_CODE | EFI_ERROR_MAJOR, Code);
    return Status;
  };

  EFI_HANDLE Image = nullptr;
  EFI_STATUS Status = LoadOptionImage(Path, Image);
  if (EFI_ERROR(Status)) return Failure(STATUS_CODE_BOOT_OPTION_LOAD_ERROR, Status);

  Status = StartBootImage(Image, LoadOptions);
  if (!EFI_ERROR(Status)) {
    ClearBgrtDisplayedStatus();
    return Status;
  }
  ForgetFlushedScreen();
  ClearConsoleForLaunch();
  MarkAllRowsDirty();
  return Failure(STATUS_CODE_BOOT_OPTION_FAILED, Status);
}

void LeaveGraphicsMode() {
  CONSOLE_SCREEN_MODE Mode = CONSOLE_SCREEN_TEXT;
  if (gConsoleControl) gConsoleControl->GetMode(gConsoleControl, &Mode, nullptr, nullptr);
  if (Mode != CONSOLE_SCREEN_GRAPHICS) return;
  SetConsoleMode(CONSOLE_SCREEN_TEXT);
  ClearBgrtDisplayedStatus();
}

EFI_STATUS LaunchLegacyDevice(const EFI_DEVICE_PATH_PROTOCOL* Path) {
  LeaveGraphicsMode();
  PrepareForLegacyBoot();
  auto* LegacyBios = Locate<EFI_LEGACY_BIOS_PROTOCOL>();
  const EFI_STATUS Status = LegacyBios ? LegacyBios->LegacyBoot(LegacyBios, Path, 0, nullptr) : EFI_NOT_FOUND;
  if (Status == EFI_SECURITY_VIOLATION) ShowSecurityBox();
  InvokeHooks(ORV_HOOK_AFTER_LEGACY_BOOT);
  return Status;
}

EFI_STATUS LeaveLaunchToBoard(bool IsLegacy) {
  IsLegacy ? PrepareForLegacyBoot() : PrepareForEfiBoot();
  const auto* Service = Locate<RETURN_AFTER_BOOT_PROTOCOL>();
  const EFI_STATUS Status = Service ? Service->Launch() : EFI_UNSUPPORTED;
  SignalProtocolEvent(AFTER_BOOT_SIGNAL);
  return Status;
}

// "BootCurrent" exists for as long as this does.
class [[nodiscard]] CurrentBootOption {
 public:
  explicit CurrentBootOption(UINT16 Number) { WriteNvramValue(Name, EFI_GLOBAL_VARIABLE, VARIABLE_BS_RT, Number); }
  CurrentBootOption(const CurrentBootOption&) = delete;
  ~CurrentBootOption() { WriteNvramVariable(Name, EFI_GLOBAL_VARIABLE, VARIABLE_BS_RT, {}); }

 private:
  static constexpr CHAR16 Name[] = u"BootCurrent";
};

template <class Function>
EFI_STATUS LaunchFromEachVolume(const EFI_GUID& VolumeProtocol, Function PathOn) {
  EFI_STATUS Status = EFI_UNSUPPORTED;
  for (const EFI_HANDLE Volume : HandlesWith(VolumeProtocol)) {
    const DevicePathPtr Path = PathOn(Volume);
    if (Path) Status = LaunchBootOption(Path.Get(), {}, false);
    if (!EFI_ERROR(Status)) break;
  }
  return Status;
}

}  // namespace

void ClearConsoleForLaunch() {
  EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* Console = gST->ConOut;
  if (!Console) return;
  Console->EnableCursor(Console, false);
  Console->SetAttribute(Console, EFI_TEXT_ATTR(EFI_WHITE, EFI_BLACK));
  Console->ClearScreen(Console);
}

EFI_STATUS LaunchBootOption(const EFI_DEVICE_PATH_PROTOCOL* Path, ByteSpan LoadOptions, bool ReportErrors) {
  const POST_STATUS StatusBefore = std::exchange(gPostStatus, POST_STATUS_BOOTING);
  if (const EFI_STATUS Status = SignalEventGroup(EFI_EVENT_GROUP_READY_TO_BOOT); EFI_ERROR(Status)) {
    gPostStatus = StatusBefore;
    return Status;
  }
  ReportStatusCodeValue(EFI_PROGRESS_CODE, STATUS_CODE_READY_TO_BOOT);
  FreezeAllDrives();

  const bool IsLegacy = Path->Is(BBS_DEVICE_PATH, BBS_BBS_DP);
  if (gBootFlow == BOOT_FLOW_RETURN_AFTER_BOOT) return LeaveLaunchToBoard(IsLegacy);

  gMaxRows = MAX_SCREEN_ROWS;
  gMaxCols = MAX_SCREEN_COLUMNS;
  const EFI_STATUS Status = IsLegacy ? LaunchLegacyDevice(Path) : LaunchEfiImage(Path, LoadOptions, ReportErrors);
  gPostStatus = StatusBefore;
  if (IsLegacy) SignalProtocolEvent(AFTER_BOOT_SIGNAL);
  return Status;
}

EFI_STATUS LaunchBootOptionByNumber(UINT16 OptionNumber, std::span<const UINT16> RemainingOrder) {
  BOOT_OPTION_ENTRY* Option = FindBootOption(OptionNumber);
  if (!Option) return EFI_NOT_FOUND;
  const CurrentBootOption Current{OptionNumber};
  if (gBootFlow != BOOT_FLOW_RETURN_AFTER_BOOT) SetBbsPrioritiesForBoot(*Option, RemainingOrder);
  return LaunchBootOption(Option->FilePath(), Option->OptionalData.Span(), true);
}

EFI_STATUS LaunchBootEntry(UINTN EntryIndex) {
  InvokeHooks(ORV_HOOK_LAUNCH_BOOT_ENTRY);
  if (gBootOptions.Empty()) return EFI_NOT_FOUND;
  const auto [Option, DeviceIndex] = FindBootEntry(EntryIndex);
  if (!Option) return EFI_OUT_OF_RESOURCES;
  if (Option->IsLegacyGroup() && EFI_ERROR(PrioritizeBbsDevice(*Option, DeviceIndex))) return EFI_UNSUPPORTED;

  const CurrentBootOption Current{Option->OptionNumber};
  EFI_HANDLE Marker = nullptr;
  const bool IsMarked = !EFI_ERROR(InstallProtocol<void>(Marker, nullptr, MENU_LAUNCH_MARKER_GUID));
  const EFI_STATUS Status = LaunchBootOption(Option->FilePath(), Option->OptionalData.Span(), true);
  if (IsMarked) UninstallProtocol<void>(Marker, nullptr, MENU_LAUNCH_MARKER_GUID);
  return Status;
}

EFI_STATUS LaunchFirmwareFile(const EFI_GUID& FileGuid) {
  const VENDOR_DEVICE_PATH File{{MEDIA_DEVICE_PATH, MEDIA_PIWG_FW_FILE_DP, sizeof File}, FileGuid};
  return LaunchFromEachVolume(EFI_FIRMWARE_VOLUME2_PROTOCOL::Guid, [&](EFI_HANDLE Volume) {
    const auto* VolumePath = ProtocolOn<EFI_DEVICE_PATH_PROTOCOL>(Volume);
    return VolumePath ? AppendDevicePathNode(VolumePath, &File.Header) : nullptr;
  });
}

EFI_STATUS LaunchFileFromAnyVolume(const CHAR16* FilePath) {
  return LaunchFromEachVolume(EFI_SIMPLE_FILE_SYSTEM_PROTOCOL::Guid,
                              [&](EFI_HANDLE Volume) { return FileDevicePath(Volume, FilePath); });
}
