// The Status Code protocol of the PI specification, and the codes that this system reports.
#pragma once

#include "platform/uefi/Base.h"

using EFI_STATUS_CODE_TYPE = UINT32;
constexpr EFI_STATUS_CODE_TYPE EFI_PROGRESS_CODE = 0x00000001;
constexpr EFI_STATUS_CODE_TYPE EFI_ERROR_CODE = 0x00000002;
constexpr EFI_STATUS_CODE_TYPE EFI_DEBUG_CODE = 0x00000003;
constexpr EFI_STATUS_CODE_TYPE EFI_ERROR_MAJOR = 0x80000000;

using EFI_STATUS_CODE_VALUE = UINT32;
constexpr EFI_STATUS_CODE_VALUE STATUS_CODE_SOFTWARE_UNSPECIFIED = 0x03000000;
constexpr EFI_STATUS_CODE_VALUE STATUS_CODE_INPUT_WAIT = 0x03050006;
constexpr EFI_STATUS_CODE_VALUE STATUS_CODE_USER_SETUP = 0x03050007;
constexpr EFI_STATUS_CODE_VALUE STATUS_CODE_INVALID_PASSWORD = 0x03051001;
constexpr EFI_STATUS_CODE_VALUE STATUS_CODE_INVALID_DRIVE_PASSWORD = 0x03051004;
constexpr EFI_STATUS_CODE_VALUE STATUS_CODE_READY_TO_BOOT = 0x03058001;
constexpr EFI_STATUS_CODE_VALUE STATUS_CODE_BOOT_OPTION_LOAD_ERROR = 0x03058002;
constexpr EFI_STATUS_CODE_VALUE STATUS_CODE_BOOT_OPTION_FAILED = 0x03058003;

// Size bytes of data of the kind that Type names follow.
struct EFI_STATUS_CODE_DATA {
  UINT16 HeaderSize;
  UINT16 Size;
  EFI_GUID Type;
};
static_assert(sizeof(EFI_STATUS_CODE_DATA) == 20);

enum EFI_STRING_TYPE : UINT32 { EfiStringAscii, EfiStringUnicode, EfiStringToken };

struct EFI_STATUS_CODE_STRING_DATA {
  static constexpr EFI_GUID TypeGuid = "92D11080-496F-4D95-BE7E-037488382B0A"_guid;

  EFI_STATUS_CODE_DATA DataHeader;
  EFI_STRING_TYPE StringType;
  union {
    const CHAR8* Ascii;
    const CHAR16* Unicode;
    struct {
      void* Handle;
      UINT16 Token;
    } Hii;
  } String;
};
static_assert(sizeof(EFI_STATUS_CODE_STRING_DATA) == 40);

struct EFI_STATUS_CODE_PROTOCOL {
  static constexpr EFI_GUID Guid = "D2B2B828-0826-48A7-B3DF-983C006024F0"_guid;

  EFI_STATUS(EFIAPI* ReportStatusCode)
  (EFI_STATUS_CODE_TYPE Type, EFI_STATUS_CODE_VALUE Value, UINT32 Instance, const EFI_GUID* CallerId,
   const EFI_STATUS_CODE_DATA* Data);
};
