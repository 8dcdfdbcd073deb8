// Things looked up in the firmware, and announcements to it.
#pragma once

#include "platform/base/Vector.h"
#include "platform/uefi/Base.h"

struct EFI_UNICODE_COLLATION_PROTOCOL;

// Null when the system table has no such entry.
void* GetConfigurationTableByGuid(const EFI_GUID& Guid);

// Advances Hob to the next capsule HOB; EFI_NOT_FOUND at the end of the list.
EFI_STATUS GetNextCapsuleHob(void** Hob);

// Instance counts the sections of that type in the file.
EFI_STATUS ReadFileSection(EFI_HANDLE VolumeHandle, const EFI_GUID& FileName, UINT8 Type, UINTN Instance,
                           ByteBuffer& Section);

// The raw section of a file, from the first firmware volume that has it.
EFI_STATUS ReadRawSectionFromVolumes(const EFI_GUID& FileName, ByteBuffer& Section);

// What the managing driver calls Controller, or its Child when one is given. The driver keeps the text; null without
// one.
const CHAR16* GetControllerName(EFI_HANDLE Controller, EFI_HANDLE Child = nullptr);

// Of either generation; null when there is none.
EFI_UNICODE_COLLATION_PROTOCOL* LocateUnicodeCollation();

EFI_STATUS ReportStatusCodeValue(UINT32 Type, UINT32 Value);

// Runs everybody who registered a notification for the protocol Guid.
void SignalProtocolEvent(const EFI_GUID& Guid);
