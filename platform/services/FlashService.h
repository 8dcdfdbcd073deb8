// The board's flash service, and the update capsules that it checks and writes.
#pragma once

#include "platform/uefi/Base.h"

inline constexpr EFI_GUID UPDATE_CAPSULE_GUID = "4A3CA68B-7723-48FB-803D-578CC1FEC44D"_guid;

// The firmware file in a capsule whose PE32 section is the driver that writes this capsule.
inline constexpr EFI_GUID FLASH_DRIVER_FILE = "97AF1D95-203C-42DE-8D6B-D13EB7E5A55A"_guid;

struct [[gnu::packed]] EFI_CAPSULE_HEADER {
  EFI_GUID CapsuleGuid;
  UINT32 HeaderSize;
  UINT32 Flags;
  UINT32 CapsuleImageSize;  // with this header
};

struct [[gnu::packed]] UPDATE_CAPSULE_HEADER {
  EFI_CAPSULE_HEADER Capsule;
  UINT16 VolumesOffset;
};
static_assert(sizeof(UPDATE_CAPSULE_HEADER) == 30);

// The texts describe the running firmware, and after a successful Check the capsule.
struct [[gnu::packed]] FLASH_SERVICE_INFO {
  UINT8 Unused0[25];
  const CHAR8* VersionMajor;
  const CHAR8* VersionMinor;
  UINT8 Unused1[8];
  const CHAR8* Date;
  UINT8 Unused2[4];
  UINT32* Options;
  UINT32* Counter;  // the work that Flash has yet to do
  const CHAR8* Model;
  const CHAR8* ErrorText;  // after a failed Flash
};
static_assert(offsetof(FLASH_SERVICE_INFO, Date) == 49 && offsetof(FLASH_SERVICE_INFO, Options) == 61 &&
              offsetof(FLASH_SERVICE_INFO, ErrorText) == 85);

// What the setup always asks for. Their meaning is the service's.
constexpr UINT32 FLASH_OPTIONS_UPDATE = 0x00040101;
constexpr UINTN FLASH_MODE_UPDATE = 16;

struct FLASH_SERVICE_PROTOCOL {
  static constexpr EFI_GUID Guid = "87D4C966-0B3D-486B-8D53-E5D1C9D82E40"_guid;

  // Answers 0 for success. The capsule's header is all that tells its size, so the caller must have verified that.
  using Operation = UINTN(EFIAPI*)(const void* Capsule, void(EFIAPI* Progress)(), UINTN Mode);

  UINT64 Unused;
  FLASH_SERVICE_INFO* Info;
  Operation Flash;
  Operation Check;
};
static_assert(offsetof(FLASH_SERVICE_PROTOCOL, Check) == 24);
