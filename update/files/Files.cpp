#include "update/files/Files.h"

#include <algorithm>

#include "platform/base/ByteWriter.h"

namespace {

constexpr UINT64 MODE_CHANGE = EFI_FILE_MODE_READ | EFI_FILE_MODE_WRITE;
constexpr UINT64 MODE_CREATE = MODE_CHANGE | EFI_FILE_MODE_CREATE;
constexpr TextView DRAFT_SUFFIX = u".$$$";

// The file's information record with another name, for SetInfo. Empty on failure.
ByteBuffer RenamedInfo(const ScopedFile& File, const CHAR16* Name) {
  const auto Info = File.GetInfo<EFI_FILE_INFO>();
  if (!Info) return {};
  Info->Size = sizeof *Info + TextSize(Name);
  return ByteWriter{}.Write(*Info).Bytes(BytesAt(Name, TextSize(Name))).Finish();
}

// True also when there is no such file. A directory is left alone.
bool RemoveFile(const VolumeList& List, const CHAR16* Path) {
  ScopedFile File = OpenVolumeFile(List, Path, MODE_CHANGE);
  if (!File) return !OpenVolumeFile(List, Path, EFI_FILE_MODE_READ);
  const auto Info = File.GetInfo<EFI_FILE_INFO>();
  return Info && !(Info->Attribute & EFI_FILE_DIRECTORY) && File.Delete();
}

// Null at the end of the directory and after an error.
const EFI_FILE_INFO* ReadEntry(const ScopedFile& Directory, ByteBuffer& Buffer) {
  constexpr UINTN USUAL_ENTRY_SIZE = 288;
  for (UINTN Room = USUAL_ENTRY_SIZE;;) {
    Buffer.Truncate(0);
    if (!Buffer.Resize(Room + sizeof(CHAR16))) return nullptr;
    UINTN Size = Room;
    const EFI_STATUS Status = Directory->Read(Directory.Get(), &Size, Buffer.Data());
    if (Size <= Room || (EFI_ERROR(Status) && Status != EFI_BUFFER_TOO_SMALL))
      return EFI_ERROR(Status) || Size == 0 ? nullptr : reinterpret_cast<const EFI_FILE_INFO*>(Buffer.Data());
    Room = Size;
  }
}

}  // namespace

ScopedFile OpenVolumeFile(const VolumeList& List, const CHAR16* Path, UINT64 Mode) {
  const UINT64 Volume = ParseFsNumber(ViewOf(Path));
  const UINTN Root = ViewOf(Path).find(u'\\');
  if (Volume >= List.Volumes.Size() || Root == TextView::npos) return {};
  return ScopedFile::OpenRoot(List.Volumes[Volume].Handle).Open(Path + Root, Mode);
}

ByteBuffer ReadWholeFile(const ScopedFile& File) {
  const auto Info = File.GetInfo<EFI_FILE_INFO>();
  ByteBuffer Content;
  if (!Info || !Content.Resize(Info->FileSize) || Content.Empty()) return {};
  UINTN Size = Content.Size();
  if (EFI_ERROR(File->SetPosition(File.Get(), 0)) || EFI_ERROR(File->Read(File.Get(), &Size, Content.Data())))
    return {};
  Content.Truncate(Size);
  return Content;
}

EFI_STATUS WriteWholeFile(const ScopedFile& File, ByteView Data) {
  UINTN Written = Data.size();
  RETURN_IF_ERROR(File->SetPosition(File.Get(), 0));
  RETURN_IF_ERROR(File->Write(File.Get(), &Written, Data.data()));
  return Written == Data.size() ? File->Flush(File.Get()) : EFI_VOLUME_FULL;
}

SAVE_RESULT SaveVolumeFile(const VolumeList& List, const CHAR16* Path, ByteView Data) {
  const PoolString DraftPath = JoinText({Path, DRAFT_SUFFIX});
  if (!DraftPath) return SAVE_RESULT::NotWritten;
  if (!RemoveFile(List, DraftPath.Get())) return SAVE_RESULT::NotCreated;
  ScopedFile Draft = OpenVolumeFile(List, DraftPath.Get(), MODE_CREATE);
  if (!Draft) return SAVE_RESULT::NotCreated;

  const CHAR16* Name = Path + ViewOf(Path).rfind(u'\\') + 1;
  const ByteBuffer Info = EFI_ERROR(WriteWholeFile(Draft, Data)) ? ByteBuffer{} : RenamedInfo(Draft, Name);
  if (Info.Empty() || !RemoveFile(List, Path)) {
    Draft.Delete();
    return SAVE_RESULT::NotWritten;
  }
  // Should this fail the draft stays, as it is the only copy by now.
  const bool Renamed = !EFI_ERROR(Draft->SetInfo(Draft.Get(), &EFI_FILE_INFO::Guid, Info.Size(), Info.Data())) &&
                       !EFI_ERROR(Draft->Flush(Draft.Get()));
  return Renamed ? SAVE_RESULT::Saved : SAVE_RESULT::NotWritten;
}

std::optional<DIRECTORY_LISTING> ListDirectory(const VolumeList& List, const CHAR16* Path,
                                               const NAME_PATTERNS& Patterns) {
  const ScopedFile Directory = OpenVolumeFile(List, Path, EFI_FILE_MODE_READ);
  if (!Directory) return std::nullopt;
  DIRECTORY_LISTING Listing;
  ByteBuffer Buffer;
  while (const EFI_FILE_INFO* Info = ReadEntry(Directory, Buffer)) {
    const TextView Name = ViewOf(Info->FileName);
    const bool IsDirectory = Info->Attribute & EFI_FILE_DIRECTORY;
    const bool Matches = std::ranges::any_of(Patterns, [&](TextView Each) { return Name.find(Each) != Name.npos; });
    if (Name == u"." || !(IsDirectory || Matches)) continue;
    if (!Listing.Append({DuplicateText(Name), IsDirectory, Info->FileSize, Info->ModificationTime}) ||
        !Listing.Last().Name)
      return std::nullopt;
  }
  return Listing;
}
