#include "forms/parser/RefreshEvents.h"

#include "forms/browser/Callbacks.h"
#include "forms/values/Values.h"
#include "platform/base/Event.h"

namespace {

struct REFRESH_EVENT {
  const CONTROL_DESCRIPTOR* Question = nullptr;
  volatile bool Signalled = false;
  ScopedEvent Event;
};

Vector<PoolPtr<REFRESH_EVENT>> gRefreshEvents;

// May interrupt a change of the tables, and so leaves the work to the main loop.
void EFIAPI RefreshEventNotify(EFI_EVENT, void* Context) { static_cast<REFRESH_EVENT*>(Context)->Signalled = true; }

}  // namespace

EFI_STATUS CreateRefreshEvent(const CONTROL_DESCRIPTOR& Question) {
  PoolPtr<REFRESH_EVENT> Entry = MakePool<REFRESH_EVENT>();
  if (!Entry) return EFI_OUT_OF_RESOURCES;
  Entry->Question = &Question;
  const auto Group = Question.QuestionIfr.FindInScope(EFI_IFR_REFRESH_ID_OP).As<EFI_GUID>();
  if (EFI_ERROR(Entry->Event.WatchGroup(Group, RefreshEventNotify, Entry.Get()))) return EFI_UNSUPPORTED;
  return gRefreshEvents.Append(std::move(Entry)) ? EFI_SUCCESS : EFI_OUT_OF_RESOURCES;
}

void CloseRefreshEvents(EFI_HII_HANDLE Handle) {
  gRefreshEvents.RemoveIf(
      [Handle](const PoolPtr<REFRESH_EVENT>& Entry) { return Entry->Question->HiiHandle == Handle; });
}

void CloseAllRefreshEvents() { gRefreshEvents.Clear(); }

bool RefreshSignalledQuestions() {
  bool Refreshed = false;
  for (UINTN Index = 0; Index < gRefreshEvents.Size(); ++Index) {
    REFRESH_EVENT& Entry = *gRefreshEvents[Index];
    if (!Entry.Signalled) continue;
    Entry.Signalled = false;
    Refreshed = true;

    const CONTROL_DESCRIPTOR Question = *Entry.Question;
    ReloadControlValue(Question);
    if (!Question.Has(CONTROL_FLAG_CALLBACK)) continue;
    SaveCallbackOldValue(&Question);
    InvokeControlCallback(Question, EFI_BROWSER_ACTION_CHANGING);
  }
  return Refreshed;
}
