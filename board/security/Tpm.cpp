// The configuration service of a simulated TPM, which has SHA-1 and SHA-256 banks and uses the second.

#include "board/Services.h"
#include "platform/base/Nvram.h"
#include "platform/base/Protocol.h"
#include "platform/services/TpmConfiguration.h"

namespace Board {

EFI_STATUS InstallTpm() {
  static TPM_CONFIGURATION_PROTOCOL Configuration{.SupportedPcrBanks = 1 << PCR_BANK_SHA1 | 1 << PCR_BANK_SHA256};
  RETURN_IF_ERROR(WriteNvramValue(PCR_BITMAP::Name, PCR_BITMAP::Guid, VARIABLE_BS, PCR_BITMAP{1 << PCR_BANK_SHA256}));
  return PublishProtocol(&Configuration);
}

}  // namespace Board
