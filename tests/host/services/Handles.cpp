// The handle database. The host has no driver model: ConnectController finds no driver.
#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "platform/uefi/DevicePath.h"
#include "tests/host/Paths.h"
#include "tests/host/services/Services.h"

namespace Host {
namespace {

// One protocol on one handle. A handle has no record of its own: it exists as long as some
// installation names it. Each installation is allocated separately, so pointers to it and to its
// Guid stay valid while the list grows or shrinks around it.
struct Installation {
  EFI_HANDLE Handle;
  EFI_GUID Guid;
  void* Interface;
  // Rises with each installation and is not reused, so it also tells which of two is newer.
  UINTN Serial;
  std::vector<EFI_OPEN_PROTOCOL_INFORMATION_ENTRY> Openers;
};

struct Watch {
  EFI_GUID Guid;
  EFI_EVENT Event;
  UINTN LastSerial;  // of the installation last handed out
};

struct Database {
  // Add appends with a rising Serial, so this order is also the order of the serials, which
  // FirstAfter relies on.
  std::vector<std::unique_ptr<Installation>> Installed;  // oldest first
  std::map<void*, Watch> Watches;
  UINTN LastSerial = 0;
};

auto& Installed() { return The<Database>().Installed; }

bool Exists(EFI_HANDLE Handle) {
  for (const auto& Each : Installed())
    if (Each->Handle == Handle) return true;
  return false;
}

Installation* Find(EFI_HANDLE Handle, const EFI_GUID& Guid) {
  for (const auto& Each : Installed())
    if (Each->Handle == Handle && Each->Guid == Guid) return Each.get();
  return nullptr;
}

// Gives the oldest match that is newer than Serial. With matches numbered 3, 5 and 9, asking after
// 5 gives 9. Serials start at 1, so 0 asks for the oldest of all.
Installation* FirstAfter(const EFI_GUID& Guid, UINTN Serial) {
  for (const auto& Each : Installed())
    if (Each->Serial > Serial && Each->Guid == Guid) return Each.get();
  return nullptr;
}

void Add(EFI_HANDLE Handle, const EFI_GUID& Guid, void* Interface) {
  // Lasts until the loop is over: a notification function that ran in between could add or remove
  // watches under the iteration.
  const NotificationHold Hold;
  // Comes before the signals, so that a watcher finds the new interface when it looks.
  Installed().emplace_back(new Installation{Handle, Guid, Interface, ++The<Database>().LastSerial});
  for (const auto& [Registration, Watcher] : The<Database>().Watches)
    if (Watcher.Guid == Guid) gBS->SignalEvent(Watcher.Event);
}

EFI_STATUS EFIAPI InstallInterface(EFI_HANDLE* Handle, const EFI_GUID* Guid, EFI_INTERFACE_TYPE, void* Interface) {
  // A null handle asks for a new one. Any other must already exist and must not have this protocol
  // yet. The interface itself may be null.
  if (!Handle || !Guid || (*Handle && (!Exists(*Handle) || Find(*Handle, *Guid)))) return EFI_INVALID_PARAMETER;
  if (!*Handle) *Handle = NewOpaqueValue();
  Add(*Handle, *Guid, Interface);
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI UninstallInterface(EFI_HANDLE Handle, const EFI_GUID* Guid, void* Interface) {
  if (!Guid || !Exists(Handle)) return EFI_INVALID_PARAMETER;
  const Installation* Found = Find(Handle, *Guid);
  // The interface must match as well as the GUID, so a caller can't remove one that has been
  // replaced in the meantime.
  if (!Found || Found->Interface != Interface) return EFI_NOT_FOUND;
  // The openers go with the installation, without being asked. If it was the handle's last
  // protocol, the handle ceases to exist.
  std::erase_if(Installed(), [&](const auto& Each) { return Each.get() == Found; });
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI ReinstallInterface(EFI_HANDLE Handle, const EFI_GUID* Guid, void* Old, void* New) {
  // Copied because Guid may point into the installation about to be erased, as the pointers from
  // ProtocolsPerHandle do.
  const EFI_GUID Protocol = *Guid;
  RETURN_IF_ERROR(UninstallInterface(Handle, &Protocol, Old));
  // The new interface gets a fresh serial at the end of the list, so watchers are signaled and
  // handed it as if it were new. Add doesn't check the handle, which may have just lost its only
  // protocol.
  Add(Handle, Protocol, New);
  return EFI_SUCCESS;
}

using InterfaceList = std::vector<std::pair<const EFI_GUID*, void*>>;

// In this calling convention the variable arguments are an array of eight-byte slots.
InterfaceList ReadPairs(__builtin_ms_va_list Arguments) {
  // A null GUID ends the list, a null interface doesn't: the slots &A, a, &B, null, null give the
  // pairs (A, a) and (B, null).
  InterfaceList Pairs;
  for (auto* Slot = reinterpret_cast<void**>(Arguments); Slot[0]; Slot += 2)
    Pairs.emplace_back(static_cast<const EFI_GUID*>(Slot[0]), Slot[1]);
  return Pairs;
}

// Finds the handle with the wanted protocol whose device path is the longest prefix of the given
// one. If the installed paths match 12 and 18 bytes of 42, the second wins and the caller's path
// moves on by 18 bytes.
EFI_STATUS EFIAPI LocateDevicePath(const EFI_GUID* Guid, const EFI_DEVICE_PATH_PROTOCOL** Path, EFI_HANDLE* Device) {
  if (!Guid || !Path || !*Path || !Device) return EFI_INVALID_PARAMETER;
  const ByteView Wanted = PathNodes(*Path);
  const Installation* Best = nullptr;
  UINTN BestSize = 0;
  for (const auto& Each : Installed()) {
    if (Each->Guid != EFI_DEVICE_PATH_PROTOCOL::Guid || !Each->Interface || !Find(Each->Handle, *Guid)) continue;
    const ByteView Prefix = PathNodes(static_cast<const EFI_DEVICE_PATH_PROTOCOL*>(Each->Interface));
    // The length is tested first, as Wanted.first needs a size within range.
    if (Prefix.size() > Wanted.size() || !SameBytes(Prefix, Wanted.first(Prefix.size()))) continue;
    // On a tie the older installation stays. Best is tested too, because an empty path is a valid
    // match of size 0.
    if (Best && Prefix.size() <= BestSize) continue;
    Best = Each.get();
    BestSize = Prefix.size();
  }
  // Until here the caller's variables are unchanged. Afterwards the path points at the unmatched
  // rest within the caller's own path.
  if (!Best) return EFI_NOT_FOUND;
  *Device = Best->Handle;
  *Path = reinterpret_cast<const EFI_DEVICE_PATH_PROTOCOL*>(Wanted.data() + BestSize);
  return EFI_SUCCESS;
}

bool IsPathTaken(const void* Interface) {
  auto* Rest = static_cast<const EFI_DEVICE_PATH_PROTOCOL*>(Interface);
  EFI_HANDLE Owner;
  // A mere prefix also makes LocateDevicePath succeed, so the path is taken only if nothing of it
  // is left over. A null interface fails there and counts as not taken.
  return !EFI_ERROR(LocateDevicePath(&EFI_DEVICE_PATH_PROTOCOL::Guid, &Rest, &Owner)) && PathNodes(Rest).empty();
}

EFI_STATUS EFIAPI InstallMultiple(EFI_HANDLE* Handle, ...) {
  __builtin_ms_va_list Arguments;
  __builtin_ms_va_start(Arguments, Handle);
  const InterfaceList Pairs = ReadPairs(Arguments);
  __builtin_ms_va_end(Arguments);

  if (!Handle || (*Handle && !Exists(*Handle))) return EFI_INVALID_PARAMETER;
  // Every pair is compared with the database before the first is added, so a clash with something
  // installed leaves the handle as it was.
  for (const auto& [Guid, Interface] : Pairs) {
    if (*Guid == EFI_DEVICE_PATH_PROTOCOL::Guid && IsPathTaken(Interface)) return EFI_ALREADY_STARTED;
    if (Find(*Handle, *Guid)) return EFI_INVALID_PARAMETER;
  }
  // Spans all the pairs, so that a watcher of the first doesn't meet a handle that still lacks the
  // others.
  const NotificationHold Hold;
  // With a null handle the first pair creates it, and the rest join that same handle.
  for (const auto& [Guid, Interface] : Pairs)
    RETURN_IF_ERROR(InstallInterface(Handle, Guid, EFI_NATIVE_INTERFACE, Interface));
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI UninstallMultiple(EFI_HANDLE Handle, ...) {
  __builtin_ms_va_list Arguments;
  __builtin_ms_va_start(Arguments, Handle);
  const InterfaceList Pairs = ReadPairs(Arguments);
  __builtin_ms_va_end(Arguments);

  // All pairs must match before any is removed. After that the removals below need no check.
  for (const auto& [Guid, Interface] : Pairs) {
    const Installation* Found = Find(Handle, *Guid);
    if (!Found || Found->Interface != Interface) return EFI_INVALID_PARAMETER;
  }
  for (const auto& [Guid, Interface] : Pairs) UninstallInterface(Handle, Guid, Interface);
  return EFI_SUCCESS;
}

// Keeps at most one opener with sole use per protocol. A second such request gets
// EFI_ALREADY_STARTED if agent, controller and attributes are the same, and EFI_ACCESS_DENIED
// otherwise. Openers without sole use may pile up, and an exact repeat only raises the count.
EFI_STATUS RecordOpener(Installation& Protocol, const EFI_OPEN_PROTOCOL_INFORMATION_ENTRY& New) {
  constexpr UINT32 SOLE_USE = EFI_OPEN_PROTOCOL_BY_DRIVER | EFI_OPEN_PROTOCOL_EXCLUSIVE;
  for (auto& Old : Protocol.Openers) {
    const bool Same = Old.AgentHandle == New.AgentHandle && Old.ControllerHandle == New.ControllerHandle &&
                      Old.Attributes == New.Attributes;
    if ((Old.Attributes & SOLE_USE) && (New.Attributes & SOLE_USE))
      return Same ? EFI_ALREADY_STARTED : EFI_ACCESS_DENIED;
    if (!Same) continue;
    ++Old.OpenCount;
    return EFI_SUCCESS;
  }
  Protocol.Openers.push_back(New);
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI OpenProtocol(EFI_HANDLE Handle, const EFI_GUID* Guid, void** Interface, EFI_HANDLE Agent,
                               EFI_HANDLE Controller, UINT32 Attributes) {
  const bool OnlyTests = Attributes == EFI_OPEN_PROTOCOL_TEST_PROTOCOL;
  if (!Guid || (!Interface && !OnlyTests) || !Exists(Handle)) return EFI_INVALID_PARAMETER;
  Installation* Found = Find(Handle, *Guid);
  // A mere test leaves the caller's variable alone, and the pointer to it may then be null.
  // Otherwise a missing protocol sets it to null.
  if (!OnlyTests) *Interface = Found ? Found->Interface : nullptr;
  if (!Found) return EFI_UNSUPPORTED;
  // Without an agent there is nobody to record, which is how HandleProtocol gets by without
  // leaving an opener.
  return Agent && !OnlyTests ? RecordOpener(*Found, {Agent, Controller, Attributes, 1}) : EFI_SUCCESS;
}

EFI_STATUS EFIAPI HandleProtocol(EFI_HANDLE Handle, const EFI_GUID* Guid, void** Interface) {
  return OpenProtocol(Handle, Guid, Interface, nullptr, nullptr, EFI_OPEN_PROTOCOL_BY_HANDLE_PROTOCOL);
}

EFI_STATUS EFIAPI CloseProtocol(EFI_HANDLE Handle, const EFI_GUID* Guid, EFI_HANDLE Agent, EFI_HANDLE Controller) {
  if (!Guid || !Exists(Handle)) return EFI_INVALID_PARAMETER;
  Installation* Found = Find(Handle, *Guid);
  const auto IsCaller = [&](const auto& Each) {
    return Each.AgentHandle == Agent && Each.ControllerHandle == Controller;
  };
  // One close removes the caller's entries whatever their attributes or open count.
  return Found && std::erase_if(Found->Openers, IsCaller) > 0 ? EFI_SUCCESS : EFI_NOT_FOUND;
}

// Copies the items into pool memory that then belongs to the caller. If there is none, the count
// is 0 as well.
template <class T>
EFI_STATUS HandOver(const std::vector<T>& Items, T** Buffer, UINTN* Count) {
  *Buffer = static_cast<T*>(CopyToPool(BytesIn(Items)));
  *Count = *Buffer ? Items.size() : 0;
  return *Buffer ? EFI_SUCCESS : EFI_OUT_OF_RESOURCES;
}

EFI_STATUS EFIAPI OpenProtocolInformation(EFI_HANDLE Handle, const EFI_GUID* Guid,
                                          EFI_OPEN_PROTOCOL_INFORMATION_ENTRY** Entries, UINTN* Count) {
  const Installation* Found = Find(Handle, *Guid);
  return Found ? HandOver(Found->Openers, Entries, Count) : EFI_NOT_FOUND;
}

EFI_STATUS EFIAPI ProtocolsPerHandle(EFI_HANDLE Handle, EFI_GUID*** Guids, UINTN* Count) {
  std::vector<EFI_GUID*> Found;
  // The caller gets pointers to the GUIDs inside the database, which hold only until the protocol
  // is uninstalled.
  for (const auto& Each : Installed())
    if (Each->Handle == Handle) Found.push_back(&Each->Guid);
  return Found.empty() ? EFI_INVALID_PARAMETER : HandOver(Found, Guids, Count);
}

// A new watch also hands out what was installed before it, as in real firmware.
EFI_STATUS EFIAPI RegisterProtocolNotify(const EFI_GUID* Guid, EFI_EVENT Event, void** Registration) {
  if (!Guid || !Event || !Registration) return EFI_INVALID_PARAMETER;
  *Registration = NewOpaqueValue();
  // Serial 0 lies before every installation. Registering doesn't signal the event for older ones;
  // the caller gets them by searching with the registration.
  The<Database>().Watches[*Registration] = {*Guid, Event, 0};
  return EFI_SUCCESS;
}

// Each call consumes one installation. With matches 2 and 4 the calls give 2, 4 and then null,
// until a newer one arrives. Only a serial is remembered, so uninstalling the last one handed out
// does no harm.
const Installation* TakeNext(void* Registration) {
  Watch* Watcher = ValueAt(The<Database>().Watches, Registration);
  const Installation* Next = Watcher ? FirstAfter(Watcher->Guid, Watcher->LastSerial) : nullptr;
  if (Next) Watcher->LastSerial = Next->Serial;
  return Next;
}

std::vector<EFI_HANDLE> Search(EFI_LOCATE_SEARCH_TYPE Type, const EFI_GUID* Guid, void* Registration) {
  std::vector<EFI_HANDLE> Handles;
  if (Type == ByRegisterNotify) {
    if (const Installation* Next = TakeNext(Registration)) Handles.push_back(Next->Handle);
    return Handles;
  }
  // A handle appears once for each of its protocols, so listing all handles must drop repeats. A
  // search by GUID can't meet any, since a handle has each protocol at most once.
  for (const auto& Each : Installed())
    if (Type == AllHandles ? std::ranges::count(Handles, Each->Handle) == 0 : Each->Guid == *Guid)
      Handles.push_back(Each->Handle);
  return Handles;
}

EFI_STATUS EFIAPI LocateHandle(EFI_LOCATE_SEARCH_TYPE Type, const EFI_GUID* Guid, void* Key, UINTN* Size,
                               EFI_HANDLE* Buffer) {
  // Must come before Search, which moves the registration on: a handle that didn't fit would not
  // be offered again.
  if (Type == ByRegisterNotify && *Size < sizeof(EFI_HANDLE)) {
    *Size = sizeof(EFI_HANDLE);
    return EFI_BUFFER_TOO_SMALL;
  }
  const auto Handles = Search(Type, Guid, Key);
  return Handles.empty() ? EFI_NOT_FOUND : CopyToCaller(BytesIn(Handles), Size, Buffer);
}

EFI_STATUS EFIAPI LocateHandleBuffer(EFI_LOCATE_SEARCH_TYPE Type, const EFI_GUID* Guid, void* Key, UINTN* Count,
                                     EFI_HANDLE** Buffer) {
  if (!Count || !Buffer) return EFI_INVALID_PARAMETER;
  *Count = 0;
  *Buffer = nullptr;
  const auto Handles = Search(Type, Guid, Key);
  return Handles.empty() ? EFI_NOT_FOUND : HandOver(Handles, Buffer, Count);
}

EFI_STATUS EFIAPI LocateProtocol(const EFI_GUID* Guid, void* Registration, void** Interface) {
  if (!Guid || !Interface) return EFI_INVALID_PARAMETER;
  // A registration decides alone, whatever the GUID. Without one the oldest installation wins.
  const Installation* Found = Registration ? TakeNext(Registration) : FirstAfter(*Guid, 0);
  *Interface = Found ? Found->Interface : nullptr;
  return Found ? EFI_SUCCESS : EFI_NOT_FOUND;
}

EFI_STATUS EFIAPI ConnectController(EFI_HANDLE Controller, EFI_HANDLE*, const EFI_DEVICE_PATH_PROTOCOL*, BOOLEAN) {
  // A known handle gets the answer that no driver was found, an unknown one is a bad parameter.
  return Exists(Controller) ? EFI_NOT_FOUND : EFI_INVALID_PARAMETER;
}

EFI_STATUS EFIAPI DisconnectController(EFI_HANDLE Controller, EFI_HANDLE, EFI_HANDLE) {
  return Exists(Controller) ? EFI_SUCCESS : EFI_INVALID_PARAMETER;
}

}  // namespace

void InstallHandleServices(EFI_BOOT_SERVICES& Services) {
  Services.InstallProtocolInterface = InstallInterface;
  Services.ReinstallProtocolInterface = ReinstallInterface;
  Services.UninstallProtocolInterface = UninstallInterface;
  Services.InstallMultipleProtocolInterfaces = InstallMultiple;
  Services.UninstallMultipleProtocolInterfaces = UninstallMultiple;
  Services.HandleProtocol = HandleProtocol;
  Services.OpenProtocol = OpenProtocol;
  Services.CloseProtocol = CloseProtocol;
  Services.OpenProtocolInformation = OpenProtocolInformation;
  Services.ProtocolsPerHandle = ProtocolsPerHandle;
  Services.RegisterProtocolNotify = RegisterProtocolNotify;
  Services.LocateHandle = LocateHandle;
  Services.LocateHandleBuffer = LocateHandleBuffer;
  Services.LocateProtocol = LocateProtocol;
  Services.LocateDevicePath = LocateDevicePath;
  Services.ConnectController = ConnectController;
  Services.DisconnectController = DisconnectController;
}

void ForgetProtocolWatches(EFI_EVENT Event) {
  // Add signals the event of each matching watch, so an event must be forgotten here before it
  // goes away.
  std::erase_if(The<Database>().Watches, [&](const auto& Entry) { return Entry.second.Event == Event; });
}

void Uninstall(EFI_HANDLE Handle, const EFI_GUID& Guid) {
  // Looks up the interface for the caller. A protocol that isn't there is no error.
  if (const Installation* Found = Find(Handle, Guid)) UninstallInterface(Handle, &Guid, Found->Interface);
}

EFI_HANDLE Install(EFI_HANDLE Handle, const EFI_GUID& Guid, void* Interface) {
  if (!Handle) Handle = NewOpaqueValue();
  // Unlike InstallInterface this takes a handle that doesn't exist yet, and quietly keeps a
  // protocol that is already installed.
  if (!Find(Handle, Guid)) Add(Handle, Guid, Interface);
  return Handle;
}

}  // namespace Host
