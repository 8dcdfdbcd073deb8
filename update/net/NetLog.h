// The network client's debug log, sent to the firmware's status-code service. No password is ever passed to it.
#pragma once

#include "engine/lib/Print.h"
#include "platform/base/Bytes.h"

void NetDebugVPrint(const CHAR16* Format, PrintArguments Arguments);

template <class... T>
void NetDebugPrint(const CHAR16* Format, const T&... Arguments) {
  NetDebugVPrint(Format, std::array<PRINT_ARGUMENT, sizeof...(T)>{Arguments...});
}

// Logs Format, which may print the status, when the status is an error. Returns the status.
EFI_STATUS LogFailure(EFI_STATUS Status, const CHAR16* Format);

// Format takes the four numbers of the address.
void LogAddress(const CHAR16* Format, const EFI_IPv4_ADDRESS& Address);

// One line: the title, then each byte in ByteFormat.
void LogBytes(const CHAR16* Title, const CHAR16* ByteFormat, ByteView Bytes);

// A line of Length times that character.
void LogRule(CHAR8 Char, UINTN Length);

// Format takes one %a: a peer's text, which has no terminator.
void LogText(const CHAR16* Format, ByteView Text);
