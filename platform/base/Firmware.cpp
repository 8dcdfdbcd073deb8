#include "platform/base/Firmware.h"

#include "platform/base/Protocol.h"
#include "platform/uefi/FirmwareVolume.h"

void* GetConfigurationTableByGuid(const EFI_GUID& Guid) {
  for (const EFI_CONFIGURATION_TABLE& Entry : std::span{gST->ConfigurationTable, gST->NumberOfTableEntries}) {
    if (Entry.VendorGuid == Guid) return Entry.VendorTable;
  }
  return nullptr;
}

EFI_STATUS ReadRawSectionFromVolumes(const EFI_GUID& FileName, FIRMWARE_SECTION& Section) {
  for (EFI_HANDLE Handle : HandlesWith(EFI_FIRMWARE_VOLUME2_PROTOCOL::Guid)) {
    auto* Volume = ProtocolOn<EFI_FIRMWARE_VOLUME2_PROTOCOL>(Handle);
    UINT32 Authentication;
    if (Volume && !EFI_ERROR(Volume->ReadSection(Volume, &FileName, EFI_SECTION_RAW, 0, Section.Data.OutVoid(),
                                                 &Section.Size, &Authentication))) {
      return EFI_SUCCESS;
    }
  }
  Section = {};
  return EFI_NOT_FOUND;
}
