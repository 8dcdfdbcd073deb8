// Ending or resetting an editing run: saving the cached values, or going back to the stored ones.
#pragma once

#include "platform/base/Vector.h"
#include "platform/uefi/Base.h"

struct CONTROL_DESCRIPTOR;
struct MESSAGE_BOX_PARAMS;

// The machine is reset when setup ends.
extern bool gResetRequired;

// Something was saved during this run of setup, so a reset stays due even if later edits are discarded.
extern bool gChangesSaved;

// Writes every variable. A write that fails does not stop the others, and the first failure is returned. EFI_ABORTED,
// with nothing written, when a NO_SUBMIT_IF holds; the user has then been told why.
EFI_STATUS SaveAllVariables();

// What storage holds, or the defaults when it holds nothing, as when a driver refuses reads. Empty without memory.
ByteBuffer GetStoredOrDefaultValue(UINT32 Index);

// Whether SaveAllVariables writes the variable as it is cached now: it leaves a driver's store alone while the store
// holds that value, unless the driver has been told of an edit. The boot, driver and legacy orders have rules of their
// own.
bool WillSaveVariable(UINT32 Index);

// Whether the user agrees; true without a question.
bool IsConfirmed(const MESSAGE_BOX_PARAMS* Question);

// Asks first when given a confirmation. EFI_ABORTED when the user declines; else as SaveAllVariables.
EFI_STATUS SaveSetupChanges(const MESSAGE_BOX_PARAMS* Confirmation);

// Both ask first, and tell whether setup is to end.
bool SaveAndReset();
bool ExitWithoutSaving();

// Reloads the cache from storage. EFI_ABORTED when the user declines.
EFI_STATUS LoadPreviousValues(bool Confirm);
