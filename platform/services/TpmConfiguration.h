// What the platform's TPM driver tells setup.
#pragma once

#include "platform/uefi/Base.h"

// Reads as all ones when no TPM answers.
constexpr UINT64 TPM_ACCESS_REGISTER = 0xFED40000;

// Bit numbers in a mask of banks.
enum PCR_BANK : UINT8 {
  PCR_BANK_SHA1,
  PCR_BANK_SHA256,
  PCR_BANK_SHA384,
  PCR_BANK_SHA512,
  PCR_BANK_SM3,
  PCR_BANK_COUNT
};

struct TPM_CONFIGURATION_PROTOCOL {
  static constexpr EFI_GUID Guid = "BB6CBEFF-E072-40D2-A6EB-BAB75BDE87E7"_guid;

  UINT8 Settings[24];  // the TPM driver's own; setup passes some on to "Setup" without reading them
  UINT8 SupportedPcrBanks;
};

struct PCR_BITMAP {
  static constexpr CHAR16 Name[] = u"PCRBitmap";
  static constexpr EFI_GUID Guid = "70FFF0FF-A543-45B9-8BE3-1BDB90412080"_guid;

  UINT8 ActiveBanks;
  UINT8 Unused[19];
};
