// A name server's reply to a query for a.b.
#include "update/net/dns/DnsMessage.h"

extern "C" int LLVMFuzzerTestOneInput(const UINT8* Data, UINTN Size) {
  ByteBuffer Query;
  BuildDnsQuery(0, "a.b", Query);
  ParseDnsReply(Query, {Data, Size});
  return 0;
}
