// Several runs of the driver in one test. The driver has globals, so each run needs a process of its own.
#pragma once

#include <functional>

namespace Host {

// Runs Code in a copy of this process and gives its answer. A failed expectation, a crash or a leak there fails the
// test and gives false.
bool InChildProcess(const std::function<bool()>& Code);

// Reports leaks and exits without running the destructors of globals, which a driver never runs either.
[[noreturn]] void EndProcess(int ExitCode);

}  // namespace Host
