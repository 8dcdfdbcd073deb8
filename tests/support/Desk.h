// The reference board with everything plugged in, for walks over the whole setup.
#pragma once

#include "tests/host/Drives.h"
#include "tests/support/RestlessDriver.h"
#include "tests/support/UpdateServer.h"

namespace Host {

// A boot disk, a stick with capsules and profiles, a flash chip, a tablet, a network with an update, an add-in card.
struct Desk {
  explicit Desk(UINT64 Seed);

  // Something happens that the user has no hand in: the card's forms change, or a device starts or stops failing.
  void Disturb();

  Dice Chance;
  Drive& Stick;
  Server Net;
  RestlessDriver Card;
};

}  // namespace Host
