// A drive's tree of files, as the file protocol sees it.
#pragma once

#include <memory>

#include "platform/uefi/FileSystem.h"
#include "tests/host/Drives.h"

namespace Host {

constexpr UINT32 DRIVE_BLOCK_SIZE = 512;

struct DriveEntry {
  std::u16string Path;  // empty for the root, otherwise from a backslash on
  UINT64 Attribute;
  Bytes Data;

  bool IsFolder() const { return Attribute & EFI_FILE_DIRECTORY; }
  std::u16string Name() const { return Path.substr(Path.rfind(u'\\') + 1); }
};

using EntryRef = std::shared_ptr<DriveEntry>;

std::u16string ParentPath(const std::u16string& Path);

// The path of Name, which may hold "." and "..", seen from Folder. Nothing when it leaves the root or is no FAT name.
std::optional<std::u16string> ResolvePath(std::u16string Folder, std::u16string_view Name);

class MemoryDrive : public Drive {
 public:
  void PutFile(const std::u16string& Path, ByteView Data) override;
  void PutFolder(const std::u16string& Path) override;
  std::optional<Bytes> File(const std::u16string& Path) const override;
  std::vector<std::u16string> Files() const override;
  void Unplug() override;

  EntryRef Find(const std::u16string& Path) const;
  EntryRef Create(const std::u16string& Path, UINT64 Attribute);
  std::vector<EntryRef> Children(const DriveEntry& Folder) const;
  UINT64 FreeSpace() const;

  std::u16string Label;
  bool Plugged = true;
  std::vector<EntryRef> Entries;
};

// A handle that is never closed shows as a leak.
EFI_FILE_PROTOCOL* OpenEntry(MemoryDrive& Device, EntryRef Entry, bool Writable);

}  // namespace Host
