#include "board/boot/BootOptions.h"

#include <algorithm>

#include "board/boot/DriveName.h"
#include "platform/base/ByteReader.h"
#include "platform/base/ByteWriter.h"
#include "platform/base/DevicePath.h"
#include "platform/base/File.h"
#include "platform/base/Nvram.h"
#include "platform/base/Protocol.h"
#include "platform/base/Text.h"
#include "platform/uefi/FileSystem.h"
#include "platform/uefi/LoadOption.h"

namespace Board {
namespace {

// By this the board knows the options that it made.
constexpr TextView OWN_PREFIX = u"UEFI: ";

// The stock firmware gives each of its hot keys the lowest free number.
constexpr UINT16 KEY_NUMBERS_SEARCHED = 32;

using Order = Vector<UINT16>;

class NumberedVariable {
 public:
  NumberedVariable(TextView Kind, UINT16 Number) {
    CHAR16* Next = Name + Kind.copy(Name, Kind.size());
    for (int Shift = 12; Shift >= 0; Shift -= 4) *Next++ = u"0123456789ABCDEF"[Number >> Shift & 0xF];
  }

  ByteBuffer Read() const { return ReadNvramVariable(Name, EFI_GLOBAL_VARIABLE); }
  EFI_STATUS Write(ByteView Value) const {
    return WriteNvramVariable(Name, EFI_GLOBAL_VARIABLE, VARIABLE_NV_BS_RT, Value);
  }
  void Delete() const { Write({}); }

 private:
  CHAR16 Name[sizeof("Boot####")] = {};
};

struct StoredOption {
  UINT32 Attributes;
  bool IsOwn;
  DevicePathPtr Path;
};

std::optional<StoredOption> ReadBootOption(UINT16 Number) {
  const ByteBuffer Value = NumberedVariable{u"Boot", Number}.Read();
  ByteReader Reader{Value.Span()};
  const auto Header = Reader.Read<EFI_LOAD_OPTION>();
  UINTN Length = 0, Matching = 0;
  for (CHAR16 Char; (Char = Reader.U16()) != 0; ++Length) {
    Matching += Length < OWN_PREFIX.size() && Char == OWN_PREFIX[Length];
  }
  DevicePathPtr Path = DevicePathFromBytes(Reader.Take(Header.FilePathListLength));
  if (Reader.Failed() || !Path) return std::nullopt;
  return StoredOption{Header.Attributes, Matching == OWN_PREFIX.size(), std::move(Path)};
}

ByteView BytesOfPath(const DevicePathPtr& Path) { return BytesAt(Path.Get(), GetDevicePathLength(Path.Get())); }

bool HasDefaultLoader(EFI_HANDLE Device) {
  return static_cast<bool>(ScopedFile::OpenRoot(Device).Open(EFI_REMOVABLE_MEDIA_FILE_NAME, EFI_FILE_MODE_READ));
}

std::optional<Vector<DevicePathPtr>> FindLoaders() {
  Vector<DevicePathPtr> Loaders;
  for (EFI_HANDLE Device : HandlesWith(EFI_SIMPLE_FILE_SYSTEM_PROTOCOL::Guid)) {
    if (!HasDefaultLoader(Device)) continue;
    DevicePathPtr Path = FileDevicePath(Device, EFI_REMOVABLE_MEDIA_FILE_NAME);
    if (!Path || !Loaders.Append(std::move(Path))) return std::nullopt;
  }
  return Loaders;
}

// Takes the option's loader, if it is there, off the list of those that need an option.
bool ClaimLoader(Vector<DevicePathPtr>& Loaders, const StoredOption& Option) {
  const UINTN Before = Loaders.Size();
  Loaders.RemoveIf(
      [&](const DevicePathPtr& Loader) { return SameBytes(BytesOfPath(Loader), BytesOfPath(Option.Path)); });
  return Loaders.Size() < Before;
}

bool IsStockApplication(const StoredOption& Option) {
  return (Option.Attributes & LOAD_OPTION_CATEGORY_APP) &&
         FindDevicePathNode(Option.Path.Get(), MEDIA_DEVICE_PATH, MEDIA_PIWG_FW_FILE_DP);
}

void DeleteOption(UINT16 Number) {
  NumberedVariable{u"Boot", Number}.Delete();
  for (UINT16 KeyNumber = 0; KeyNumber < KEY_NUMBERS_SEARCHED; ++KeyNumber) {
    const NumberedVariable Key{u"Key", KeyNumber};
    const ByteBuffer Value = Key.Read();
    ByteReader Reader{Value.Span()};
    if (Reader.Read<EFI_KEY_OPTION>().BootOption == Number && !Reader.Failed()) Key.Delete();
  }
}

void AddOption(Order& Numbers, const CHAR16* Description, ByteView Path) {
  ByteWriter Value;
  Value.Write(EFI_LOAD_OPTION{LOAD_OPTION_ACTIVE, static_cast<UINT16>(Path.size())});
  if (Description) Value.Bytes(BytesAt(Description, TextSize(Description))).Bytes(Path);
  if (!Description || Value.Failed()) return;

  UINT16 Number = 0;
  while (Numbers.Contains(Number) || !NumberedVariable{u"Boot", Number}.Read().Empty()) ++Number;
  if (Numbers.Append(Number) && EFI_ERROR(NumberedVariable(u"Boot", Number).Write(Value.View())))
    Numbers.Remove(Number);
}

template <class Function>
void EditBootOrder(Function Edit) {
  const ByteBuffer Stored = ReadNvramVariable(u"BootOrder", EFI_GLOBAL_VARIABLE);
  Order Numbers;
  if (!Numbers.Assign({reinterpret_cast<const UINT16*>(Stored.Data()), Stored.Size() / sizeof(UINT16)})) return;
  Edit(Numbers);
  WriteNvramVariable(u"BootOrder", EFI_GLOBAL_VARIABLE, VARIABLE_NV_BS_RT,
                     BytesAt(Numbers.Data(), Numbers.Span().size_bytes()));
}

}  // namespace

void RefreshBootOptions() {
  auto Loaders = FindLoaders();
  if (!Loaders) return;
  EditBootOrder([&](Order& Numbers) {
    Numbers.RemoveIf([&](UINT16 Number) {
      const auto Option = ReadBootOption(Number);
      if (!Option || ClaimLoader(*Loaders, *Option)) return false;
      const bool Unwanted = Option->IsOwn || IsStockApplication(*Option);
      if (Unwanted) DeleteOption(Number);
      return Unwanted;
    });
    for (const DevicePathPtr& Loader : *Loaders)
      AddOption(Numbers, JoinText({OWN_PREFIX, ViewOf(DriveName(Loader.Get()))}).Get(), BytesOfPath(Loader));
  });
}

void OfferBootOption(const CHAR16* Description, const EFI_DEVICE_PATH_PROTOCOL* Path, bool Offered) {
  const ByteView Wanted = BytesAt(Path, GetDevicePathLength(Path));
  EditBootOrder([&](Order& Numbers) {
    const auto Found = std::ranges::find_if(Numbers, [&](UINT16 Number) {
      const auto Option = ReadBootOption(Number);
      return Option && SameBytes(BytesOfPath(Option->Path), Wanted);
    });
    if (Found == Numbers.end()) {
      if (Offered) AddOption(Numbers, Description, Wanted);
    } else if (!Offered) {
      DeleteOption(*Found);
      Numbers.RemoveAt(Found - Numbers.begin());
    }
  });
}

}  // namespace Board
