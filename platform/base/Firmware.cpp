#include "platform/base/Firmware.h"

#include "platform/base/Protocol.h"
#include "platform/uefi/BlockIo.h"
#include "platform/uefi/ComponentName.h"
#include "platform/uefi/FirmwareVolume.h"
#include "platform/uefi/Hob.h"
#include "platform/uefi/StatusCode.h"
#include "platform/uefi/UnicodeCollation.h"

namespace {

// Who has the protocol open as Controller's driver, or on behalf of its Child.
EFI_HANDLE FindManagingDriver(EFI_HANDLE Controller, EFI_HANDLE Child, const EFI_GUID* Protocol) {
  PoolPtr<EFI_OPEN_PROTOCOL_INFORMATION_ENTRY> Entries;
  UINTN Count = 0;
  if (EFI_ERROR(gBS->OpenProtocolInformation(Controller, Protocol, Entries.Out(), &Count))) return nullptr;
  for (const auto& Entry : std::span{Entries.Get(), Count}) {
    const bool Manages =
        Child ? (Entry.Attributes & EFI_OPEN_PROTOCOL_BY_CHILD_CONTROLLER) && Entry.ControllerHandle == Child
              : Entry.Attributes & EFI_OPEN_PROTOCOL_BY_DRIVER;
    if (Manages) return Entry.AgentHandle;
  }
  return nullptr;
}

const CHAR16* AskControllerName(EFI_HANDLE Driver, EFI_HANDLE Controller, EFI_HANDLE Child) {
  static constexpr struct {
    EFI_GUID Protocol;
    const CHAR8* Language;
  } Attempts[] = {
      {EFI_COMPONENT_NAME2_PROTOCOL::Guid, "en-US"},
      {EFI_COMPONENT_NAME2_PROTOCOL::Guid, "en"},
      {EFI_COMPONENT_NAME2_PROTOCOL::FirstRevisionGuid, "eng"},
  };
  for (const auto& [Protocol, Language] : Attempts) {
    const auto Names = ProtocolOn<EFI_COMPONENT_NAME2_PROTOCOL>(Driver, Protocol);
    const CHAR16* Name = nullptr;
    if (Names && !EFI_ERROR(Names->GetControllerName(Names, Controller, Child, Language, &Name))) return Name;
  }
  return nullptr;
}

}  // namespace

void* GetConfigurationTableByGuid(const EFI_GUID& Guid) {
  for (const EFI_CONFIGURATION_TABLE& Entry : std::span{gST->ConfigurationTable, gST->NumberOfTableEntries}) {
    if (Entry.VendorGuid == Guid) return Entry.VendorTable;
  }
  return nullptr;
}

EFI_STATUS GetNextCapsuleHob(void** Hob) {
  if (!Hob || !*Hob) return EFI_INVALID_PARAMETER;
  auto Block = static_cast<EFI_HOB_GENERIC_HEADER*>(*Hob);
  while (Block->HobType != EFI_HOB_TYPE_END_OF_HOB_LIST && Block->HobLength >= sizeof *Block) {
    Block = reinterpret_cast<EFI_HOB_GENERIC_HEADER*>(reinterpret_cast<UINT8*>(Block) + Block->HobLength);
    if (Block->HobType == EFI_HOB_TYPE_UEFI_CAPSULE) {
      *Hob = Block;
      return EFI_SUCCESS;
    }
  }
  return EFI_NOT_FOUND;
}

EFI_STATUS ReadFileSection(EFI_HANDLE VolumeHandle, const EFI_GUID& FileName, UINT8 Type, UINTN Instance,
                           ByteBuffer& Section) {
  const auto Volume = ProtocolOn<EFI_FIRMWARE_VOLUME2_PROTOCOL>(VolumeHandle);
  if (!Volume) return EFI_UNSUPPORTED;
  void* Data = nullptr;
  UINTN Size = 0;
  UINT32 Authentication;
  RETURN_IF_ERROR(Volume->ReadSection(Volume, &FileName, Type, Instance, &Data, &Size, &Authentication));
  Section = ByteBuffer::Adopt(static_cast<UINT8*>(Data), Size);
  return EFI_SUCCESS;
}

EFI_STATUS ReadRawSectionFromVolumes(const EFI_GUID& FileName, ByteBuffer& Section) {
  for (const EFI_HANDLE Volume : HandlesWith(EFI_FIRMWARE_VOLUME2_PROTOCOL::Guid)) {
    if (!EFI_ERROR(ReadFileSection(Volume, FileName, EFI_SECTION_RAW, 0, Section))) return EFI_SUCCESS;
  }
  return EFI_NOT_FOUND;
}

const CHAR16* GetControllerName(EFI_HANDLE Controller, EFI_HANDLE Child) {
  PoolPtr<EFI_GUID*> Protocols;
  UINTN Count = 0;
  if (EFI_ERROR(gBS->ProtocolsPerHandle(Controller, Protocols.Out(), &Count))) return nullptr;
  for (const EFI_GUID* Protocol : std::span{Protocols.Get(), Count}) {
    // Its users are partition and file-system drivers, which would name their own work instead of the disk.
    if (*Protocol == EFI_DISK_IO_PROTOCOL::Guid) continue;
    const EFI_HANDLE Driver = FindManagingDriver(Controller, Child, Protocol);
    if (const CHAR16* Name = Driver ? AskControllerName(Driver, Controller, Child) : nullptr) return Name;
  }
  return nullptr;
}

EFI_UNICODE_COLLATION_PROTOCOL* LocateUnicodeCollation() {
  if (const auto Collation = Locate<EFI_UNICODE_COLLATION_PROTOCOL>()) return Collation;
  return Locate<EFI_UNICODE_COLLATION_PROTOCOL>(EFI_UNICODE_COLLATION_PROTOCOL::FirstRevisionGuid);
}

EFI_STATUS ReportStatusCodeValue(UINT32 Type, UINT32 Value) {
  static EFI_STATUS_CODE_PROTOCOL* Reporter;
  if (!Reporter) Reporter = Locate<EFI_STATUS_CODE_PROTOCOL>();
  return Reporter ? Reporter->ReportStatusCode(Type, Value, 0, nullptr, nullptr) : EFI_NOT_FOUND;
}

void SignalProtocolEvent(const EFI_GUID& Guid) {
  EFI_HANDLE Handle = nullptr;
  if (!EFI_ERROR(InstallProtocol<void>(Handle, nullptr, Guid))) UninstallProtocol<void>(Handle, nullptr, Guid);
}
