// The entry point of every benchmark program. It prints one line a row: name, value, bar, unit and remark, between
// tabs.
#include "bench/harness/Bench.h"

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "tests/host/Machine.h"

namespace Bench {
namespace {

constexpr double SECONDS_PER_REPETITION = 0.1;
constexpr int REPETITIONS = 5;
constexpr UINTN ROUNDS = 5;

// The counter of the microseconds that an iteration waited on the host's clock, beside the processor's time.
constexpr char WAITED[] = "waited";

struct Measurement {
  double Value;  // not a number when it failed
  std::string Remark;
};

struct Row {
  const char* Name;
  std::function<Measurement()> Measure;
  double Bar;
  const char* Unit;
};

std::vector<Row>& Rows() {
  static std::vector<Row> All;
  return All;
}

double OnFreshMachine(const std::function<double()>& Measure) {
  static auto* const Shared =
      static_cast<double*>(mmap(nullptr, sizeof(double), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
  *Shared = NAN;
  fflush(nullptr);
  const pid_t Child = fork();
  if (Child == 0) {
    Host::PowerOn();
    *Shared = Measure();
    _exit(EXIT_SUCCESS);
  }
  waitpid(Child, nullptr, 0);
  return *Shared;
}

// Other work on the machine can only slow a repetition down, so the fastest is the truest.
struct FastestRepetition : benchmark::BenchmarkReporter {
  bool ReportContext(const Context&) override { return true; }

  void ReportRuns(const std::vector<Run>& Runs) override {
    for (const Run& Each : Runs) {
      if (Each.error_occurred) {
        fprintf(stderr, "%s\n", Each.error_message.c_str());
        _exit(EXIT_FAILURE);
      }
      if (Each.run_type != Run::RT_Iteration) continue;
      const auto Waited = Each.counters.find(WAITED);
      const double Time = Each.GetAdjustedCPUTime() + (Waited == Each.counters.end() ? 0 : Waited->second.value);
      Microseconds = std::fmin(Microseconds, Time);
    }
  }

  double Microseconds = NAN;
};

// The host's clock moves only for the waits that code asks for (a Stall, a timer) and for its vain polls, each of which
// passes the shortest poll interval. How far it moved in an iteration is what that iteration waited.
Timed CountingWaits(const Timed& Function) {
  return [Function](benchmark::State& State) {
    Host::SetPollInterval(1);
    const Host::Duration Before = Host::Now();
    Function(State);
    State.counters[WAITED] = benchmark::Counter(Host::Now() - Before, benchmark::Counter::kAvgIterations);
  };
}

double MicrosecondsOf(const Timed& Function, Clock Timing) {
  return OnFreshMachine([&] {
    benchmark::RegisterBenchmark("row", Timing == Clock::Waited ? CountingWaits(Function) : Function)
        ->MinTime(SECONDS_PER_REPETITION)
        ->Repetitions(REPETITIONS)
        ->Unit(benchmark::kMicrosecond);
    FastestRepetition Reporter;
    benchmark::RunSpecifiedBenchmarks(&Reporter);
    return Reporter.Microseconds;
  });
}

}  // namespace

Ratio::Ratio(const char* Name, Timed Subject, Timed Baseline, double Bar, Clock Timing) {
  // The two sides are timed one after the other, and the load on the machine can change in between. So the ratio is
  // taken in several rounds, each side going first in every other one, and the middle round counts.
  const auto Measure = [=] {
    struct Round {
      double SubjectTime, BaselineTime;
      double Ratio() const { return SubjectTime / BaselineTime; }
    };
    std::vector<Round> Rounds(ROUNDS);
    for (UINTN Index = 0; Index < Rounds.size(); ++Index) {
      Round& Each = Rounds[Index];
      if (Index % 2 == 0) {
        Each.SubjectTime = MicrosecondsOf(Subject, Timing);
        Each.BaselineTime = MicrosecondsOf(Baseline, Timing);
      } else {
        Each.BaselineTime = MicrosecondsOf(Baseline, Timing);
        Each.SubjectTime = MicrosecondsOf(Subject, Timing);
      }
    }
    // A failed measurement is not a number, which sorts anywhere: it must not be outvoted.
    if (std::ranges::any_of(Rounds, [](const Round& Each) { return std::isnan(Each.Ratio()); }))
      return Measurement{NAN};
    std::ranges::sort(Rounds, {}, &Round::Ratio);
    const Round& Middle = Rounds[Rounds.size() / 2];
    char Remark[64];
    snprintf(Remark, sizeof Remark, "%.1f us / %.1f us", Middle.SubjectTime, Middle.BaselineTime);
    return Measurement{Middle.Ratio(), Remark};
  };
  Rows().push_back({Name, Measure, Bar, "x"});
}

Figure::Figure(const char* Name, std::function<double()> Count, double Bar, const char* Unit) {
  Rows().push_back({Name, [=] { return Measurement{OnFreshMachine(Count)}; }, Bar, Unit});
}

void FrameCopy(benchmark::State& State) {
  const std::vector<UINT32> Source(1024 * 768, 1);
  std::vector<UINT32> Destination(Source.size());
  for (auto _ : State) {
    memcpy(Destination.data(), Source.data(), Source.size() * sizeof(UINT32));
    benchmark::DoNotOptimize(Destination.data());
    benchmark::ClobberMemory();
  }
}

}  // namespace Bench

int main(int ArgumentCount, char** Arguments) {
  benchmark::Initialize(&ArgumentCount, Arguments);
  for (const Bench::Row& Row : Bench::Rows()) {
    const auto [Value, Remark] = Row.Measure();
    printf("%s\t%g\t%g\t%s\t%s\n", Row.Name, Value, Row.Bar, Row.Unit, Remark.c_str());
  }
  fflush(nullptr);
  // The driver's globals are never destroyed.
  _exit(EXIT_SUCCESS);
}
