// The board's flash chip on the host, and capsules for it.
#pragma once

#include "tests/host/Images.h"

namespace Host {

struct FlashChipModel {
  Bytes Content = Bytes(8 << 20, 0xFF);
  UINTN GoodWrites = SIZE_MAX;  // later ones are lost without an error
  UINTN Writes = 0;

  bool Holds(const Bytes& Capsule) const { return std::equal(Capsule.begin(), Capsule.end(), Content.begin()); }
};

FlashChipModel& AddFlashChip();

// Signed, of version 9901. Its flash driver is the program of this name, and installs the board's flash service.
inline constexpr char FLASH_DRIVER_PROGRAM[] = "flash driver";
Bytes GoodCapsule();
Bytes OtherBoardsCapsule();
// Signed, of the version before the running firmware's.
Bytes PreviousVersionsCapsule();

}  // namespace Host
