// Rows of the benchmark table that are measured on the host machine. A file adds one by defining it:
//
//   const Bench::Ratio Opaque{"Opaque composite / frame copy", OpaqueComposite, Bench::FrameCopy, 2};
//
// Each measurement has a process of its own, so the driver is fresh; but Google Benchmark calls a timed function
// several times there, so what can be set up only once goes into a static.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>

namespace Bench {

using Timed = std::function<void(benchmark::State&)>;

// What a row times. The processor's time is the least disturbed by other work on the machine. The time that a user
// waits adds what the host's clock moved in the iteration: the Stalls and timers that the code waited for, and a
// microsecond for each vain poll. The clock must not move outside the iteration's loop.
enum class Clock { Processor, Waited };

// The time of one iteration of Subject, against one of Baseline, in the middle of several rounds. It should be at most
// Bar.
struct Ratio {
  Ratio(const char* Name, Timed Subject, Timed Baseline, double Bar, Clock Timing = Clock::Processor);
};

// Something counted, not timed, such as memory or pixels. It should be at most Bar.
struct Figure {
  Figure(const char* Name, std::function<double()> Count, double Bar, const char* Unit);
};

// One memcpy of a 1024 x 768 frame.
void FrameCopy(benchmark::State& State);

}  // namespace Bench
