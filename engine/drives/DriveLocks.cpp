#include "engine/drives/DriveLocks.h"

#include <algorithm>

#include "engine/drives/DriveList.h"
#include "engine/drives/UnlockPrompt.h"
#include "engine/hooks/Hooks.h"
#include "engine/post/handshake/PostKeys.h"
#include "engine/post/handshake/PostState.h"
#include "engine/post/screen/Display.h"
#include "platform/base/Nvram.h"
#include "platform/base/Protocol.h"
#include "platform/services/AhciBus.h"

namespace {

bool gDrivesFrozen;
EFI_HANDLE gInterfaceHandle;

ScopedEvent gReadyWatch;
void* gReadyRegistration;
bool gFirstNotification;

ScopedEvent gExitWatch;

EFI_STATUS EFIAPI PollEntryKeys(BOOLEAN* EnterSetup, UINT32* BootFlow) {
  InvokeHooks(ORV_HOOK_POLL_POST_KEYS);
  if (EnterSetup) *EnterSetup = gEnterSetup;
  if (BootFlow) *BootFlow = gBootFlow;
  return gEnterSetup || gBootFlow ? EFI_SUCCESS : EFI_NOT_READY;
}

DRIVE_SECURITY_POST_PROTOCOL DriveSecurityPostInterface{
    .PollEntryKeys = PollEntryKeys,
    .StopPostKeyPolling = []() EFIAPI { StopPostKeyTimer(); },
    .FreezeAllDrives = []() EFIAPI { FreezeAllDrives(); },
};

void PublishDriveCount(UINT16 Count) {
  WriteNvramValue(HDD_SECURITY_CONFIG::Name, HDD_SECURITY_CONFIG::Guid, VARIABLE_BS, HDD_SECURITY_CONFIG{Count});
}

bool AwaitsPrompt(const DRIVE_SECURITY_RECORD& Drive) { return Drive.Locked && !Drive.Prompted; }

void UnlockLockedDrives(std::span<DRIVE_SECURITY_RECORD> Drives) {
  if (gDrivesFrozen || std::ranges::none_of(Drives, AwaitsPrompt)) return;
  PIXEL_IMAGE Screen = SaveGraphicsScreen();
  for (DRIVE_SECURITY_RECORD& Drive : Drives) {
    if (!AwaitsPrompt(Drive)) continue;
    Drive.Prompted = true;
    HddUnlockPrompt(Drive);
  }
  RestoreGraphicsScreen(std::move(Screen));
}

Vector<EFI_HANDLE> TakeReadyHandles() {
  if (std::exchange(gFirstNotification, false)) return HandlesWith(DRIVE_SECURITY_READY_GUID);
  Vector<EFI_HANDLE> Handles;
  EFI_HANDLE Handle;
  for (UINTN Size = sizeof Handle;
       !EFI_ERROR(gBS->LocateHandle(ByRegisterNotify, nullptr, gReadyRegistration, &Size, &Handle));) {
    if (!Handles.Append(Handle)) break;
  }
  return Handles;
}

void AnnounceUnlockEnded() {
  if (const Vector<EFI_HANDLE> Holders = HandlesWith(DRIVE_UNLOCK_ENDED_GUID); Holders.Empty()) {
    PublishProtocol<void>(nullptr, DRIVE_UNLOCK_ENDED_GUID);
  } else {
    void* Interface = ProtocolOn<void>(Holders[0], DRIVE_UNLOCK_ENDED_GUID);
    gBS->ReinstallProtocolInterface(Holders[0], &DRIVE_UNLOCK_ENDED_GUID, Interface, Interface);
  }
}

void EFIAPI DriveUnlockNotify(EFI_EVENT, void*) {
  Vector<EFI_HANDLE> Ready = TakeReadyHandles();
  const std::span Drives = EnumerateSecurityDrives();
  PublishDriveCount(Drives.size());
  UnlockLockedDrives(Drives);

  // A drive's partitions can be read only now.
  for (const DRIVE_SECURITY_RECORD& Drive : Drives) gBS->ConnectController(Drive.Handle, nullptr, nullptr, true);
  for (EFI_HANDLE& Handle : Ready) InstallProtocol<void>(Handle, nullptr, DRIVE_PASSWORDS_VERIFIED_GUID);
  AnnounceUnlockEnded();
}

bool StaysUnlockedOverReset(const ATA_IDENTITY& Identity) {
  const UINT16 Security = Identity.Words[ATA_WORD_SECURITY];
  return Identity.Words[ATA_WORD_SATA_CAPABILITIES] != ATA_NOT_REPORTED &&
         (Identity.Words[ATA_WORD_SATA_FEATURES] & 1 << SATA_FEATURE_SETTINGS_PRESERVATION) &&
         (Security & DRIVE_SECURITY_ENABLED) && !(Security & DRIVE_SECURITY_LOCKED);
}

}  // namespace

void InstallDriveSecurityInterface() {
  // The system takes the pool over, and with it the passwords kept for clearing them in setup.
  gExitWatch.WatchGroup(EFI_EVENT_GROUP_EXIT_BOOT_SERVICES, [](EFI_EVENT, void*) EFIAPI { ForgetDrivePasswords(); });
  InstallProtocol(gInterfaceHandle, &DriveSecurityPostInterface);
}

void UninstallDriveSecurityInterface() {
  gExitWatch.Close();
  gReadyWatch.Close();
  if (gInterfaceHandle) UninstallProtocol(std::exchange(gInterfaceHandle, nullptr), &DriveSecurityPostInterface);
}

void StartDriveUnlock() {
  if (EFI_ERROR(gReadyWatch.WatchProtocol(DRIVE_SECURITY_READY_GUID, DriveUnlockNotify, nullptr, &gReadyRegistration)))
    return;
  gFirstNotification = true;
  gBS->SignalEvent(gReadyWatch.Get());
}

void FreezeAllDrives() {
  if (gDrivesFrozen) return;
  for (const EFI_HANDLE Drive : HandlesWith(DRIVE_SECURITY_PROTOCOL::Guid)) {
    auto* Security = ProtocolOn<DRIVE_SECURITY_PROTOCOL>(Drive);
    if (Security && !EFI_ERROR(Security->Freeze(Security))) gDrivesFrozen = true;
  }
}

void DisableDriveSettingsPreservation() {
  static constexpr ATA_COMMAND_BLOCK Command{
      .Features = ATA_DISABLE_SATA_FEATURE, .Count = SATA_FEATURE_SETTINGS_PRESERVATION, .Command = ATA_SET_FEATURES};
  for (const EFI_HANDLE Controller : HandlesWith(AHCI_BUS_PROTOCOL::Guid)) {
    const auto* Bus = ProtocolOn<AHCI_BUS_PROTOCOL>(Controller);
    for (AHCI_DEVICE* Device = Bus ? Bus->FirstDevice : nullptr; Device; Device = Device->Next) {
      if (StaysUnlockedOverReset(Device->Identity)) Bus->ExecuteNonDataCommand(Device, &Command);
    }
  }
}
