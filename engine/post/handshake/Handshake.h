// From the end of POST to the operating system: the wait for keys, setup, and the boot attempts.
#pragma once

#include "platform/uefi/Base.h"

// A nested call only opens setup.
EFI_STATUS EFIAPI RunBootFlowHandshake();

// Once a boot, before setup or the boot menu opens: tells other drivers and asks for the administrator password.
void NotifySetupEntry();

// Announces that the operating system may ask for setup, and turns such a request into a boot flow.
EFI_STATUS ProcessOsIndications();
