// Finds files and sections in firmware volumes that came from outside, through any nesting and compression.
#pragma once

#include <optional>

#include "platform/base/Vector.h"
#include "platform/uefi/FirmwareVolume.h"

// What it finds may lie in memory that it has unpacked, and so lasts only as long as the search. Whatever is malformed
// is not found.
class VolumeSearch {
 public:
  struct File {
    EFI_FV_FILETYPE Type;
    ByteView Data;
  };

  // Volumes are looked for at every 4096 bytes, and directly behind another volume.
  std::optional<File> FindFileInFirmwareVolumes(ByteView Image, const EFI_GUID& Name);

  // The data of the first section of that type: in the named file, or in a run of sections.
  std::optional<ByteView> FindSection(ByteView Image, const EFI_GUID& FileName, EFI_SECTION_TYPE Type);
  std::optional<ByteView> FindSection(ByteView Sections, EFI_SECTION_TYPE Type);

 private:
  static constexpr UINTN MAX_DEPTH = 16;
  static constexpr UINTN MAX_UNPACKED_BYTES = 128 << 20;

  std::optional<File> FindFileInVolume(ByteView Volume, const EFI_GUID& Name);

  // The sections inside a section. Body is what follows the common header.
  std::optional<ByteView> DecompressSection(ByteView Body);
  std::optional<ByteView> DecompressStandard(ByteView Data);
  std::optional<ByteView> ExtractSection(ByteView Section, ByteView Body);

  bool Spend(UINTN Bytes);
  std::optional<ByteView> Keep(ByteBuffer Bytes);

  Vector<ByteBuffer> Unpacked;
  UINTN Allowance = MAX_UNPACKED_BYTES;
  UINTN Depth = 0;
};
