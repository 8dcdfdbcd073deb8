// Typed access to the handle database. A protocol's GUID is the Guid member of its struct unless another is given.
#pragma once

#include "platform/base/Vector.h"
#include "platform/uefi/SystemTable.h"

// The first instance, or null.
template <class Protocol>
Protocol* Locate(const EFI_GUID& Guid = Protocol::Guid) {
  void* Interface = nullptr;
  return EFI_ERROR(gBS->LocateProtocol(&Guid, nullptr, &Interface)) ? nullptr : static_cast<Protocol*>(Interface);
}

// The handle's instance, or null.
template <class Protocol>
Protocol* ProtocolOn(EFI_HANDLE Handle, const EFI_GUID& Guid = Protocol::Guid) {
  void* Interface = nullptr;
  return EFI_ERROR(gBS->HandleProtocol(Handle, &Guid, &Interface)) ? nullptr : static_cast<Protocol*>(Interface);
}

// Also true of a marker, whose interface is null.
inline bool IsProtocolInstalled(const EFI_GUID& Guid) {
  void* Interface;
  return !EFI_ERROR(gBS->LocateProtocol(&Guid, nullptr, &Interface));
}

inline Vector<EFI_HANDLE> HandlesWith(const EFI_GUID& Guid) {
  UINTN Count = 0;
  EFI_HANDLE* Handles = nullptr;
  if (EFI_ERROR(gBS->LocateHandleBuffer(ByProtocol, &Guid, nullptr, &Count, &Handles))) return {};
  return Vector<EFI_HANDLE>::Adopt(Handles, Count);
}

// A null Handle receives a new one.
template <class Protocol>
EFI_STATUS InstallProtocol(EFI_HANDLE& Handle, Protocol* Interface, const EFI_GUID& Guid = Protocol::Guid) {
  return gBS->InstallProtocolInterface(&Handle, &Guid, EFI_NATIVE_INTERFACE, Interface);
}

// On a handle of its own.
template <class Protocol>
EFI_STATUS PublishProtocol(Protocol* Interface, const EFI_GUID& Guid = Protocol::Guid) {
  EFI_HANDLE Handle = nullptr;
  return InstallProtocol(Handle, Interface, Guid);
}

template <class Protocol>
EFI_STATUS UninstallProtocol(EFI_HANDLE Handle, Protocol* Interface, const EFI_GUID& Guid = Protocol::Guid) {
  return gBS->UninstallProtocolInterface(Handle, &Guid, Interface);
}
