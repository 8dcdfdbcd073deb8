// Gives a fuzz target the files, and the folders of files, that are named on the command line.
#include <cstdio>
#include <filesystem>
#include <set>

#include "tests/host/Isolation.h"
#include "tests/host/Machine.h"
#include "tests/host/Volumes.h"

// Comes from the fuzz target that is linked with this main.
extern "C" int LLVMFuzzerTestOneInput(const UINT8* Data, UINTN Size);

int main(int ArgumentCount, char** Arguments) {
  // The set gives a sorted order, whatever order a folder lists its files in, and runs a path
  // named twice once.
  std::set<std::filesystem::path> Inputs;
  for (const char* Argument : std::span{Arguments + 1, Arguments + ArgumentCount}) {
    if (!std::filesystem::is_directory(Argument)) {
      Inputs.insert(Argument);
      continue;
    }
    for (const auto& Entry : std::filesystem::directory_iterator{Argument}) Inputs.insert(Entry.path());
  }
  // Fails, so that an empty folder does not pass for a successful replay.
  if (Inputs.empty()) {
    fprintf(stderr, "No inputs to replay\n");
    return EXIT_FAILURE;
  }

  Host::PowerOn();
  for (const auto& Path : Inputs) {
    // Printed before the run, so the last name shown is the input that crashed.
    fprintf(stderr, "%s\n", Path.c_str());
    const Host::Bytes Input = Host::ReadHostFile(Path);
    LLVMFuzzerTestOneInput(Input.data(), Input.size());
  }
  Host::EndProcess(EXIT_SUCCESS);
}
