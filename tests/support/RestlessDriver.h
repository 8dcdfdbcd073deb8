// An add-in card's driver with every kind of question, which rewrites its forms from its callbacks and at any time.
#pragma once

#include "tests/support/FormDriver.h"
#include "tests/support/RandomUser.h"

namespace Host {

class RestlessDriver {
 public:
  explicit RestlessDriver(UINT64 Seed);

  // Publishes other forms, or now and then none.
  void Change();

 private:
  void Rewrite();
  Ifr::Ops Questions(EFI_QUESTION_ID FirstId);
  EFI_STATUS Answer(const FormDriver::CALL& Call);

  Dice Chance;
  FormDriver Driver;
  const EFI_STRING_ID Name, Help, Empty, Long;
};

}  // namespace Host
