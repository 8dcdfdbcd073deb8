#include "forms/browser/DriverCall.h"

#include "engine/lib/HiiString.h"
#include "platform/uefi/SystemTable.h"

bool gInControlCallback;

namespace {

const DriverCall* gInnermostCall;

template <class Protocol>
EFI_STATUS GetDriverProtocol(EFI_HII_HANDLE Handle, Protocol** Interface) {
  if (!Handle) return EFI_INVALID_PARAMETER;
  EFI_HANDLE Driver;
  RETURN_IF_ERROR(gHiiDatabase->GetPackageListHandle(gHiiDatabase, Handle, &Driver));
  return gBS->HandleProtocol(Driver, &Protocol::Guid, reinterpret_cast<void**>(Interface));
}

}  // namespace

DriverCall::DriverCall()
    : DriverCall(gInnermostCall ? gInnermostCall->Handle : nullptr,
                 gInnermostCall ? gInnermostCall->VariableIndex : 0) {}

DriverCall::DriverCall(EFI_HII_HANDLE CalledHandle, UINT32 CalledVariable)
    : Handle(CalledHandle), VariableIndex(CalledVariable), Outer(std::exchange(gInnermostCall, this)) {}

DriverCall::~DriverCall() { gInnermostCall = Outer; }

const DriverCall* DriverCall::Current() { return gInnermostCall; }

EFI_STATUS GetHiiHandleDevicePath(EFI_HII_HANDLE Handle, EFI_DEVICE_PATH_PROTOCOL** DevicePath) {
  return GetDriverProtocol(Handle, DevicePath);
}

EFI_STATUS GetConfigAccess(EFI_HII_HANDLE Handle, EFI_HII_CONFIG_ACCESS_PROTOCOL** ConfigAccess) {
  return GetDriverProtocol(Handle, ConfigAccess);
}
