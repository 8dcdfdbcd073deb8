// The secure-boot key databases, what setup shows of them, and the board's hash service.
#pragma once

#include "platform/services/EngineVariables.h"
#include "platform/services/SetupForms.h"
#include "platform/uefi/SystemTable.h"

inline constexpr EFI_GUID EFI_IMAGE_SECURITY_DATABASE_GUID = "D719B2CB-3D3A-4596-A3BC-DAD00E67656F"_guid;

enum KEY_DATABASE : UINT8 { KEYS_DBX, KEYS_DBT, KEYS_DBR, KEYS_DB, KEYS_KEK, KEYS_PK, KEY_DATABASE_COUNT };

// Each may have a default: the global variable of its name followed by "Default".
inline constexpr VARIABLE_ID KEY_DATABASES[KEY_DATABASE_COUNT] = {
    {u"dbx", EFI_IMAGE_SECURITY_DATABASE_GUID},
    {u"dbt", EFI_IMAGE_SECURITY_DATABASE_GUID},
    {u"dbr", EFI_IMAGE_SECURITY_DATABASE_GUID},
    {u"db", EFI_IMAGE_SECURITY_DATABASE_GUID},
    {u"KEK", EFI_GLOBAL_VARIABLE},
    {u"PK", EFI_GLOBAL_VARIABLE},
};

enum class KEY_DATABASE_STATE : UINT8 { Absent, Present, Default, DefaultAndMore, KnownCertificate };

struct SECURE_VAR_PRESENT {
  static constexpr CHAR16 Name[] = u"SecureVarPresent";
  static constexpr EFI_GUID Guid = MAIN_FORMSET_GUID;

  KEY_DATABASE_STATE States[KEY_DATABASE_COUNT];
};

struct SECURE_BOOT_SETUP {
  static constexpr CHAR16 Name[] = u"SecureBootSetup";
  static constexpr EFI_GUID Guid = MAIN_FORMSET_GUID;

  UINT8 Selected;  // exactly 1
};

inline constexpr EFI_GUID EFI_HASH_ALGORITHM_SHA256_GUID = "51AA59DE-FDF2-4EA3-BC63-875FB7842EE9"_guid;
constexpr UINTN SHA256_SIZE = 32;

struct DIGITAL_SIGNATURE_PROTOCOL {
  static constexpr EFI_GUID Guid = "5F87BA17-957D-433D-9E15-C0E7C8798899"_guid;

  // Over Count pieces, one after the other.
  EFI_STATUS(EFIAPI* Hash)
  (DIGITAL_SIGNATURE_PROTOCOL* This, const EFI_GUID* Algorithm, UINTN Count, const UINT8* const* Pieces,
   const UINTN* Sizes, UINT8* Digest);
};
