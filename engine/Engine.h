// Start-up and teardown of the engine. The driver's ImageEntry is in Engine.cpp.
#pragma once

#include "platform/uefi/Base.h"

// Releases what a handshake or a setup run built, and resets the console. Returns Status.
EFI_STATUS FreeEngineResources(EFI_STATUS Status = EFI_SUCCESS);
