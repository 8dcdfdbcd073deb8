// Copies the debug texts that go to the status-code service into the board's log.
#include "Guest.h"
#include "platform/base/Protocol.h"
#include "platform/uefi/StatusCode.h"

namespace {

EFI_STATUS EFIAPI ReportStatusCode(UINT32, UINT32, UINT32, const EFI_GUID*, const EFI_STATUS_CODE_DATA* Data) {
  if (Data && Data->Type == EFI_STATUS_CODE_STRING_DATA::TypeGuid) {
    const auto& Text = *reinterpret_cast<const EFI_STATUS_CODE_STRING_DATA*>(Data);
    if (Text.StringType == EfiStringAscii) Log("debug ", static_cast<const CHAR8*>(Text.String.Ascii));
  }
  return EFI_SUCCESS;
}

}  // namespace

EFI_STATUS ImageEntry(EFI_HANDLE, EFI_SYSTEM_TABLE*) {
  Locate<EFI_STATUS_CODE_PROTOCOL>()->ReportStatusCode = ReportStatusCode;
  return EFI_SUCCESS;
}
