// The Driver Binding and Driver Health protocols of the UEFI specification's driver model.
#pragma once

#include "platform/uefi/DevicePath.h"
#include "platform/uefi/HiiPackage.h"

struct EFI_DRIVER_BINDING_PROTOCOL {
  static constexpr EFI_GUID Guid = "18A031AB-B443-4D1A-A5C0-0C09261E9F71"_guid;

  EFI_STATUS(EFIAPI* Supported)
  (EFI_DRIVER_BINDING_PROTOCOL* This, EFI_HANDLE Controller, EFI_DEVICE_PATH_PROTOCOL* Rest);
  EFI_STATUS(EFIAPI* Start)(EFI_DRIVER_BINDING_PROTOCOL* This, EFI_HANDLE Controller, EFI_DEVICE_PATH_PROTOCOL* Rest);
  EFI_STATUS(EFIAPI* Stop)(EFI_DRIVER_BINDING_PROTOCOL* This, EFI_HANDLE Controller, UINTN Count, EFI_HANDLE* Children);
  UINT32 Version;
  EFI_HANDLE ImageHandle;
  EFI_HANDLE DriverBindingHandle;
};

enum EFI_DRIVER_HEALTH_STATUS : UINT32 {
  EfiDriverHealthStatusHealthy,
  EfiDriverHealthStatusRepairRequired,
  EfiDriverHealthStatusConfigurationRequired,
  EfiDriverHealthStatusFailed,
  EfiDriverHealthStatusReconnectRequired,
  EfiDriverHealthStatusRebootRequired,
};

// A list of these ends with a null handle. The caller frees it.
struct EFI_DRIVER_HEALTH_HII_MESSAGE {
  EFI_HII_HANDLE HiiHandle;
  EFI_STRING_ID StringId;
  UINT64 MessageCode;
};

struct EFI_DRIVER_HEALTH_PROTOCOL {
  static constexpr EFI_GUID Guid = "2A534210-9280-41D8-AE79-CADA01A2B127"_guid;

  // Without a controller it answers for the driver as a whole.
  EFI_STATUS(EFIAPI* GetHealthStatus)
  (EFI_DRIVER_HEALTH_PROTOCOL* This, EFI_HANDLE Controller, EFI_HANDLE Child, EFI_DRIVER_HEALTH_STATUS* Status,
   EFI_DRIVER_HEALTH_HII_MESSAGE** Messages, EFI_HII_HANDLE* Form);
  EFI_STATUS(EFIAPI* Repair)(EFI_DRIVER_HEALTH_PROTOCOL* This, EFI_HANDLE Controller, EFI_HANDLE Child, void* Progress);
};
