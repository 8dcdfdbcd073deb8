// Takes the TPM's settings from its driver, which knows better than the board's defaults.

#include "engine/board/BoardSetup.h"
#include "engine/board/SecurityState.h"
#include "platform/base/Nvram.h"
#include "platform/base/Protocol.h"
#include "platform/hardware/Hardware.h"
#include "platform/services/SetupVariable.h"
#include "platform/services/TpmConfiguration.h"

namespace {

constexpr UINT8 NO_ANSWER = 0xFF;

// For each byte of a field of TPM_SETTINGS, the byte of the service's settings that it takes.
constexpr UINT8 POLICY_SOURCES[] = {4, 9, 10, 11};
constexpr UINT8 REQUEST_SOURCES[] = {12, 13, 8, 3};
constexpr UINT8 DEVICE_SOURCES[] = {14, 19};
constexpr UINT8 INTERFACE_SOURCE = 23;

template <UINTN Size>
void Gather(UINT8 (&Field)[Size], const TPM_CONFIGURATION_PROTOCOL& Service, const UINT8 (&Sources)[Size]) {
  for (UINTN Index = 0; Index < Size; ++Index) Field[Index] = Service.Settings[Sources[Index]];
}

// Each byte keeps its bit where it was in the mask.
void SplitBanks(UINT8 (&Banks)[PCR_BANK_COUNT], UINT8 Mask) {
  for (UINTN Bank = 0; Bank < PCR_BANK_COUNT; ++Bank) Banks[Bank] = Mask & 1 << Bank;
}

}  // namespace

void LoadTpmSetupDefaults() {
  const SETUP_DATA* Setup = FindCachedVariable<SETUP_DATA>();
  const auto* Service = Locate<TPM_CONFIGURATION_PROTOCOL>();
  if (!Setup || !Service) return;

  TPM_SETTINGS Tpm = Setup->Tpm;
  Tpm.Absent = Tpm.Selected && MmioRead8(TPM_ACCESS_REGISTER) == NO_ANSWER;
  Gather(Tpm.Policy, *Service, POLICY_SOURCES);
  Gather(Tpm.Requests, *Service, REQUEST_SOURCES);
  Gather(Tpm.Device, *Service, DEVICE_SOURCES);
  Tpm.Interface = Service->Settings[INTERFACE_SOURCE];

  const auto Bitmap = ReadNvramValue<PCR_BITMAP>(PCR_BITMAP::Name, PCR_BITMAP::Guid);
  SplitBanks(Tpm.ActivePcrBanks, Bitmap ? Bitmap->ActiveBanks : 0);
  SplitBanks(Tpm.SupportedPcrBanks, Service->SupportedPcrBanks);
  Tpm.SupportedPcrBanks[PCR_BANK_SM3] >>= PCR_BANK_SM3;  // this one alone is 0 or 1
  SetCachedVariableData(VARIABLE_INDEX_SETUP, offsetof(SETUP_DATA, Tpm), sizeof Tpm, &Tpm);
}
