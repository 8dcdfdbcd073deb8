// Logs every call into the drivers' configuration access protocols, and every variable written, so that a test sees
// what a driver is told and what it stores.
#include "Guest.h"
#include "platform/base/Event.h"
#include "platform/base/Protocol.h"
#include "platform/uefi/Hii.h"
#include "platform/uefi/Ifr.h"

namespace {

struct WATCHED {
  EFI_HII_CONFIG_ACCESS_PROTOCOL* Access;
  EFI_HII_CONFIG_ACCESS_PROTOCOL Original;
};
WATCHED gWatched[64];
UINTN gWatchedCount;

const EFI_HII_CONFIG_ACCESS_PROTOCOL& OriginalOf(const EFI_HII_CONFIG_ACCESS_PROTOCOL* This) {
  for (UINTN Index = 0; Index < gWatchedCount; ++Index) {
    if (gWatched[Index].Access == This) return gWatched[Index].Original;
  }
  return *This;
}

// The start of a configuration string, enough to tell its store and its first elements.
const CHAR16* Opening(const CHAR16* Text, CHAR16 (&Buffer)[160]) {
  UINTN Length = 0;
  for (; Text && Text[Length] && Length + 1 < std::size(Buffer); ++Length) Buffer[Length] = Text[Length];
  Buffer[Length] = 0;
  return Buffer;
}

// The store's name, as the header spells it.
const CHAR16* NameOf(const CHAR16* Text, CHAR16 (&Buffer)[40]) {
  UINTN Length = 0;
  for (const CHAR16* At = Text; At && *At; ++At) {
    if (At[0] != u'N' || At[1] != u'A' || At[2] != u'M' || At[3] != u'E' || At[4] != u'=') continue;
    for (At += 5; At[0] && At[0] != u'&' && At[1] && At[2] && At[3] && Length + 1 < std::size(Buffer); At += 4) {
      UINT32 Code = 0;
      for (UINTN Digit = 0; Digit < 4; ++Digit) {
        const CHAR16 C = At[Digit];
        Code = Code * 16 + (C <= u'9' ? C - u'0' : (C | 0x20) - u'a' + 10);
      }
      Buffer[Length++] = static_cast<CHAR16>(Code);
    }
    break;
  }
  Buffer[Length] = 0;
  return Buffer;
}

// Behind the header's routing, where the offsets and values are.
const CHAR16* Elements(const CHAR16* Text) {
  if (!Text) return u"";
  for (const CHAR16* At = Text; *At; ++At) {
    if (At[0] == u'&' && At[1] == u'P' && At[2] == u'A' && At[3] == u'T' && At[4] == u'H' && At[5] == u'=') {
      for (At += 6; *At && *At != u'&'; ++At) {
      }
      return At;
    }
  }
  return Text;
}

EFI_STATUS EFIAPI Extract(const EFI_HII_CONFIG_ACCESS_PROTOCOL* This, const CHAR16* Request, EFI_STRING* Progress,
                          EFI_STRING* Results) {
  const EFI_STATUS Status = OriginalOf(This).ExtractConfig(This, Request, Progress, Results);
  CHAR16 Asked[160], Answer[160], Name[40];
  Log("spy extract ", NameOf(Request, Name), " ", Opening(Elements(Request), Asked), " -> ", Hex{Status}, " ",
      Opening(Elements(EFI_ERROR(Status) ? nullptr : *Results), Answer));
  return Status;
}

EFI_STATUS EFIAPI Route(const EFI_HII_CONFIG_ACCESS_PROTOCOL* This, const CHAR16* Configuration, EFI_STRING* Progress) {
  const EFI_STATUS Status = OriginalOf(This).RouteConfig(This, Configuration, Progress);
  CHAR16 Given[160], Name[40];
  Log("spy route ", NameOf(Configuration, Name), " ", Opening(Elements(Configuration), Given), " -> ", Hex{Status});
  return Status;
}

EFI_STATUS EFIAPI Callback(const EFI_HII_CONFIG_ACCESS_PROTOCOL* This, EFI_BROWSER_ACTION Action,
                           EFI_QUESTION_ID QuestionId, UINT8 Type, EFI_IFR_TYPE_VALUE* Value,
                           EFI_BROWSER_ACTION_REQUEST* Request) {
  const UINT64 Given = Value ? Value->u64 : 0;
  const EFI_STATUS Status = OriginalOf(This).Callback(This, Action, QuestionId, Type, Value, Request);
  Log("spy callback action ", Action, " question ", QuestionId, " type ", Type, " value ", Hex{Given}, " -> ",
      Hex{Status}, " value ", Hex{Value ? Value->u64 : 0}, " request ", Request ? *Request : 0);
  return Status;
}

void EFIAPI WatchAll(EFI_EVENT, void*) {
  EFI_HANDLE* Handles = nullptr;
  UINTN Count = 0;
  if (EFI_ERROR(gBS->LocateHandleBuffer(ByProtocol, &EFI_HII_CONFIG_ACCESS_PROTOCOL::Guid, nullptr, &Count, &Handles)))
    return;
  for (UINTN Each = 0; Each < Count; ++Each) {
    EFI_HII_CONFIG_ACCESS_PROTOCOL* Access;
    if (EFI_ERROR(gBS->HandleProtocol(Handles[Each], &EFI_HII_CONFIG_ACCESS_PROTOCOL::Guid,
                                      reinterpret_cast<void**>(&Access))))
      continue;
    bool Known = false;
    for (UINTN Index = 0; Index < gWatchedCount; ++Index) Known = Known || gWatched[Index].Access == Access;
    if (Known || gWatchedCount == std::size(gWatched)) continue;
    gWatched[gWatchedCount++] = {Access, *Access};
    Access->ExtractConfig = Extract;
    Access->RouteConfig = Route;
    Access->Callback = Callback;
  }
  gBS->FreePool(Handles);
}

decltype(EFI_RUNTIME_SERVICES::SetVariable) gSetVariable;

EFI_STATUS EFIAPI SetVariable(const CHAR16* Name, const EFI_GUID* Guid, UINT32 Attributes, UINTN Size,
                              const void* Data) {
  const EFI_STATUS Status = gSetVariable(Name, Guid, Attributes, Size, Data);
  Log("spy setvariable ", Name, " size ", Size, " -> ", Hex{Status});
  return Status;
}

ScopedEvent gArrivals;

}  // namespace

EFI_STATUS ImageEntry(EFI_HANDLE, EFI_SYSTEM_TABLE*) {
  WatchAll(nullptr, nullptr);
  gArrivals.WatchProtocol(EFI_HII_CONFIG_ACCESS_PROTOCOL::Guid, WatchAll);
  gSetVariable = std::exchange(gRT->SetVariable, SetVariable);
  return EFI_SUCCESS;
}
