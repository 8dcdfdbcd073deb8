// Drives in memory, each with a device path, Block I/O and a file system that behaves like FAT.
#pragma once

#include <string>

#include "tests/host/Variables.h"

namespace Host {

struct DriveOptions {
  bool IsUsb = true;  // and removable; otherwise on SATA
  UINT64 Capacity = 64 << 20;
  std::u16string Label = {};
};

// Paths begin at the root, as in u"\\EFI\\BOOT\\BOOTX64.EFI", and ignore case.
class Drive {
 public:
  // Makes the folders on the way.
  virtual void PutFile(const std::u16string& Path, ByteView Data) = 0;
  virtual void PutFolder(const std::u16string& Path) = 0;

  virtual std::optional<Bytes> File(const std::u16string& Path) const = 0;
  // Every file's path, in the order they were made.
  virtual std::vector<std::u16string> Files() const = 0;

  // Takes the protocols away. Files that are still open answer EFI_NO_MEDIA.
  virtual void Unplug() = 0;

  EFI_HANDLE Handle = nullptr;
  UINT64 Capacity = 0;  // for the files' bytes

  // What OpenVolume, reading a file, and everything that writes answer in place of their work.
  EFI_STATUS MountStatus = EFI_SUCCESS;
  EFI_STATUS ReadStatus = EFI_SUCCESS;
  EFI_STATUS WriteStatus = EFI_SUCCESS;

  virtual ~Drive() = default;
};

// Lives as long as the process.
Drive& AddDrive(const DriveOptions& Options = {});

}  // namespace Host
