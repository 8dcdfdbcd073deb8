// The board's firmware version, shown in the version line.
#pragma once

#include "platform/uefi/Base.h"

// Selects ASCII text of the form "2.17.1246.2019": major, minor, build, year.
constexpr UINTN FIRMWARE_VERSION_RECORD = 18;

struct FIRMWARE_VERSION_INTERFACE {
  static constexpr EFI_GUID Guid = "17843A87-5EC9-4AD4-BE5E-E9EEEA706525"_guid;

  // The record stays the board's.
  EFI_STATUS(EFIAPI* GetRecord)(UINTN Selector, const CHAR8** Data, UINTN* Size);
};
