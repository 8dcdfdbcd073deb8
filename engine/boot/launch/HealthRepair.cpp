#include "engine/boot/launch/HealthRepair.h"

#include "engine/boot/devices/BootPaths.h"
#include "platform/base/Protocol.h"
#include "platform/uefi/DriverModel.h"
#include "platform/uefi/Hii.h"

namespace {

// The drivers and child controllers that have any of the handle's protocols open.
Vector<EFI_OPEN_PROTOCOL_INFORMATION_ENTRY> FindUsers(EFI_HANDLE Handle) {
  Vector<EFI_OPEN_PROTOCOL_INFORMATION_ENTRY> Users;
  PoolPtr<EFI_GUID*> Protocols;
  UINTN ProtocolCount = 0;
  if (EFI_ERROR(gBS->ProtocolsPerHandle(Handle, Protocols.Out(), &ProtocolCount))) return Users;
  for (const EFI_GUID* Protocol : std::span{Protocols.Get(), ProtocolCount}) {
    PoolPtr<EFI_OPEN_PROTOCOL_INFORMATION_ENTRY> Entries;
    UINTN Count = 0;
    if (EFI_ERROR(gBS->OpenProtocolInformation(Handle, Protocol, Entries.Out(), &Count))) continue;
    if (!Users.AppendAll({Entries.Get(), Count})) break;
  }
  Users.RemoveIf([](const EFI_OPEN_PROTOCOL_INFORMATION_ENTRY& User) {
    return !(User.Attributes & (EFI_OPEN_PROTOCOL_BY_DRIVER | EFI_OPEN_PROTOCOL_BY_CHILD_CONTROLLER));
  });
  return Users;
}

// Follows the agents outwards from the drivers that report health. Agents can form a ring, so each is visited once.
bool IsManagedByHealthDriver(EFI_HANDLE Controller) {
  Vector<EFI_HANDLE> Reached = HandlesWith(EFI_DRIVER_HEALTH_PROTOCOL::Guid);
  for (UINTN Next = 0; Next < Reached.Size(); ++Next) {
    for (const EFI_OPEN_PROTOCOL_INFORMATION_ENTRY& User : FindUsers(Reached[Next])) {
      if (User.AgentHandle == Controller || User.ControllerHandle == Controller) return true;
      if (!Reached.Contains(User.AgentHandle) && !Reached.Append(User.AgentHandle)) return false;
    }
  }
  return false;
}

}  // namespace

EFI_STATUS RepairDriverHealthBeforeBoot(const EFI_DEVICE_PATH_PROTOCOL* Path) {
  const EFI_HANDLE Device = LocateDevice(EFI_DEVICE_PATH_PROTOCOL::Guid, Path);
  if (!Device) return EFI_NOT_FOUND;
  auto* Health = ProtocolOn<EFI_DRIVER_HEALTH_PROTOCOL>(Device);
  if (!Health || !IsManagedByHealthDriver(Device)) return EFI_UNSUPPORTED;

  EFI_DRIVER_HEALTH_STATUS Status;
  EFI_HII_HANDLE Form = nullptr;
  const auto ReadStatus = [&] { return Health->GetHealthStatus(Health, Device, nullptr, &Status, nullptr, &Form); };
  RETURN_IF_ERROR(ReadStatus());
  if (!IsProtocolInstalled(EFI_FORM_BROWSER2_PROTOCOL::Guid)) return EFI_NOT_FOUND;
  if (Status == EfiDriverHealthStatusRepairRequired && EFI_ERROR(Health->Repair(Health, Device, nullptr, nullptr)))
    return EFI_UNSUPPORTED;
  return !EFI_ERROR(ReadStatus()) && Status == EfiDriverHealthStatusHealthy ? EFI_SUCCESS : EFI_UNSUPPORTED;
}
