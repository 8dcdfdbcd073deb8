// BootOrder and DriverOrder: rebuilt at boot, edited in the variable cache, and saved.
#pragma once

#include "platform/base/Vector.h"

// Make the variable name every option once, active ones first, and publish the counters.
void RebuildBootOrder();
void RebuildDriverOrder();
void PublishBootEntryCount();

// For a freshly loaded cache entry: puts the placeholder in place of what is disabled in BootOrder, DriverOrder and
// LegacyDevOrder. Other variables stay as they are.
void MaskDisabledOptions(UINT32 VariableIndex, ByteSpan Value);

// The whole cached order as it is once NewValue was chosen for the place at byte Offset; empty when that cannot be.
ByteBuffer ApplyBootOrderChange(UINT16 NewValue, UINTN Offset);
ByteBuffer ApplyDriverOrderChange(UINT16 NewValue, UINTN Offset);
ByteBuffer ApplyLegacyDevOrderChange(UINT16 NewValue, UINTN Offset);

// Makes the cached order of that variable from a default one, which may name other options than those present.
void ApplyDefaultOrder(UINT32 VariableIndex, ByteSpan Default);

// Whether SaveBootOrder changes what is stored: another order, or an option deleted.
bool IsBootOrderEdited();

// Write the cached order and what follows from it. All is attempted; the first failure is returned.
EFI_STATUS SaveBootOrder();
EFI_STATUS SaveDriverOrder();
EFI_STATUS SaveLegacyDevOrder();
