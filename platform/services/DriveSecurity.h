// ATA security: what the board's drive-security driver and the setup driver offer each other.
#pragma once

#include "platform/services/AtaIdentity.h"
#include "platform/services/EngineVariables.h"
#include "platform/uefi/HiiPackage.h"

constexpr UINTN DRIVE_PASSWORD_LENGTH = 32;

enum DRIVE_SECURITY_STATUS : UINT16 {
  DRIVE_SECURITY_SUPPORTED = 0x01,
  DRIVE_SECURITY_ENABLED = 0x02,
  DRIVE_SECURITY_LOCKED = 0x04,
  DRIVE_SECURITY_FROZEN = 0x08,
  DRIVE_SECURITY_ATTEMPTS_EXHAUSTED = 0x10,
};

enum DRIVE_PASSWORD_FLAG : UINT32 { DRIVE_HAS_MASTER_PASSWORD = 1 << 16, DRIVE_HAS_USER_PASSWORD = 1 << 17 };

enum class DRIVE_BUS : UINT32 { Other, Ata, Unnumbered };

struct DRIVE_DEVICE_DATA {
  CHAR16 Model[ATA_MODEL_LENGTH];  // padded with blanks
};

struct DRIVE_SECURITY_PROTOCOL;

// One drive of the setup driver's list.
struct DRIVE_SECURITY_RECORD {
  DRIVE_SECURITY_PROTOCOL* Security;
  EFI_HII_HANDLE HiiHandle;
  EFI_STRING_ID NameToken;
  EFI_STRING_ID LabelToken;
  BOOLEAN Locked;
  BOOLEAN UnlockedWithMaster;
  BOOLEAN Prompted;
  CHAR8 Password[DRIVE_PASSWORD_LENGTH + 1];  // the one that unlocked it
  EFI_HANDLE Handle;
};
static_assert(sizeof(DRIVE_SECURITY_RECORD) == 64);

// On each drive's handle. A password is upper-case ASCII, padded with zeros to DRIVE_PASSWORD_LENGTH + 1.
struct DRIVE_SECURITY_PROTOCOL {
  static constexpr EFI_GUID Guid = "F4F63529-281E-4040-A313-C1D6766384BE"_guid;

  EFI_STATUS(EFIAPI* GetStatus)(DRIVE_SECURITY_PROTOCOL* This, UINT16* Status);
  EFI_STATUS(EFIAPI* SetPassword)(DRIVE_SECURITY_PROTOCOL* This, BOOLEAN Master, const CHAR8* Password, UINTN Zero);
  EFI_STATUS(EFIAPI* UnlockPassword)(DRIVE_SECURITY_PROTOCOL* This, BOOLEAN Master, const CHAR8* Password);
  EFI_STATUS(EFIAPI* DisablePassword)(DRIVE_SECURITY_PROTOCOL* This, BOOLEAN Master, const CHAR8* Password);
  EFI_STATUS(EFIAPI* Freeze)(DRIVE_SECURITY_PROTOCOL* This);
  void* Reserved;
  EFI_STATUS(EFIAPI* GetPasswordFlags)(DRIVE_SECURITY_PROTOCOL* This, UINT32* Flags);

  const DRIVE_DEVICE_DATA* Device;
  DRIVE_BUS BusType;
  // The setup driver points these at its list.
  const UINT16* DriveCount;
  DRIVE_SECURITY_RECORD* const* Drives;
};

// Markers without an interface. The board installs the first when a controller's drives can be unlocked; the setup
// driver answers with the second on the same handle, and then installs or reinstalls the third.
inline constexpr EFI_GUID DRIVE_SECURITY_READY_GUID = "AD77AE29-4C20-4FDD-8504-8176619B676A"_guid;
inline constexpr EFI_GUID DRIVE_PASSWORDS_VERIFIED_GUID = "1FD29BE6-70D0-42A4-A6E7-E5D10E6AC376"_guid;
inline constexpr EFI_GUID DRIVE_UNLOCK_ENDED_GUID = "6DE538E4-E391-4881-806C-C8F966FBEE35"_guid;

inline constexpr EFI_GUID DRIVE_PROMPT_START_SIGNAL = "8E8D584A-6E32-44BF-B96E-1D2707C4EB5C"_guid;
inline constexpr EFI_GUID DRIVE_PROMPT_END_SIGNAL = "E22AF903-FD6F-4D22-94CE-F849C614C345"_guid;

// Published by the setup driver.
struct DRIVE_SECURITY_POST_PROTOCOL {
  static constexpr EFI_GUID Guid = "42544F90-B0C2-42F2-884D-2769AE6599C5"_guid;

  // EFI_NOT_READY when neither setup nor a boot flow was asked for.
  EFI_STATUS(EFIAPI* PollEntryKeys)(BOOLEAN* EnterSetup, UINT32* BootFlow);
  void(EFIAPI* StopPostKeyPolling)();
  void(EFIAPI* FreezeAllDrives)();
};

// What the forms see of the drive whose page is shown. Each state is 0 or 1.
struct HDD_SECURITY_CONFIG {
  static constexpr const CHAR16* Name = DRIVE_SECURITY_VARIABLE.Name;
  static constexpr EFI_GUID Guid = DRIVE_SECURITY_VARIABLE.Guid;

  UINT16 Count;
  UINT16 Supported;
  UINT16 Enabled;
  UINT16 Locked;
  UINT16 Frozen;
  UINT16 HasUserPassword;
  UINT16 HasMasterPassword;
  UINT16 UserNotVerified;       // locked, opened with the master password, or without a user password
  UINT16 OffersMasterPassword;  // there is one, and the board's switch allows it
  // Only the places of these matter, which tell the two questions apart. No password is ever stored here.
  CHAR16 UserPassword[DRIVE_PASSWORD_LENGTH];
  CHAR16 MasterPassword[DRIVE_PASSWORD_LENGTH];
};
static_assert(sizeof(HDD_SECURITY_CONFIG) == 146 && offsetof(HDD_SECURITY_CONFIG, UserPassword) == 18);
