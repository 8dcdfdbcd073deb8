// Dispatches the volume of the option "volume", whose driver cannot start, and looks for what it left behind.

#include "platform/base/Firmware.h"
#include "platform/base/Protocol.h"
#include "platform/uefi/DxeServices.h"
#include "platform/uefi/Hii.h"
#include "tests/vm/programs/Guest.h"

namespace {

UINTN CountInterfaces() {
  PoolPtr<EFI_HANDLE> Handles;
  UINTN HandleCount = 0, Total = 0;
  gBS->LocateHandleBuffer(AllHandles, nullptr, nullptr, &HandleCount, Handles.Out());
  for (EFI_HANDLE Handle : std::span{Handles.Get(), HandleCount}) {
    PoolPtr<EFI_GUID*> Protocols;
    UINTN Count = 0;
    gBS->ProtocolsPerHandle(Handle, Protocols.Out(), &Count);
    Total += Count;
  }
  return Total;
}

UINTN SizeOfHiiDatabase() {
  const auto* Database = Locate<EFI_HII_DATABASE_PROTOCOL>();
  UINTN Size = 0;
  Database->ExportPackageLists(Database, nullptr, &Size, nullptr);
  return Size;
}

}  // namespace

EFI_STATUS ImageEntry(EFI_HANDLE, EFI_SYSTEM_TABLE*) {
  static const auto Volume = ReadOption("volume");
  if (!Volume) return EFI_NOT_FOUND;
  const auto* Dispatcher = static_cast<EFI_DXE_SERVICES*>(GetConfigurationTableByGuid(EFI_DXE_SERVICES::Guid));
  EFI_HANDLE Handle = nullptr;
  RETURN_IF_ERROR(Dispatcher->ProcessFirmwareVolume(Volume->Data(), Volume->Size(), &Handle));

  const UINTN Interfaces = CountInterfaces(), HiiSize = SizeOfHiiDatabase();
  CHECK(Dispatcher->Dispatch() == EFI_SUCCESS);
  CHECK(CountInterfaces() == Interfaces);
  CHECK(SizeOfHiiDatabase() == HiiSize);
  return ChecksDone();
}
