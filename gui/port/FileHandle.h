// An open file on one of the file-system volumes, which are numbered in the order of the handle database.
#pragma once

#include <optional>
#include <string_view>

#include "platform/base/Bytes.h"
#include "platform/base/File.h"

enum class SeekOrigin { Start, Current, End };

// The position that a seek leads to, if it lies within Size. From the end, only an offset of 0 does.
std::optional<UINT64> SeekTarget(UINT64 Position, UINT64 Size, UINT64 Offset, SeekOrigin Origin);

class FileHandle {
 public:
  // "fs2:\dir\file", or a volume's label, or its beginning, in place of "fs2"; '_' stands for a space in a label.
  // The volumes are listed anew each time, so a drive that was plugged in later is found.
  static std::optional<FileHandle> Open(std::string_view Name, UINT64 Mode);
  // Path is relative to the volume's root.
  static std::optional<FileHandle> Open(EFI_HANDLE Volume, std::string_view Path, UINT64 Mode);

  UINT64 Size() const { return FileSize; }
  // Fills the whole buffer or fails; EFI_END_OF_FILE, with nothing read, when fewer bytes are left.
  EFI_STATUS Read(ByteSpan Buffer);
  // EFI_NOT_FOUND beyond the end; EFI_UNSUPPORTED for an offset from the end.
  EFI_STATUS Seek(UINT64 Offset, SeekOrigin Origin);

 private:
  ScopedFile File;
  UINT64 Position = 0, FileSize = 0;
};

// The N of a name that starts "fsN", in either case; Rest is what follows the digits.
std::optional<UINTN> ParseVolumeNumber(std::string_view Name, std::string_view& Rest);

// Prefix is in lower case.
bool StartsWithIgnoringCase(std::string_view Text, std::string_view Prefix);
