// The HII Database protocol.
#include <algorithm>
#include <set>

#include "platform/base/ByteReader.h"
#include "tests/host/services/Hii.h"

namespace Host {
namespace {

using Database = EFI_HII_DATABASE_PROTOCOL;

// A watch matches one package type and one kind of change, both exactly.
struct PackageWatch {
  UINT8 PackageType;
  EFI_HII_DATABASE_NOTIFY Function;
  EFI_HII_DATABASE_NOTIFY_TYPE NotifyType;
};

using PackageWatches = std::map<EFI_HANDLE, PackageWatch>;

void Notify(EFI_HII_DATABASE_NOTIFY_TYPE NotifyType, EFI_HII_HANDLE Handle, const Bytes& Package) {
  const NotificationHold Hold;
  // Goes over a copy of the watches, so a function may register or unregister while it runs. One
  // that is unregistered during the round is still called in it.
  for (const auto& [Key, Watch] : PackageWatches{The<PackageWatches>()}) {
    if (Watch.NotifyType != NotifyType || Watch.PackageType != PackageType(Package)) continue;
    Watch.Function(Watch.PackageType, nullptr, reinterpret_cast<const EFI_HII_PACKAGE_HEADER*>(Package.data()), Handle,
                   NotifyType);
  }
}

// Cuts a list into its packages, without the end package. Nothing comes back if the list is
// malformed, so callers can check it before they change the database.
std::optional<std::vector<Bytes>> SplitList(const EFI_HII_PACKAGE_LIST_HEADER* List) {
  if (!List) return std::nullopt;
  ByteReader Reader{List, List->PackageLength};
  Reader.Skip(sizeof *List);
  std::vector<Bytes> Packages;
  while (!Reader.Empty()) {
    // Reads from a copy of the reader, because Length includes the header and the package must be
    // taken from its start.
    const auto Header = ByteReader{Reader}.Read<EFI_HII_PACKAGE_HEADER>();
    if (Header.Type == EFI_HII_PACKAGE_END) break;
    const ByteView Package = Reader.Take(Header.Length);
    // Also catches a Length of 0, with which the loop would never advance.
    if (Package.size() < sizeof Header) return std::nullopt;
    // Proves that the package can be parsed, which AddPackages then takes for granted.
    if (Header.Type == EFI_HII_PACKAGE_STRINGS && !ParseStringPackage(Package)) return std::nullopt;
    Packages.push_back(ToBytes(Package));
  }
  return Packages;
}

std::vector<Bytes> AllPackages(const RegisteredList& List) {
  std::vector<Bytes> Packages = List.Packages;
  // Strings are kept as tables, so their packages are built again here and come after all the
  // others, whatever their place in the original list.
  for (const LanguageStrings& Each : List.Languages) Packages.push_back(StringPackage(Each.Language, Each.Strings));
  return Packages;
}

void AddPackages(EFI_HII_HANDLE Handle, const std::vector<Bytes>& Packages, EFI_HII_DATABASE_NOTIFY_TYPE NotifyType) {
  // Each package is stored before its notification, so a watcher that looks at the list finds it
  // there.
  for (const Bytes& Package : Packages) {
    if (PackageType(Package) == EFI_HII_PACKAGE_STRINGS) {
      FindList(Handle)->Languages.push_back(*ParseStringPackage(Package));
    } else {
      FindList(Handle)->Packages.push_back(Package);
    }
    Notify(NotifyType, Handle, Package);
  }
}

// The watchers hear of a package while it is still there.
void RemovePackages(EFI_HII_HANDLE Handle, const std::vector<Bytes>& OfTheseTypes) {
  // Only the types count, not the contents. If a list holds two packages of type A and one of type
  // B, a single package of type A makes both of the first go and leaves the other.
  std::set<UINT8> Types;
  for (const Bytes& Package : OfTheseTypes) Types.insert(PackageType(Package));
  const auto Goes = [&](const Bytes& Package) { return Types.contains(PackageType(Package)); };
  RegisteredList& List = *FindList(Handle);
  // AllPackages returns copies, so the bytes that the watchers see don't depend on the list.
  for (const Bytes& Package : AllPackages(List))
    if (Goes(Package)) Notify(EFI_HII_DATABASE_NOTIFY_REMOVE_PACK, Handle, Package);
  std::erase_if(List.Packages, Goes);
  // A string package in one language thus removes the strings of every language.
  if (Types.contains(EFI_HII_PACKAGE_STRINGS)) List.Languages.clear();
}

EFI_STATUS EFIAPI NewList(const Database*, const EFI_HII_PACKAGE_LIST_HEADER* List, EFI_HANDLE Driver,
                          EFI_HII_HANDLE* Handle) {
  const auto Packages = SplitList(List);
  if (!Packages || !Handle) return EFI_INVALID_PARAMETER;
  // The same GUID may be registered again for another driver, but not for the same one.
  for (const auto& [Key, Other] : RegisteredLists())
    if (Other.Guid == List->PackageListGuid && Other.Driver == Driver) return EFI_INVALID_PARAMETER;
  const EFI_HII_HANDLE New = NewOpaqueValue();
  // The list must be in the map before its packages, since AddPackages looks it up by handle.
  RegisteredLists()[New] = {List->PackageListGuid, Driver};
  AddPackages(New, *Packages, EFI_HII_DATABASE_NOTIFY_NEW_PACK);
  *Handle = New;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI RemoveList(const Database*, EFI_HII_HANDLE Handle) {
  if (!FindList(Handle)) return EFI_NOT_FOUND;
  // Passing the list's own packages covers all its types, so each package is announced before the
  // list is erased.
  RemovePackages(Handle, AllPackages(*FindList(Handle)));
  RegisteredLists().erase(Handle);
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI UpdateList(const Database*, EFI_HII_HANDLE Handle, const EFI_HII_PACKAGE_LIST_HEADER* List) {
  // Parsed before anything is removed, so a malformed update leaves the old packages in place.
  const auto Packages = SplitList(List);
  if (!Packages) return EFI_INVALID_PARAMETER;
  if (!FindList(Handle)) return EFI_NOT_FOUND;
  // Packages of types that the update doesn't contain stay as they are.
  RemovePackages(Handle, *Packages);
  AddPackages(Handle, *Packages, EFI_HII_DATABASE_NOTIFY_ADD_PACK);
  return EFI_SUCCESS;
}

bool HasPackage(const RegisteredList& List, UINT8 Type) {
  if (Type == EFI_HII_PACKAGE_STRINGS) return !List.Languages.empty();
  // Asking for all types also matches a list without any packages.
  return Type == EFI_HII_PACKAGE_TYPE_ALL || std::ranges::count(List.Packages, Type, PackageType) > 0;
}

EFI_STATUS EFIAPI ListLists(const Database*, UINT8 Type, const EFI_GUID*, UINTN* Size, EFI_HII_HANDLE* Buffer) {
  // A null buffer is allowed with a size of 0, which lets a caller ask how much it needs.
  if (!Size || (*Size > 0 && !Buffer)) return EFI_INVALID_PARAMETER;
  std::vector<EFI_HII_HANDLE> Handles;
  for (const auto& [Handle, List] : RegisteredLists())
    if (HasPackage(List, Type)) Handles.push_back(Handle);
  return Handles.empty() ? EFI_NOT_FOUND : CopyToCaller(BytesIn(Handles), Size, Buffer);
}

EFI_STATUS EFIAPI ExportLists(const Database*, EFI_HII_HANDLE Wanted, UINTN* Size,
                              EFI_HII_PACKAGE_LIST_HEADER* Buffer) {
  if (!Size || (*Size > 0 && !Buffer)) return EFI_INVALID_PARAMETER;
  Bytes Exported;
  // A null handle exports all lists, one after another in a single buffer, each with its own
  // header and end package. An unknown handle adds nothing and ends as EFI_NOT_FOUND.
  for (const auto& [Handle, List] : RegisteredLists())
    if (!Wanted || Handle == Wanted) Append(Exported, MakePackageList(List.Guid, AllPackages(List)));
  return Exported.empty() ? EFI_NOT_FOUND : CopyToCaller(Exported, Size, Buffer);
}

EFI_STATUS EFIAPI RegisterNotify(const Database*, UINT8 Type, const EFI_GUID*, EFI_HII_DATABASE_NOTIFY Function,
                                 EFI_HII_DATABASE_NOTIFY_TYPE NotifyType, EFI_HANDLE* Handle) {
  if (!Handle) return EFI_INVALID_PARAMETER;
  *Handle = NewOpaqueValue();
  // The new handle is the key of the watch, and UnregisterNotify needs it to remove the watch.
  The<PackageWatches>()[*Handle] = {Type, Function, NotifyType};
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI UnregisterNotify(const Database*, EFI_HANDLE Handle) {
  return The<PackageWatches>().erase(Handle) > 0 ? EFI_SUCCESS : EFI_NOT_FOUND;
}

EFI_STATUS EFIAPI GetDriver(const Database*, EFI_HII_HANDLE Handle, EFI_HANDLE* Driver) {
  if (!Driver || !FindList(Handle)) return EFI_INVALID_PARAMETER;
  *Driver = FindList(Handle)->Driver;
  return EFI_SUCCESS;
}

// A member of the protocol that isn't named here is null, so code under test can't call it.
Database gDatabase{.NewPackageList = NewList,
                   .RemovePackageList = RemoveList,
                   .UpdatePackageList = UpdateList,
                   .ListPackageLists = ListLists,
                   .ExportPackageLists = ExportLists,
                   .RegisterPackageNotify = RegisterNotify,
                   .UnregisterPackageNotify = UnregisterNotify,
                   .GetPackageListHandle = GetDriver};

const EFI_HII_PACKAGE_LIST_HEADER* AsList(ByteView List) {
  // The size of the view is lost here, and SplitList goes by PackageLength alone. The list must
  // really be that long.
  return reinterpret_cast<const EFI_HII_PACKAGE_LIST_HEADER*>(List.data());
}

// Turns a refusal into a reported test failure, for the helpers below that return no status.
void Expect(EFI_STATUS Status) {
  if (EFI_ERROR(Status)) ReportFailure("The HII database refused: a malformed list, one added twice, or a bad handle");
}

}  // namespace

void InstallHiiDatabase() { Install(nullptr, &gDatabase); }

std::map<EFI_HII_HANDLE, RegisteredList>& RegisteredLists() { return The<std::map<EFI_HII_HANDLE, RegisteredList>>(); }

RegisteredList* FindList(EFI_HII_HANDLE Handle) { return ValueAt(RegisteredLists(), Handle); }

UINT8 PackageType(ByteView Package) { return ByteReader{Package}.Read<EFI_HII_PACKAGE_HEADER>().Type; }

Bytes MakePackageList(const EFI_GUID& Guid, const std::vector<Bytes>& Packages) {
  // Leaves room for the header, which is written last because its length covers everything. One
  // package of 30 bytes gives 20 + 30 + 4 = 54 with the header and the end package.
  Bytes List(sizeof(EFI_HII_PACKAGE_LIST_HEADER));
  for (const Bytes& Package : Packages) Append(List, Package);
  Append(List, BytesOf(EFI_HII_PACKAGE_HEADER{sizeof(EFI_HII_PACKAGE_HEADER), EFI_HII_PACKAGE_END}));
  CopyBytes(List, BytesOf(EFI_HII_PACKAGE_LIST_HEADER{Guid, static_cast<UINT32>(List.size())}));
  return List;
}

EFI_HII_HANDLE AddPackageList(ByteView List, EFI_HANDLE Driver) {
  // Stays null if the list is refused, and is then what the caller gets.
  EFI_HII_HANDLE Handle = nullptr;
  Expect(NewList(&gDatabase, AsList(List), Driver, &Handle));
  return Handle;
}

void UpdatePackageList(EFI_HII_HANDLE Handle, ByteView List) { Expect(UpdateList(&gDatabase, Handle, AsList(List))); }
void RemovePackageList(EFI_HII_HANDLE Handle) { Expect(RemoveList(&gDatabase, Handle)); }

}  // namespace Host
