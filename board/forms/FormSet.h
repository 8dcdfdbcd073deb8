// Publishing a form set whose texts are the board's strings.
#pragma once

#include "platform/base/DevicePath.h"
#include "platform/ifr/IfrBuilder.h"
#include "platform/uefi/Hii.h"

namespace Board {

// The path of a device that is on no bus.
struct [[gnu::packed]] VendorPath {
  constexpr explicit VendorPath(const EFI_GUID& Guid)
      : Vendor{{HARDWARE_DEVICE_PATH, HW_VENDOR_DP, sizeof(VENDOR_DEVICE_PATH)}, Guid} {}

  VENDOR_DEVICE_PATH Vendor;
  EFI_DEVICE_PATH_PROTOCOL End = END_DEVICE_PATH;
};

// Driver is the handle with the device path and the Config Access.
EFI_STATUS PublishFormSet(const EFI_GUID& ListGuid, const Ifr::Ops& FormSet, EFI_HANDLE Driver,
                          EFI_HII_HANDLE& Packages);

}  // namespace Board
