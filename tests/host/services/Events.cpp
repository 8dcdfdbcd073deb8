// Events, timers, task priorities and the clock.
#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "tests/host/services/Services.h"

namespace Host {
namespace {

constexpr UINT64 TIMER_UNITS_PER_MICROSECOND = 10;
constexpr Duration SHORTEST_PERIOD = Milliseconds(1);
constexpr UINTN FREE_POLLS_PER_NOTIFICATION = 16;

struct EventRecord {
  UINT32 Type;
  EFI_TPL Tpl;
  EFI_EVENT_NOTIFY Notify;
  void* Context;
  std::optional<EFI_GUID> Group;
  bool Signalled = false;
  // Also part of the event's key in Timers. The two must agree, or the timer cannot be found again
  // to be removed.
  Duration Due = 0;
  Duration Period = 0;
};

struct EventState {
  std::map<EFI_EVENT, EventRecord> Events;
  // Sorted by the time due, so the next timer is at the front.
  std::set<std::pair<Duration, EFI_EVENT>> Timers;
  // Holds open events only, each at most once, in the order in which they were signalled.
  std::vector<EFI_EVENT> Queued;
  EFI_TPL Tpl = TPL_APPLICATION;
  Duration Clock = 0;
  UINTN FreePolls = 0;
};

EventState& Core() { return The<EventState>(); }

// Real firmware reads freed memory when it is given a closed event, so that is reported.
EventRecord* Find(EFI_EVENT Event) {
  const auto Found = Core().Events.find(Event);
  if (Found != Core().Events.end()) return &Found->second;
  // A null event is not reported. The caller just gets null.
  if (Event) ReportFailure("An event was used that is closed or never existed");
  return nullptr;
}

void RunQueuedNotifications() {
  auto& Queued = Core().Queued;
  while (!Queued.empty()) {
    // Among equal priorities max_element gives the first, so these run in the order in which they
    // were queued.
    const auto Next = std::ranges::max_element(Queued, {}, [](EFI_EVENT Event) { return Find(Event)->Tpl; });
    const EFI_EVENT Event = *Next;
    EventRecord& Record = *Find(Event);
    // Even the highest one has to wait, so the rest do too. RestoreTpl tries again once the
    // priority falls.
    if (Record.Tpl <= Core().Tpl) return;
    // Must come before the call, as the notification may signal its own event again or close it.
    Queued.erase(Next);
    if (Record.Type & EVT_NOTIFY_SIGNAL) Record.Signalled = false;

    // While the notification runs, only events of a higher priority can interrupt it.
    const EFI_TPL OuterTpl = std::exchange(Core().Tpl, Record.Tpl);
    const UINTN OuterPolls = std::exchange(Core().FreePolls, FREE_POLLS_PER_NOTIFICATION);
    // Record may be gone after this call, so it is not used again.
    Record.Notify(Event, Record.Context);
    Core().FreePolls = OuterPolls;
    Core().Tpl = OuterTpl;
  }
}

void Queue(EFI_EVENT Event) {
  // Two signals before the notification has run lead to one call.
  if (std::ranges::count(Core().Queued, Event) == 0) Core().Queued.push_back(Event);
}

void MarkSignalled(EFI_EVENT Event, EventRecord& Record) {
  Record.Signalled = true;
  if (Record.Type & EVT_NOTIFY_SIGNAL) Queue(Event);
}

// Only queues. The caller runs the notifications afterwards, so that all members of a group are
// waiting and the priority decides between them.
void Signal(EFI_EVENT Event, EventRecord& Record) {
  if (!Record.Group) return MarkSignalled(Event, Record);
  // As in real firmware, a group's newest member hears first.
  for (auto Member = Core().Events.rbegin(); Member != Core().Events.rend(); ++Member)
    if (Member->second.Group == Record.Group) MarkSignalled(Member->first, Member->second);
}

void Arm(EFI_EVENT Event, EventRecord& Record, Duration Due) {
  Record.Due = Due;
  Core().Timers.insert({Due, Event});
}

EFI_TPL EFIAPI RaiseTpl(EFI_TPL NewTpl) {
  if (NewTpl < Core().Tpl) ReportFailure("RaiseTPL was asked to lower the task priority");
  return std::exchange(Core().Tpl, NewTpl);
}

void EFIAPI RestoreTpl(EFI_TPL OldTpl) {
  if (OldTpl > Core().Tpl) ReportFailure("RestoreTPL was asked to raise the task priority");
  Core().Tpl = OldTpl;
  // Runs what was held back by the priority that has just ended.
  RunQueuedNotifications();
}

EFI_STATUS EFIAPI CreateEventEx(UINT32 Type, EFI_TPL Tpl, EFI_EVENT_NOTIFY Notify, void* Context, const EFI_GUID* Group,
                                EFI_EVENT* Event) {
  constexpr UINT32 NOTIFYING = EVT_NOTIFY_SIGNAL | EVT_NOTIFY_WAIT;
  // An event notifies either when it is signalled or when it is waited for, not both.
  if (!Event || (Type & NOTIFYING) == NOTIFYING) return EFI_INVALID_PARAMETER;
  if ((Type & NOTIFYING) && (!Notify || (Tpl != TPL_CALLBACK && Tpl != TPL_NOTIFY))) return EFI_INVALID_PARAMETER;
  // This type is an older way to name the group, so both kinds of event are signalled together.
  if (Type == EVT_SIGNAL_EXIT_BOOT_SERVICES) Group = &EFI_EVENT_GROUP_EXIT_BOOT_SERVICES;
  *Event = NewOpaqueValue();
  Core().Events[*Event] = {Type, Tpl, Notify, Context, Group ? std::optional{*Group} : std::nullopt};
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI CreateEvent(UINT32 Type, EFI_TPL Tpl, EFI_EVENT_NOTIFY Notify, void* Context, EFI_EVENT* Event) {
  return CreateEventEx(Type, Tpl, Notify, Context, nullptr, Event);
}

EFI_STATUS EFIAPI CloseEvent(EFI_EVENT Event) {
  const EventRecord* Record = Find(Event);
  if (!Record) return EFI_INVALID_PARAMETER;
  // Due is part of the key, so this has to come before the record is erased. Without a running
  // timer it removes nothing.
  Core().Timers.erase({Record->Due, Event});
  std::erase(Core().Queued, Event);
  Core().Events.erase(Event);
  ForgetProtocolWatches(Event);
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI SignalEvent(EFI_EVENT Event) {
  EventRecord* Record = Find(Event);
  if (!Record) return EFI_INVALID_PARAMETER;
  Signal(Event, *Record);
  RunQueuedNotifications();
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI SetTimer(EFI_EVENT Event, EFI_TIMER_DELAY Type, UINT64 TriggerTime) {
  EventRecord* Record = Find(Event);
  if (!Record || !(Record->Type & EVT_TIMER) || Type > TimerRelative) return EFI_INVALID_PARAMETER;
  // A new setting replaces the old one, and for TimerCancel this is all there is to do.
  Core().Timers.erase({Record->Due, Event});
  const Duration Delay = TriggerTime / TIMER_UNITS_PER_MICROSECOND;
  // A period of 0 would keep MoveClock in its loop for ever, as the timer would be due again at
  // once.
  Record->Period = Type == TimerPeriodic ? std::max(Delay, SHORTEST_PERIOD) : 0;
  // Period is 0 for a single timer, so its delay counts alone. A TriggerTime of 15000 is due after
  // 1500 microseconds, and one of 0 at the next MoveClock.
  if (Type != TimerCancel) Arm(Event, *Record, Now() + std::max(Delay, Record->Period));
  return EFI_SUCCESS;
}

EFI_STATUS TakeSignal(EFI_EVENT Event) {
  const EventRecord* Record = Find(Event);
  if (!Record || (Record->Type & EVT_NOTIFY_SIGNAL)) return EFI_INVALID_PARAMETER;
  // Gives the notification the chance to signal the event. It runs now only if its priority is
  // above the current one, and otherwise stays queued.
  if (!Record->Signalled && (Record->Type & EVT_NOTIFY_WAIT)) {
    Queue(Event);
    RunQueuedNotifications();
  }
  // Looked up again, because the notification may have closed the event.
  EventRecord* Checked = Find(Event);
  // A successful check uses the signal up, so the next one needs a new signal.
  return Checked && std::exchange(Checked->Signalled, false) ? EFI_SUCCESS : EFI_NOT_READY;
}

EFI_STATUS EFIAPI CheckEvent(EFI_EVENT Event) {
  const EFI_STATUS Status = TakeSignal(Event);
  if (Status == EFI_NOT_READY) Idle();
  return Status;
}

EFI_STATUS EFIAPI WaitForEvent(UINTN Count, EFI_EVENT* Events, UINTN* Index) {
  if (Core().Tpl != TPL_APPLICATION) return EFI_UNSUPPORTED;
  if (Count == 0 || !Events) return EFI_INVALID_PARAMETER;
  for (;; Idle()) {
    // With several events signalled the lowest index wins, and the others keep their signals. An
    // invalid event ends the wait too, with its error and its index.
    for (UINTN Each = 0; Each < Count; ++Each) {
      const EFI_STATUS Status = TakeSignal(Events[Each]);
      if (Status == EFI_NOT_READY) continue;
      if (Index) *Index = Each;
      return Status;
    }
  }
}

}  // namespace

void InstallEventServices(EFI_BOOT_SERVICES& Services) {
  Services.RaiseTPL = RaiseTpl;
  Services.RestoreTPL = RestoreTpl;
  Services.CreateEvent = CreateEvent;
  Services.CreateEventEx = CreateEventEx;
  Services.CloseEvent = CloseEvent;
  Services.SignalEvent = SignalEvent;
  Services.SetTimer = SetTimer;
  Services.CheckEvent = CheckEvent;
  Services.WaitForEvent = WaitForEvent;
}

void MoveClock(Duration Time) {
  const Duration End = Now() + Time;
  auto& Timers = Core().Timers;
  // A periodic timer is armed again inside the loop and may fire several times: a period of 10 ms
  // fires at 10, 20 and 30 when the clock moves by 35.
  while (!Timers.empty() && Timers.begin()->first <= End) {
    const auto [Due, Event] = Timers.extract(Timers.begin()).value();
    EventRecord& Record = *Find(Event);
    // A notification may itself have moved the clock beyond Due, and time must not run backwards.
    Core().Clock = std::max(Now(), Due);
    // Comes before the signal, so that the notification can cancel the timer or close the event.
    // Counting from Now means that missed periods are not made up for.
    if (Record.Period != 0) Arm(Event, Record, Now() + Record.Period);
    SignalEvent(Event);
  }
  Core().Clock = std::max(Now(), End);
}

// Outside notifications the allowance is 0, so this answers false there. Each notification starts
// with a fresh allowance, and the outer one gets its own back afterwards.
bool TakeFreePoll() {
  if (Core().FreePolls == 0) return false;
  --Core().FreePolls;
  return true;
}

// Drops timers and waiting notifications but keeps the events, which OpenEventCount still counts.
void AbandonEvents() {
  Core().Tpl = TPL_APPLICATION;
  Core().FreePolls = 0;
  Core().Queued.clear();
  Core().Timers.clear();
}

Duration Now() { return Core().Clock; }
EFI_TPL CurrentTpl() { return Core().Tpl; }
UINTN OpenEventCount() { return Core().Events.size(); }

}  // namespace Host
