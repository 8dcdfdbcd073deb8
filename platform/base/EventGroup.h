// Signalling an event group without being a member of it.
#pragma once

#include "platform/base/Event.h"

inline EFI_STATUS SignalEventGroup(const EFI_GUID& Group) {
  ScopedEvent Member;
  RETURN_IF_ERROR(Member.WatchGroup(Group, [](EFI_EVENT, void*) EFIAPI {}));
  gBS->SignalEvent(Member.Get());
  return EFI_SUCCESS;
}
