// Firmware volumes and the dispatcher.
#include "tests/host/Volumes.h"

#include <algorithm>
#include <cstdio>
#include <list>

#include "platform/base/ByteReader.h"
#include "platform/uefi/DxeServices.h"
#include "tests/host/Paths.h"
#include "tests/host/services/Services.h"

namespace Host {
namespace {

using Protocol = EFI_FIRMWARE_VOLUME2_PROTOCOL;

// Data holds what follows the common section header, not the header itself, so a size given to a
// caller has to add the header back.
struct Section {
  EFI_SECTION_TYPE Type;
  Bytes Data;
};

struct VolumeFile {
  EFI_GUID Name;
  EFI_FV_FILETYPE Type;
  std::vector<Section> Sections;
  bool Dispatched = false;
};

// The protocol is the base class, so the This pointer that a caller passes in can be cast back to
// the Volume around it.
struct Volume : Protocol {
  EFI_HANDLE Handle;
  std::vector<VolumeFile> Files;

  // The pointer leads into Files and is good only until a file is added, which may move the
  // vector's elements.
  VolumeFile* Find(const EFI_GUID& Name) {
    const auto Found = std::ranges::find(Files, Name, &VolumeFile::Name);
    return Found == Files.end() ? nullptr : &*Found;
  }
};

// The first is the one that AddVolumeSection fills.
std::list<Volume>& Volumes() { return The<std::list<Volume>>(); }

EFI_STATUS EFIAPI ReadSection(Protocol* This, const EFI_GUID* Name, EFI_SECTION_TYPE Type, UINTN Instance,
                              void** Buffer, UINTN* Size, UINT32* Authentication) {
  if (!Name || !Buffer || !Size || !Authentication) return EFI_INVALID_PARAMETER;
  const VolumeFile* File = static_cast<Volume*>(This)->Find(*Name);
  if (!File) return EFI_NOT_FOUND;
  for (const Section& Each : File->Sections) {
    // Instance counts sections of the wanted type only: the || leaves it alone for other types.
    // With Instance 1, the first match lowers it to 0 and is passed over, and the second is
    // served.
    if (Each.Type != Type || Instance-- > 0) continue;
    *Authentication = 0;
    // Size goes in as the room in the caller's buffer and comes out as the full size of the
    // section, even when the copy is cut short.
    const UINTN Room = std::exchange(*Size, Each.Data.size());
    // With a null buffer the room given is ignored, and the caller gets a pool copy of the whole
    // section.
    if (!*Buffer) return (*Buffer = CopyToPool(Each.Data)) ? EFI_SUCCESS : EFI_OUT_OF_RESOURCES;
    // Ten bytes into room for four: four are copied, 4 < 10, and the result is a warning, which
    // EFI_ERROR does not count as an error.
    return CopyBytes({static_cast<UINT8*>(*Buffer), Room}, Each.Data) < *Size ? EFI_WARN_BUFFER_TOO_SMALL : EFI_SUCCESS;
  }
  return EFI_NOT_FOUND;
}

// Type is both filter and result: a search for EFI_FV_FILETYPE_ALL comes back with the type of the
// file found, so the caller has to set it again before the next call.
EFI_STATUS EFIAPI GetNextFile(Protocol* This, void* Key, EFI_FV_FILETYPE* Type, EFI_GUID* Name, UINT32* Attributes,
                              UINTN* Size) {
  const auto& Files = static_cast<Volume*>(This)->Files;
  // The key is the caller's own index of the next file to look at and has to start at zero. It
  // moves on before the filter is applied, so no file is looked at twice.
  for (UINT32& Next = *static_cast<UINT32*>(Key); Next < Files.size();) {
    const VolumeFile& File = Files[Next++];
    if (*Type != EFI_FV_FILETYPE_ALL && *Type != File.Type) continue;
    *Type = File.Type;
    *Name = File.Name;
    *Attributes = 0;
    *Size = 0;
    for (const Section& Each : File.Sections) *Size += sizeof(EFI_COMMON_SECTION_HEADER) + Each.Data.size();
    return EFI_SUCCESS;
  }
  return EFI_NOT_FOUND;
}

// Unsigned negation gives the distance to the next multiple: at position 10 with alignment 4, -10
// % 4 is 2, which leads to 12. The limit allows for a last item without padding after it.
void Align(ByteReader& Reader, UINTN Alignment) {
  Reader.Skip(std::min(-Reader.Position() % Alignment, Reader.Remaining()));
}

std::vector<Section> ParseSections(ByteReader Reader) {
  std::vector<Section> Sections;
  for (; !Reader.Empty(); Align(Reader, FFS_SECTION_ALIGNMENT)) {
    const auto Header = Reader.Read<EFI_COMMON_SECTION_HEADER>();
    // The size in the header includes its own four bytes: a section of size 20 has 16 bytes of
    // data.
    Sections.push_back({static_cast<EFI_SECTION_TYPE>(Header.Type), ToBytes(Reader.Take(Header.Size - sizeof Header))});
  }
  return Sections;
}

std::optional<std::vector<VolumeFile>> ParseFiles(ByteView Image) {
  ByteReader Reader{Image};
  const auto Header = Reader.Read<EFI_FIRMWARE_VOLUME_HEADER>();
  if (Header.Signature != EFI_FVH_SIGNATURE) return std::nullopt;
  std::vector<VolumeFile> Files;
  // Files begin at HeaderLength and not behind the fixed structure, because the block map lies
  // between them. A tail too short for a file header ends the list.
  for (Reader.Seek(Header.HeaderLength); Reader.Remaining() >= sizeof(EFI_FFS_FILE_HEADER);
       Align(Reader, FFS_FILE_ALIGNMENT)) {
    const auto File = Reader.Read<EFI_FFS_FILE_HEADER>();
    if (File.State == UINT8_MAX) break;  // erased
    const ByteReader Body = Reader.Sub(File.Size - sizeof File);
    // A pad file is left out, but its body has been taken from the reader, so the next file is
    // still found.
    if (File.Type != EFI_FV_FILETYPE_FFS_PAD) Files.push_back({File.Name, File.Type, ParseSections(Body)});
  }
  // A failed reader stays failed, so one check here covers the reads made through it in the loop.
  return Reader.Failed() ? std::nullopt : std::optional{std::move(Files)};
}

// The number of volumes so far goes into the GUID, 0 for the first and 1 for the second, which
// keeps their device paths apart.
EFI_HANDLE Publish(std::vector<VolumeFile> Files) {
  const EFI_GUID Name{static_cast<UINT32>(Volumes().size())};
  const EFI_HANDLE Handle = AddDevice(MakePath({PathNode(MEDIA_DEVICE_PATH, MEDIA_PIWG_FW_VOL_DP, BytesOf(Name))}));
  const Protocol Interface{.ReadSection = ReadSection, .GetNextFile = GetNextFile, .KeySize = sizeof(UINT32)};
  Volumes().push_back({Interface, Handle, std::move(Files)});
  // What is installed is the address of the list's own element, so the volume has to be in the
  // list first. A list never moves its elements, and the address holds as volumes are added.
  return Install<Protocol>(Handle, &Volumes().back());
}

// Handle is written only on success, and a malformed image publishes nothing.
EFI_STATUS EFIAPI ProcessFirmwareVolume(const void* Image, UINTN Size, EFI_HANDLE* Handle) {
  auto Files = ParseFiles(BytesAt(Image, Size));
  if (!Files) return EFI_VOLUME_CORRUPTED;
  *Handle = Publish(std::move(*Files));
  return EFI_SUCCESS;
}

// Every dependency counts as met.
EFI_STATUS EFIAPI Dispatch() {
  EFI_STATUS Result = EFI_NOT_FOUND;
  for (Volume& Each : Volumes()) {
    for (VolumeFile& File : Each.Files) {
      // Only drivers get marked, and before they are loaded: one that fails to load is not tried
      // again by a later call.
      if (File.Type != EFI_FV_FILETYPE_DRIVER || std::exchange(File.Dispatched, true)) continue;
      const Bytes Path = VolumeFilePath(Each.Handle, File.Name);
      EFI_HANDLE Image;
      if (EFI_ERROR(gBS->LoadImage(false, gImageHandle, AsPath(Path), nullptr, 0, &Image))) continue;
      // The driver's own status does not count; a loaded image is enough for success. If it
      // publishes another volume meanwhile, the outer loop reaches that one too.
      gBS->StartImage(Image, nullptr, nullptr);
      Result = EFI_SUCCESS;
    }
  }
  return Result;
}

EFI_DXE_SERVICES gDxeServices{.Dispatch = Dispatch, .ProcessFirmwareVolume = ProcessFirmwareVolume};

}  // namespace

void InstallVolumes() {
  gBS->InstallConfigurationTable(&EFI_DXE_SERVICES::Guid, &gDxeServices);
  // This empty volume has to come before any other, as AddVolumeSection writes to the front of the
  // list.
  Publish({});
}

EFI_HANDLE AddVolume(ByteView Image) {
  EFI_HANDLE Handle = nullptr;
  if (EFI_ERROR(ProcessFirmwareVolume(Image.data(), Image.size(), &Handle))) ReportFailure("The volume is malformed");
  return Handle;
}

EFI_HANDLE AddVolumeSection(const EFI_GUID& File, ByteView Data, EFI_SECTION_TYPE Type) {
  Volume& First = Volumes().front();
  // A new file is freeform, so Dispatch passes it over. It is looked up again below because adding
  // it may have moved the others.
  if (!First.Find(File)) First.Files.push_back({File, EFI_FV_FILETYPE_FREEFORM});
  First.Find(File)->Sections.push_back({Type, ToBytes(Data)});
  return First.Handle;
}

// Works on every volume, and the file itself stays, even with no sections left.
void RemoveVolumeSections(const EFI_GUID& File, EFI_SECTION_TYPE Type) {
  for (Volume& Each : Volumes())
    if (VolumeFile* Found = Each.Find(File))
      std::erase_if(Found->Sections,
                    [Type](const Section& Old) { return Type == EFI_SECTION_ALL || Old.Type == Type; });
}

Bytes VolumeFilePath(EFI_HANDLE Volume, const EFI_GUID& File) {
  return MakePath({PathOf(Volume), PathNode(MEDIA_DEVICE_PATH, MEDIA_PIWG_FW_FILE_DP, BytesOf(File))});
}

Bytes ReadHostFile(const std::string& Path) {
  FILE* File = fopen(Path.c_str(), "rb");
  if (!File) {
    ReportFailure("Cannot read " + Path);
    return {};
  }
  fseek(File, 0, SEEK_END);
  Bytes Data(ftell(File));
  rewind(File);
  // The size found by seeking is only an upper limit; the data shrinks to what was really read.
  if (!Data.empty()) Data.resize(fread(Data.data(), 1, Data.size(), File));
  fclose(File);
  return Data;
}

}  // namespace Host
