// Optional board services that tell the user at power-on that the CMOS settings were lost.
#pragma once

#include "platform/uefi/Base.h"

// A result of ShowNotice that asks for setup.
constexpr EFI_STATUS CMOS_NOTICE_ENTER_SETUP = 0x88000001;

struct CMOS_FAILURE_NOTICE_INTERFACE {
  static constexpr EFI_GUID Guid = "3EBBF3E6-455B-4526-8645-AE5DF327FBCD"_guid;

  UINT8 Reserved;
  BOOLEAN FailurePending;  // dropped on a fast boot
  BOOLEAN WarningPending;
  EFI_STATUS(EFIAPI* ShowNotice)(BOOLEAN* EnterSetup);
  void* Reserved2[2];
  void(EFIAPI* Prepare)();
};
static_assert(offsetof(CMOS_FAILURE_NOTICE_INTERFACE, Prepare) == 32);

struct CMOS_FAILURE_CHECK_INTERFACE {
  static constexpr EFI_GUID Guid = "E9B69347-0A01-43BE-99C1-85C0E146D4E0"_guid;

  // Success lets the notice be shown.
  EFI_STATUS(EFIAPI* Check)(CMOS_FAILURE_NOTICE_INTERFACE* Notice);
};

struct CMOS_FAILURE_FLAG {
  static constexpr const CHAR16* Name = u"CMOSfailflag";
  static constexpr EFI_GUID Guid = "C89DC9C7-5105-472C-A743-B1621E142B41"_guid;

  UINT8 Reserved;
  BOOLEAN NoticeDue;
};
