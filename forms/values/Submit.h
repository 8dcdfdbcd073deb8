// Writes the edits in the variable cache to storage, or takes them back. A write that fails does not stop the others,
// and the first failure is returned.
#pragma once

#include "platform/uefi/Base.h"

// The questions of the page and of every page that its links lead to.
EFI_STATUS SubmitPage(UINTN PageIndex);
EFI_STATUS DiscardPage(UINTN PageIndex);
