// Logs every call into another driver's Config Access protocol: its callbacks with their values and answers, and its
// reads and writes, which tells a test what a driver was given and what it said.
#include "Guest.h"
#include "platform/base/Event.h"
#include "platform/base/Protocol.h"
#include "platform/uefi/Hii.h"
#include "platform/uefi/Ifr.h"

namespace {

struct SPIED {
  const EFI_HII_CONFIG_ACCESS_PROTOCOL* Interface;
  EFI_HII_CONFIG_ACCESS_PROTOCOL Original;
};
SPIED gSpied[64];
UINTN gSpiedCount;

const EFI_HII_CONFIG_ACCESS_PROTOCOL& OriginalOf(const EFI_HII_CONFIG_ACCESS_PROTOCOL* This) {
  for (UINTN Index = 0; Index < gSpiedCount; ++Index) {
    if (gSpied[Index].Interface == This) return gSpied[Index].Original;
  }
  return *This;  // not reached: every instance is spied before it is called
}

// What follows the header of a configuration string: the offsets, widths and values.
const CHAR16* Values(const CHAR16* Config) {
  for (const CHAR16* At = Config; *At; ++At) {
    if (At[0] == u'&' && At[1] == u'O' && At[2] == u'F') return At;
  }
  return Config;
}

EFI_STATUS EFIAPI Extract(const EFI_HII_CONFIG_ACCESS_PROTOCOL* This, const CHAR16* Request, EFI_STRING* Progress,
                          EFI_STRING* Results) {
  const EFI_STATUS Status = OriginalOf(This).ExtractConfig(This, Request, Progress, Results);
  Log("config extract ", Hex{Status}, " of ", Request ? Values(Request) : u"(all)");
  return Status;
}

EFI_STATUS EFIAPI Route(const EFI_HII_CONFIG_ACCESS_PROTOCOL* This, const CHAR16* Config, EFI_STRING* Progress) {
  const EFI_STATUS Status = OriginalOf(This).RouteConfig(This, Config, Progress);
  Log("config route ", Hex{Status});
  return Status;
}

EFI_STATUS EFIAPI Call(const EFI_HII_CONFIG_ACCESS_PROTOCOL* This, EFI_BROWSER_ACTION Action, EFI_QUESTION_ID Id,
                       UINT8 Type, EFI_IFR_TYPE_VALUE* Value, EFI_BROWSER_ACTION_REQUEST* Request) {
  const UINT64 Before = Value ? Value->u64 : 0;
  const EFI_STATUS Status = OriginalOf(This).Callback(This, Action, Id, Type, Value, Request);
  Log("config callback ", Hex{Action}, " question ", Hex{Id}, " type ", Type, " value ", Hex{Before}, " -> ",
      Hex{Value ? Value->u64 : 0}, " request ", Request ? *Request : 0, " status ", Hex{Status});
  return Status;
}

void SpyOn(EFI_HII_CONFIG_ACCESS_PROTOCOL* Interface) {
  if (!Interface || Interface->Callback == Call || gSpiedCount == std::size(gSpied)) return;
  gSpied[gSpiedCount++] = {Interface, *Interface};
  *Interface = {Extract, Route, Call};
}

void EFIAPI SpyOnAll(EFI_EVENT, void*) {
  for (const EFI_HANDLE Handle : HandlesWith(EFI_HII_CONFIG_ACCESS_PROTOCOL::Guid))
    SpyOn(ProtocolOn<EFI_HII_CONFIG_ACCESS_PROTOCOL>(Handle));
}

ScopedEvent gInstalled;

}  // namespace

EFI_STATUS ImageEntry(EFI_HANDLE, EFI_SYSTEM_TABLE*) {
  SpyOnAll(nullptr, nullptr);
  const EFI_STATUS Status = gInstalled.WatchProtocol(EFI_HII_CONFIG_ACCESS_PROTOCOL::Guid, SpyOnAll);
  if (!EFI_ERROR(Status)) gInstalled.Release();
  return Status;
}
