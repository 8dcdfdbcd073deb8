#include "tests/host/Images.h"

#include <map>

#include "platform/base/ByteReader.h"
#include "platform/base/Protocol.h"
#include "platform/uefi/FileSystem.h"
#include "platform/uefi/FirmwareVolume.h"
#include "platform/uefi/Hii.h"
#include "tests/host/Paths.h"
#include "tests/host/services/Services.h"

namespace Host {
namespace {

using Path = EFI_DEVICE_PATH_PROTOCOL;

// A program's file is this and its name. tests/CMakeLists.txt writes one too.
constexpr char FILE_PREFIX[] = "host program: ";
constexpr UINT32 LOADED_IMAGE_REVISION = 0x1000;

struct Image {
  Program Code;
  Bytes File;
  Bytes FilePath;
  EFI_LOADED_IMAGE_PROTOCOL Loaded;
  bool Started = false;
};

struct Loader {
  std::map<Bytes, Program> Programs;
  std::map<EFI_HANDLE, Image> Images;
  std::vector<std::string> Started;
};

EFI_STATUS ReadFromVolume(EFI_HANDLE Device, const Path* Rest, Bytes& File) {
  if (!Rest->Is(MEDIA_DEVICE_PATH, MEDIA_PIWG_FW_FILE_DP)) return EFI_NOT_FOUND;
  auto* Volume = ProtocolOn<EFI_FIRMWARE_VOLUME2_PROTOCOL>(Device);
  PoolPtr<UINT8> Data;
  UINTN Size = 0;
  UINT32 Authentication;
  RETURN_IF_ERROR(Volume->ReadSection(Volume, &reinterpret_cast<const VENDOR_DEVICE_PATH*>(Rest)->Guid,
                                      EFI_SECTION_PE32, 0, Data.OutVoid(), &Size, &Authentication));
  File = ToBytes({Data.Get(), Size});
  return EFI_SUCCESS;
}

std::optional<std::u16string> FileNameIn(const Path* Rest) {
  std::u16string Name;
  for (ByteReader Nodes{PathNodes(Rest)}; !Nodes.Empty();) {
    const auto Node = Nodes.Read<Path>();
    if (!Node.Is(MEDIA_DEVICE_PATH, MEDIA_FILEPATH_DP)) return std::nullopt;
    ByteReader Text = Nodes.Sub(Node.Length - sizeof Node);
    Name += u'\\' + ReadText<CHAR16>(Text);
  }
  return Name.empty() ? std::nullopt : std::optional{Name};
}

EFI_STATUS ReadFromFileSystem(EFI_HANDLE Device, const Path* Rest, Bytes& File) {
  constexpr UINTN LONGEST_PROGRAM_FILE = 256;
  const auto Name = FileNameIn(Rest);
  if (!Name) return EFI_NOT_FOUND;
  auto* FileSystem = ProtocolOn<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>(Device);
  EFI_FILE_PROTOCOL *Root, *Opened;
  RETURN_IF_ERROR(FileSystem->OpenVolume(FileSystem, &Root));
  EFI_STATUS Status = Root->Open(Root, &Opened, Name->c_str(), EFI_FILE_MODE_READ, 0);
  Root->Close(Root);
  RETURN_IF_ERROR(Status);
  UINTN Size = LONGEST_PROGRAM_FILE;
  File.resize(Size);
  Status = Opened->Read(Opened, &Size, File.data());
  File.resize(Size);
  Opened->Close(Opened);
  return Status;
}

EFI_STATUS ReadThroughLoadFile(EFI_HANDLE Device, const Path* Rest, Bytes& File) {
  auto* Source = ProtocolOn<EFI_LOAD_FILE_PROTOCOL>(Device);
  UINTN Size = 0;
  if (Source->LoadFile(Source, Rest, true, &Size, nullptr) != EFI_BUFFER_TOO_SMALL) return EFI_NOT_FOUND;
  File.resize(Size);
  return Source->LoadFile(Source, Rest, true, &Size, File.data());
}

constexpr struct {
  EFI_GUID Protocol;
  EFI_STATUS (*Read)(EFI_HANDLE Device, const Path* Rest, Bytes& File);
} FILE_SOURCES[] = {{EFI_FIRMWARE_VOLUME2_PROTOCOL::Guid, ReadFromVolume},
                    {EFI_SIMPLE_FILE_SYSTEM_PROTOCOL::Guid, ReadFromFileSystem},
                    {EFI_LOAD_FILE_PROTOCOL::Guid, ReadThroughLoadFile}};

// Leaves Rest at what follows the device.
EFI_STATUS ReadImageFile(const Path*& Rest, EFI_HANDLE& Device, Bytes& File) {
  for (const auto& Source : FILE_SOURCES)
    if (!EFI_ERROR(gBS->LocateDevicePath(&Source.Protocol, &Rest, &Device))) return Source.Read(Device, Rest, File);
  return EFI_NOT_FOUND;
}

EFI_HANDLE Publish(Image Fresh, EFI_HANDLE Parent, EFI_HANDLE Device) {
  const EFI_HANDLE Handle = NewOpaqueValue();
  Image& Kept = The<Loader>().Images[Handle] = std::move(Fresh);
  Kept.Loaded = {.Revision = LOADED_IMAGE_REVISION,
                 .ParentHandle = Parent,
                 .SystemTable = gST,
                 .DeviceHandle = Device,
                 .FilePath = reinterpret_cast<Path*>(Kept.FilePath.data()),
                 .ImageBase = Kept.File.data(),
                 .ImageSize = Kept.File.size(),
                 .ImageCodeType = Kept.Code.IsDriver ? EfiBootServicesCode : EfiLoaderCode,
                 .ImageDataType = Kept.Code.IsDriver ? EfiBootServicesData : EfiLoaderData};
  if (!Kept.Code.PackageList.empty())
    Install(Handle, EFI_HII_PACKAGE_LIST_PROTOCOL::Guid, Kept.Code.PackageList.data());
  return Install(Handle, &Kept.Loaded);
}

EFI_STATUS EFIAPI LoadImage(BOOLEAN, EFI_HANDLE Parent, const Path* Where, const void* Source, UINTN SourceSize,
                            EFI_HANDLE* Handle) {
  if (!Handle || !Parent) return EFI_INVALID_PARAMETER;
  if (!Source && !Where) return EFI_NOT_FOUND;
  EFI_HANDLE Device = nullptr;
  Bytes File = ToBytes(BytesAt(Source, Source ? SourceSize : 0));
  if (!Source && EFI_ERROR(ReadImageFile(Where, Device, File))) return EFI_NOT_FOUND;
  const Program* Code = ValueAt(The<Loader>().Programs, File);
  if (!Code) return EFI_UNSUPPORTED;
  RETURN_IF_ERROR(Code->LoadStatus);
  *Handle = Publish({*Code, File, Where ? MakePath({ToBytes(PathNodes(Where))}) : Bytes{}}, Parent, Device);
  return EFI_SUCCESS;
}

void Unload(EFI_HANDLE Handle) {
  Image& Old = The<Loader>().Images.at(Handle);
  UninstallProtocol(Handle, Old.Code.PackageList.data(), EFI_HII_PACKAGE_LIST_PROTOCOL::Guid);
  UninstallProtocol(Handle, &Old.Loaded);
  The<Loader>().Images.erase(Handle);
}

EFI_STATUS EFIAPI StartImage(EFI_HANDLE Handle, UINTN* ExitDataSize, CHAR16** ExitData) {
  Image* Found = ValueAt(The<Loader>().Images, Handle);
  if (!Found || std::exchange(Found->Started, true)) return EFI_INVALID_PARAMETER;
  StartedPrograms().push_back(Found->Code.Name);
  const EFI_STATUS Status = Found->Code.Entry ? Found->Code.Entry(Handle) : EFI_SUCCESS;
  if (!Found->Code.IsDriver) Idle();  // lets the test in, even when the machine boots in a loop
  if (ExitDataSize) *ExitDataSize = 0;
  if (ExitData) *ExitData = nullptr;
  if (EFI_ERROR(Status) || !Found->Code.IsDriver) Unload(Handle);
  return Status;
}

EFI_STATUS EFIAPI UnloadImage(EFI_HANDLE Handle) {
  const Image* Found = ValueAt(The<Loader>().Images, Handle);
  if (!Found) return EFI_INVALID_PARAMETER;
  if (Found->Started) RETURN_IF_ERROR(Found->Loaded.Unload ? Found->Loaded.Unload(Handle) : EFI_UNSUPPORTED);
  Unload(Handle);
  return EFI_SUCCESS;
}

// Only tells those who listen: the boot services stay usable for the test.
EFI_STATUS EFIAPI ExitBootServices(EFI_HANDLE, UINTN) {
  EFI_EVENT Event;
  RETURN_IF_ERROR(gBS->CreateEventEx(0, 0, nullptr, nullptr, &EFI_EVENT_GROUP_EXIT_BOOT_SERVICES, &Event));
  gBS->SignalEvent(Event);
  return gBS->CloseEvent(Event);
}

}  // namespace

void InstallImageServices(EFI_BOOT_SERVICES& Services) {
  Services.LoadImage = LoadImage;
  Services.StartImage = StartImage;
  Services.UnloadImage = UnloadImage;
  Services.ExitBootServices = ExitBootServices;
}

EFI_HANDLE AddOwnImage() { return Publish({.FilePath = MakePath({}), .Started = true}, nullptr, nullptr); }

Bytes ProgramFile(Program Description) {
  const Bytes File = ToBytes(BytesIn(FILE_PREFIX + Description.Name + '\n'));
  The<Loader>().Programs[File] = std::move(Description);
  return File;
}

std::vector<std::string>& StartedPrograms() { return The<Loader>().Started; }

}  // namespace Host
