// For work that goes on after a step has failed.
#pragma once

#include "platform/uefi/Base.h"

class FirstFailure {
 public:
  // Returns Step.
  EFI_STATUS Note(EFI_STATUS Step) {
    if (EFI_ERROR(Step) && !EFI_ERROR(First)) First = Step;
    return Step;
  }
  EFI_STATUS Status() const { return First; }

 private:
  EFI_STATUS First = EFI_SUCCESS;
};
