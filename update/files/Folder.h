// The folder that a page is looking at, and the rows that it lists.
#pragma once

#include "update/files/Files.h"

class Folder {
 public:
  Folder(const VolumeList& Drives, const NAME_PATTERNS& Wanted) : List(Drives), Patterns(Wanted) {}

  // Ends with a backslash.
  const CHAR16* Path() const { return CurrentPath; }
  const DIRECTORY_LISTING& Entries() const { return Listing; }

  void OpenRoot(const CHAR16* VolumeName);
  // The same folder on a drive that has been given another name. Lists it anew.
  void Rename(const CHAR16* VolumeName);
  // Lists nothing, on no drive.
  void Close();
  // A folder that is gone has no entries.
  void Refresh();

  // Acts on a row of Entries(), and lists the folder anew. Enters a directory; gives the path of a file. A row that is
  // no longer on the drive, or whose path would be too long, does nothing.
  PoolString Choose(UINTN Row);

  // Null when Name is no plain file name or the path would be too long.
  PoolString PathOf(TextView Name, TextView Suffix = {}) const;

 private:
  static constexpr UINTN MAX_PATH_LENGTH = 349;

  void Enter(TextView Name);

  const VolumeList& List;
  const NAME_PATTERNS Patterns;
  CHAR16 CurrentPath[MAX_PATH_LENGTH + 1] = {};
  DIRECTORY_LISTING Listing;
};

// Date, size or "<DIR>", and name.
PoolString FormatDirectoryRow(const DIRECTORY_ENTRY& Entry);
