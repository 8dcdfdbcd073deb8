// Knows when a driver's code runs under the engine, and on whose behalf.
#pragma once

#include "platform/uefi/Hii.h"

// A driver's Callback runs, or a sweep over all of them.
extern bool gInControlCallback;

// Marks the time during which the engine is inside a driver. Calls may nest.
class [[nodiscard]] DriverCall {
 public:
  // For a call that has no variable of its own: it keeps the context of the call around it.
  DriverCall();
  DriverCall(EFI_HII_HANDLE CalledHandle, UINT32 CalledVariable);
  DriverCall(const DriverCall&) = delete;
  ~DriverCall();

  // The innermost call, or null.
  static const DriverCall* Current();

  // What BrowserCallback serves when the driver does not name a variable.
  const EFI_HII_HANDLE Handle;
  const UINT32 VariableIndex;

 private:
  const DriverCall* const Outer;
};

inline bool IsDriverCallActive() { return DriverCall::Current() != nullptr; }

// These look on the handle of the driver that published the package list.
EFI_STATUS GetHiiHandleDevicePath(EFI_HII_HANDLE Handle, EFI_DEVICE_PATH_PROTOCOL** DevicePath);
EFI_STATUS GetConfigAccess(EFI_HII_HANDLE Handle, EFI_HII_CONFIG_ACCESS_PROTOCOL** ConfigAccess);
