#include "platform/base/Event.h"

ScopedEvent& ScopedEvent::operator=(ScopedEvent&& Other) {
  const EFI_EVENT Taken = Other.Release();
  Close();
  Event = Taken;
  return *this;
}

EFI_STATUS ScopedEvent::Create(UINT32 Type, EFI_TPL Tpl, EFI_EVENT_NOTIFY Notify, void* Context) {
  Close();
  return gBS->CreateEvent(Type, Tpl, Notify, Context, &Event);
}

EFI_STATUS ScopedEvent::StartTimer(EFI_TIMER_DELAY Kind, UINT64 Period, EFI_EVENT_NOTIFY Notify, void* Context,
                                   EFI_TPL Tpl) {
  RETURN_IF_ERROR(Create(Notify ? EVT_TIMER | EVT_NOTIFY_SIGNAL : EVT_TIMER, Tpl, Notify, Context));
  return CloseOnError(gBS->SetTimer(Event, Kind, Period));
}

EFI_STATUS ScopedEvent::WatchProtocol(const EFI_GUID& Protocol, EFI_EVENT_NOTIFY Notify, void* Context,
                                      void** Registration) {
  RETURN_IF_ERROR(Create(EVT_NOTIFY_SIGNAL, TPL_CALLBACK, Notify, Context));
  void* Unwanted;
  return CloseOnError(gBS->RegisterProtocolNotify(&Protocol, Event, Registration ? Registration : &Unwanted));
}

EFI_STATUS ScopedEvent::WatchGroup(const EFI_GUID& Group, EFI_EVENT_NOTIFY Notify, void* Context) {
  Close();
  return gBS->CreateEventEx(EVT_NOTIFY_SIGNAL, TPL_CALLBACK, Notify, Context, &Group, &Event);
}

void ScopedEvent::Close() {
  if (Event) gBS->CloseEvent(Release());
}

EFI_STATUS ScopedEvent::CloseOnError(EFI_STATUS Status) {
  if (EFI_ERROR(Status)) Close();
  return Status;
}
