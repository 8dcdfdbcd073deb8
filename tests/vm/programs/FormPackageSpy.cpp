// Logs the form packages in the HII database when it starts, and each one that is added or taken away after: its
// handle, the first word of its form set's GUID and the device path of the driver handle that published it, if there is
// one.
#include "Guest.h"
#include "platform/base/ByteReader.h"
#include "platform/base/Pool.h"
#include "platform/base/Protocol.h"
#include "platform/uefi/DevicePath.h"
#include "platform/uefi/Hii.h"
#include "platform/uefi/HiiPackage.h"

namespace {

EFI_HII_DATABASE_PROTOCOL* gDatabase;

// The form set op opens the package, and its GUID follows the op's header.
UINT32 FormSetWord(const EFI_HII_PACKAGE_HEADER* Package) {
  UINT32 Word = 0;
  if (Package) __builtin_memcpy(&Word, reinterpret_cast<const UINT8*>(Package) + 4 + 2, sizeof Word);
  return Word;
}

const CHAR16* PathOf(EFI_HII_HANDLE Handle) {
  static PoolPtr<CHAR16> Text;
  EFI_HANDLE Driver = nullptr;
  auto* ToText = Locate<EFI_DEVICE_PATH_TO_TEXT_PROTOCOL>();
  const auto* Path = EFI_ERROR(gDatabase->GetPackageListHandle(gDatabase, Handle, &Driver))
                         ? nullptr
                         : ProtocolOn<EFI_DEVICE_PATH_PROTOCOL>(Driver);
  Text = PoolPtr<CHAR16>{Path && ToText ? ToText->ConvertDevicePathToText(Path, false, false) : nullptr};
  return Text ? Text.Get() : u"no path";
}

const char* KindOf(EFI_HII_DATABASE_NOTIFY_TYPE Type) {
  if (Type == 0) return "present";
  if (Type == EFI_HII_DATABASE_NOTIFY_NEW_PACK) return "new";
  return Type == EFI_HII_DATABASE_NOTIFY_REMOVE_PACK ? "removed" : "added";
}

EFI_STATUS EFIAPI Hear(UINT8, const EFI_GUID*, const EFI_HII_PACKAGE_HEADER* Package, EFI_HII_HANDLE Handle,
                       EFI_HII_DATABASE_NOTIFY_TYPE Type) {
  Log("form package ", KindOf(Type), " ", Hex{reinterpret_cast<UINTN>(Handle)}, " ", Hex{FormSetWord(Package), 8}, " ",
      PathOf(Handle));
  return EFI_SUCCESS;
}

const EFI_HII_PACKAGE_HEADER* FormPackageIn(ByteView List) {
  ByteReader Reader{List};
  Reader.Skip(sizeof(EFI_HII_PACKAGE_LIST_HEADER));
  while (!Reader.Failed() && !Reader.Empty()) {
    const auto* Package = reinterpret_cast<const EFI_HII_PACKAGE_HEADER*>(Reader.Rest().data());
    const auto Header = Reader.Read<EFI_HII_PACKAGE_HEADER>();
    if (Header.Type == EFI_HII_PACKAGE_FORMS) return Package;
    Reader.Skip(Header.Length - sizeof Header);
  }
  return nullptr;
}

void LogPresent() {
  EFI_HII_HANDLE Handles[64];
  UINTN Size = sizeof Handles;
  if (EFI_ERROR(gDatabase->ListPackageLists(gDatabase, EFI_HII_PACKAGE_FORMS, nullptr, &Size, Handles))) return;
  for (UINTN Index = 0; Index < Size / sizeof Handles[0]; ++Index) {
    static UINT8 List[0x10000];
    UINTN ListSize = sizeof List;
    const bool Exported = !EFI_ERROR(gDatabase->ExportPackageLists(
        gDatabase, Handles[Index], &ListSize, reinterpret_cast<EFI_HII_PACKAGE_LIST_HEADER*>(List)));
    Hear(0, nullptr, Exported ? FormPackageIn({List, ListSize}) : nullptr, Handles[Index], 0);
  }
}

}  // namespace

EFI_STATUS ImageEntry(EFI_HANDLE, EFI_SYSTEM_TABLE*) {
  gDatabase = Locate<EFI_HII_DATABASE_PROTOCOL>();
  LogPresent();
  for (const EFI_HII_DATABASE_NOTIFY_TYPE Type :
       {EFI_HII_DATABASE_NOTIFY_NEW_PACK, EFI_HII_DATABASE_NOTIFY_REMOVE_PACK, EFI_HII_DATABASE_NOTIFY_ADD_PACK}) {
    EFI_HANDLE Registration;
    gDatabase->RegisterPackageNotify(gDatabase, EFI_HII_PACKAGE_FORMS, nullptr, Hear, Type, &Registration);
  }
  return EFI_SUCCESS;
}
