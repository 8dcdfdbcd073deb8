// The drives that have a file system, and the names by which paths address them.
#pragma once

#include "platform/base/Text.h"
#include "platform/base/Vector.h"

struct VOLUME {
  using Text = CHAR16[48];

  EFI_HANDLE Handle;
  bool IsUsb;
  Text Name;      // "fs2:\", after its position in the list
  Text Label;     // the name, with the size when that is known
  Text UsbLabel;  // the same, and says that it is on USB
};

// Each page loads its own, since the numbering changes when a drive comes or goes.
struct VolumeList {
  const VOLUME& Usb(UINTN Ordinal) const { return Volumes[UsbIndex[Ordinal]]; }

  Vector<VOLUME> Volumes;
  Vector<UINTN> UsbIndex;
};

// Empty when there is no file system or memory runs out.
VolumeList LoadVolumeList();

// False once the drive has been pulled out.
bool IsStillThere(const VOLUME& Volume);

// The handles of LoadVolumeList are these, in the same order.
bool HasTheseVolumes(const VolumeList& List);

// The N of a path that starts with "fsN:"; 0 without digits, all ones when there are too many.
UINT64 ParseFsNumber(TextView Path);
