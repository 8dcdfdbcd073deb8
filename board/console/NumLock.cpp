// Gives the keyboard the NumLock state that the setup asks for.

#include "board/Services.h"
#include "platform/base/Nvram.h"
#include "platform/base/Protocol.h"
#include "platform/services/SetupVariable.h"
#include "platform/uefi/Console.h"

namespace Board {

EFI_STATUS SetNumLock() {
  const auto Setup = ReadNvramValue<SETUP_DATA>(SETUP_DATA::Name, SETUP_DATA::Guid);
  auto* Keyboard = ProtocolOn<EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL>(gST->ConsoleInHandle);
  if (!Setup || !Keyboard) return EFI_NOT_FOUND;
  const UINT8 State = EFI_TOGGLE_STATE_VALID | (Setup->NumLock ? EFI_NUM_LOCK_ACTIVE : 0);
  return Keyboard->SetState(Keyboard, &State);
}

}  // namespace Board
