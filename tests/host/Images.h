// Programs that LoadImage and StartImage can run on the host.
#pragma once

#include <functional>
#include <string>

#include "platform/uefi/LoadedImage.h"
#include "tests/host/Variables.h"

namespace Host {

struct Program {
  std::string Name;
  std::function<EFI_STATUS(EFI_HANDLE Image)> Entry = {};  // without one the program just succeeds
  bool IsDriver = false;                                   // stays loaded when it succeeds
  EFI_STATUS LoadStatus = EFI_SUCCESS;                     // what LoadImage answers
  Bytes PackageList = {};                                  // installed on the image's handle
};

// The bytes of a file that holds the program, for a drive, a volume or a buffer. LoadImage accepts no others.
Bytes ProgramFile(Program Description);

// The names of the programs that were started, in order. A test may clear the list.
std::vector<std::string>& StartedPrograms();

}  // namespace Host
