// DNS queries for an address record, and their replies (RFC 1035).
#pragma once

#include "platform/base/Vector.h"
#include "update/net/Ascii.h"

// EFI_INVALID_PARAMETER for a name that no query can carry.
EFI_STATUS BuildDnsQuery(UINT16 TransactionId, AsciiView HostName, ByteBuffer& Query);

// The first address in the reply to Query. Nothing, and a line in the log, when the reply fails a check.
std::optional<EFI_IPv4_ADDRESS> ParseDnsReply(ByteView Query, ByteView Reply);
