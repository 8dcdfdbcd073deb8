// UEFI events that close themselves, and scoped task priorities.
#pragma once

#include <utility>

#include "platform/uefi/SystemTable.h"

// Timer periods are in units of 100 ns.
constexpr UINT64 TimerMilliseconds(UINT64 Count) { return Count * 10'000; }
constexpr UINT64 TimerSeconds(UINT64 Count) { return TimerMilliseconds(Count * 1000); }

// Each way of making the event first closes the one held.
class ScopedEvent {
 public:
  constexpr ScopedEvent() = default;
  ScopedEvent(ScopedEvent&& Other) : Event(Other.Release()) {}
  ScopedEvent& operator=(ScopedEvent&& Other);
  ~ScopedEvent() { Close(); }

  EFI_STATUS Create(UINT32 Type, EFI_TPL Tpl = TPL_CALLBACK, EFI_EVENT_NOTIFY Notify = nullptr,
                    void* Context = nullptr);

  // A running timer. Without Notify it is polled through Signalled().
  EFI_STATUS StartTimer(EFI_TIMER_DELAY Kind, UINT64 Period, EFI_EVENT_NOTIFY Notify = nullptr, void* Context = nullptr,
                        EFI_TPL Tpl = TPL_CALLBACK);

  // Notify runs at TPL_CALLBACK whenever the protocol is installed, or the event group is signalled.
  EFI_STATUS WatchProtocol(const EFI_GUID& Protocol, EFI_EVENT_NOTIFY Notify, void* Context = nullptr,
                           void** Registration = nullptr);
  EFI_STATUS WatchGroup(const EFI_GUID& Group, EFI_EVENT_NOTIFY Notify, void* Context = nullptr);

  EFI_EVENT Get() const { return Event; }
  explicit operator bool() const { return Event != nullptr; }

  // Takes the signal: true once for each.
  bool Signalled() const { return Event && gBS->CheckEvent(Event) == EFI_SUCCESS; }

  EFI_EVENT Release() { return std::exchange(Event, nullptr); }
  void Close();

 private:
  EFI_STATUS CloseOnError(EFI_STATUS Status);

  EFI_EVENT Event = nullptr;
};

class [[nodiscard]] TplGuard {
 public:
  explicit TplGuard(EFI_TPL Tpl) : Previous(gBS->RaiseTPL(Tpl)) {}
  TplGuard(const TplGuard&) = delete;
  ~TplGuard() { gBS->RestoreTPL(Previous); }

 private:
  EFI_TPL Previous;
};
