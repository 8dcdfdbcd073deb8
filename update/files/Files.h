// Whole files and directory listings, by paths of the form fsN:\folder\file.
#pragma once

#include <optional>

#include "platform/base/File.h"
#include "update/files/Volumes.h"

// What a long name on a FAT drive cannot hold, besides the control characters.
constexpr TextView FAT_NAME_REFUSED_CHARACTERS = u"\"*/:<>?\\|";

// Closed on failure.
ScopedFile OpenVolumeFile(const VolumeList& List, const CHAR16* Path, UINT64 Mode);

// Empty on failure.
ByteBuffer ReadWholeFile(const ScopedFile& File);

// Succeeds only when all of Data has reached the drive.
EFI_STATUS WriteWholeFile(const ScopedFile& File, ByteView Data);

enum class SAVE_RESULT { Saved, NotCreated, NotWritten };

// A file of that name is replaced only once the new one is complete. Nothing half-written is left behind.
SAVE_RESULT SaveVolumeFile(const VolumeList& List, const CHAR16* Path, ByteView Data);

struct DIRECTORY_ENTRY {
  PoolString Name;
  bool IsDirectory;
  UINT64 FileSize;
  EFI_TIME ModificationTime;
};
using DIRECTORY_LISTING = Vector<DIRECTORY_ENTRY>;
using NAME_PATTERNS = std::array<TextView, 2>;

// The directories, but for ".", and the files whose name contains one of the patterns. Nothing when the directory
// cannot be opened or memory runs out.
std::optional<DIRECTORY_LISTING> ListDirectory(const VolumeList& List, const CHAR16* Path,
                                               const NAME_PATTERNS& Patterns);
