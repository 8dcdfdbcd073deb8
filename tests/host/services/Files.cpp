// The file protocol over a drive in memory.
#include <algorithm>

#include "platform/base/ByteReader.h"
#include "tests/host/services/Drive.h"
#include "tests/host/services/Services.h"

namespace Host {
namespace {

using Protocol = EFI_FILE_PROTOCOL;

constexpr UINT64 FILE_REVISION = 0x10000;
constexpr UINT64 END_OF_FILE = UINT64_MAX;

// One open handle. It derives from the protocol so that FileOf can cast This back. Handles on the
// same entry share its data, but each has its own position and write permission.
struct OpenFile : Protocol {
  MemoryDrive& Device;
  EntryRef Entry;
  bool Writable;
  UINT64 Position = 0;  // in a folder: the next entry

  EFI_STATUS CheckPresent() const { return Device.Plugged ? EFI_SUCCESS : EFI_NO_MEDIA; }

  // A missing drive is reported before a missing permission, and only then the write status set
  // for the drive.
  EFI_STATUS CheckWritable() const {
    RETURN_IF_ERROR(CheckPresent());
    return Writable ? Device.WriteStatus : EFI_ACCESS_DENIED;
  }

  EFI_STATUS Resize(UINT64 Size) {
    // The present size counts as available, since the file already occupies it: with 300 bytes in
    // the file and 200 free, up to 500 fit.
    if (Size > Entry->Data.size() + Device.FreeSpace()) return EFI_VOLUME_FULL;
    Entry->Data.resize(Size);
    return EFI_SUCCESS;
  }
};

OpenFile& FileOf(Protocol* This) { return *static_cast<OpenFile*>(This); }

// A record that begins with its own size and ends in a name.
template <class Info>
Bytes WithName(const Info& Fixed, UINTN NameOffset, const std::u16string& Name) {
  // Only the bytes before the name are taken from the struct. For a file info that is 80 bytes, so
  // the name "a" with its terminator makes a record of 84.
  Bytes Record = ToBytes(BytesAt(&Fixed, NameOffset));
  Append(Record, BytesWithTerminator(Name));
  // The size field comes first in the record and can be filled in only now that the name is
  // attached.
  CopyBytes(Record, BytesOf(UINT64{Record.size()}));
  return Record;
}

Bytes Describe(const DriveEntry& Entry, const std::u16string& Name) {
  EFI_FILE_INFO Info{};
  Info.FileSize = Info.PhysicalSize = Entry.Data.size();
  Info.Attribute = Entry.Attribute;
  // All three times are what GetTime says at the moment of asking, not something stored with the
  // entry.
  gRT->GetTime(&Info.ModificationTime, nullptr);
  Info.CreateTime = Info.LastAccessTime = Info.ModificationTime;
  return WithName(Info, offsetof(EFI_FILE_INFO, FileName), Name);
}

Bytes Describe(const MemoryDrive& Device) {
  EFI_FILE_SYSTEM_INFO Info{};
  Info.ReadOnly = Device.WriteStatus == EFI_WRITE_PROTECTED;
  Info.VolumeSize = Device.Capacity;
  Info.FreeSpace = Device.FreeSpace();
  Info.BlockSize = DRIVE_BLOCK_SIZE;
  return WithName(Info, offsetof(EFI_FILE_SYSTEM_INFO, VolumeLabel), Device.Label);
}

bool HasParentFolder(const MemoryDrive& Device, const std::u16string& Path) {
  const EntryRef Parent = Device.Find(ParentPath(Path));
  return Parent && Parent->IsFolder();
}

EFI_STATUS EFIAPI Open(Protocol* This, Protocol** Opened, const CHAR16* Name, UINT64 Mode, UINT64 Attributes) {
  OpenFile& From = FileOf(This);
  const bool Writes = Mode & EFI_FILE_MODE_WRITE, Creates = Mode & EFI_FILE_MODE_CREATE;
  // Reading must always be asked for, and creating only together with writing.
  if (!Opened || !Name || !(Mode & EFI_FILE_MODE_READ) || (Creates && !Writes)) return EFI_INVALID_PARAMETER;
  RETURN_IF_ERROR(From.CheckPresent());
  const auto Path = ResolvePath(From.Entry->Path, Name);
  if (!Path) return Creates ? EFI_INVALID_PARAMETER : EFI_NOT_FOUND;
  // Only write protection stops an open for writing. Other write errors of the drive show up in
  // the calls that go through CheckWritable.
  if (Writes && From.Device.WriteStatus == EFI_WRITE_PROTECTED) return EFI_WRITE_PROTECTED;

  EntryRef Entry = From.Device.Find(*Path);
  if (!Entry) {
    if (!Creates || !HasParentFolder(From.Device, *Path)) return EFI_NOT_FOUND;
    // Attributes matter only for a new entry. A plain file also gets the archive bit, a folder
    // keeps just what was passed.
    Entry = From.Device.Create(*Path, Attributes & EFI_FILE_DIRECTORY ? Attributes : Attributes | EFI_FILE_ARCHIVE);
  }
  *Opened = OpenEntry(From.Device, Entry, Writes);
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI Close(Protocol* This) {
  delete &FileOf(This);
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI Delete(Protocol* This) {
  OpenFile& File = FileOf(This);
  // The root and folders that still have children stay. A refusal is a warning, not an error,
  // because the handle is closed in either case.
  const bool Allowed =
      !EFI_ERROR(File.CheckWritable()) && !File.Entry->Path.empty() && File.Device.Children(*File.Entry).empty();
  if (Allowed) std::erase(File.Device.Entries, File.Entry);
  Close(This);
  return Allowed ? EFI_SUCCESS : EFI_WARN_DELETE_FAILURE;
}

// Every folder but the root begins with "." and "..".
EFI_STATUS ReadFolder(OpenFile& Folder, UINTN* Size, void* Buffer) {
  // The listing is built anew at each read and Position is an index into it, so adding or deleting
  // children between reads shifts what comes next.
  std::vector<std::pair<EntryRef, std::u16string>> Listing;
  if (!Folder.Entry->Path.empty()) Listing = {{Folder.Entry, u"."}, {Folder.Entry, u".."}};
  for (const EntryRef& Child : Folder.Device.Children(*Folder.Entry)) Listing.emplace_back(Child, Child->Name());
  // An empty record tells the caller that the folder has ended.
  if (Folder.Position >= Listing.size()) return CopyToCaller({}, Size, Buffer);
  const auto& [Entry, Name] = Listing[Folder.Position];
  RETURN_IF_ERROR(CopyToCaller(Describe(*Entry, Name), Size, Buffer));
  // Reached only after a successful copy, so a caller that retries with a larger buffer gets the
  // same entry.
  ++Folder.Position;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI Read(Protocol* This, UINTN* Size, void* Buffer) {
  OpenFile& File = FileOf(This);
  RETURN_IF_ERROR(File.CheckPresent());
  if (File.Entry->IsFolder()) return ReadFolder(File, Size, Buffer);
  RETURN_IF_ERROR(File.Device.ReadStatus);
  // A position right at the end is fine and reads nothing; only one beyond it is an error.
  if (File.Position > File.Entry->Data.size()) return EFI_DEVICE_ERROR;
  *Size = CopyBytes({static_cast<UINT8*>(Buffer), *Size}, ByteView{File.Entry->Data}.subspan(File.Position));
  // With 10 bytes of data, position 8 and a request for 4, the read gives 2 bytes and the position
  // becomes 10.
  File.Position += *Size;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI Write(Protocol* This, UINTN* Size, const void* Buffer) {
  OpenFile& File = FileOf(This);
  // The caller's size becomes 0 at once, so every early return below reports that nothing was
  // written.
  const ByteView Data = BytesAt(Buffer, std::exchange(*Size, 0));
  if (File.Entry->IsFolder()) return EFI_UNSUPPORTED;
  RETURN_IF_ERROR(File.CheckWritable());
  // Writing inside a file must not shorten it: 20 bytes at position 10 of 100 keep the size at
  // 100, while at position 120 they make it 140. A full volume refuses the whole write.
  RETURN_IF_ERROR(File.Resize(std::max(File.Position + Data.size(), File.Entry->Data.size())));
  *Size = CopyBytes(ByteSpan{File.Entry->Data}.subspan(File.Position), Data);
  File.Position += *Size;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI GetPosition(Protocol* This, UINT64* Position) {
  if (FileOf(This).Entry->IsFolder()) return EFI_UNSUPPORTED;
  *Position = FileOf(This).Position;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI SetPosition(Protocol* This, UINT64 Position) {
  OpenFile& File = FileOf(This);
  // A folder can only be rewound, which starts its listing again.
  if (File.Entry->IsFolder() && Position != 0) return EFI_UNSUPPORTED;
  // A position beyond the end is accepted here. Read then fails, while Write grows the file up to
  // it.
  File.Position = Position == END_OF_FILE ? File.Entry->Data.size() : Position;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI GetInfo(Protocol* This, const EFI_GUID* Type, UINTN* Size, void* Buffer) {
  const OpenFile& File = FileOf(This);
  RETURN_IF_ERROR(File.CheckPresent());
  if (*Type == EFI_FILE_INFO::Guid) return CopyToCaller(Describe(*File.Entry, File.Entry->Name()), Size, Buffer);
  if (*Type == EFI_FILE_SYSTEM_INFO::Guid) return CopyToCaller(Describe(File.Device), Size, Buffer);
  return EFI_UNSUPPORTED;
}

// Renames and resizes a file. A new name never replaces another file.
EFI_STATUS EFIAPI SetInfo(Protocol* This, const EFI_GUID* Type, UINTN Size, const void* Buffer) {
  OpenFile& File = FileOf(This);
  if (*Type != EFI_FILE_INFO::Guid || File.Entry->IsFolder()) return EFI_UNSUPPORTED;
  const auto& Info = *static_cast<const EFI_FILE_INFO*>(Buffer);
  // Size is tested first, so that Info.Size is read only from a buffer that holds it. The record
  // may be shorter than the buffer, but not longer.
  if (Size < sizeof Info + sizeof(CHAR16) || Info.Size > Size || Info.Size <= sizeof Info) return EFI_BAD_BUFFER_SIZE;
  RETURN_IF_ERROR(File.CheckWritable());
  const auto Path = ResolvePath(ParentPath(File.Entry->Path), Info.FileName);
  if (!Path || !HasParentFolder(File.Device, *Path)) return EFI_INVALID_PARAMETER;
  // Finding the file itself is fine: that is a call which keeps the name and changes the size or
  // the attributes.
  if (const EntryRef Other = File.Device.Find(*Path); Other && Other != File.Entry) return EFI_ACCESS_DENIED;
  // The last step that can fail, so it comes before the new name and attributes are stored.
  RETURN_IF_ERROR(File.Resize(Info.FileSize));
  File.Entry->Path = *Path;
  // Folders were turned away above, and dropping this bit keeps a file from becoming one.
  File.Entry->Attribute = Info.Attribute & ~EFI_FILE_DIRECTORY;
  return EFI_SUCCESS;
}

// Writes go straight into the entry, so there is nothing to flush and only the drive's state to
// report.
EFI_STATUS EFIAPI Flush(Protocol* This) { return FileOf(This).CheckWritable(); }

}  // namespace

// The caller owns the result until Close or Delete frees it. The functions are matched to the
// protocol's members by position, so their order counts.
Protocol* OpenEntry(MemoryDrive& Device, EntryRef Entry, bool Writable) {
  return new OpenFile{
      {FILE_REVISION, Open, Close, Delete, Read, Write, GetPosition, SetPosition, GetInfo, SetInfo, Flush},
      Device,
      std::move(Entry),
      Writable};
}

}  // namespace Host
