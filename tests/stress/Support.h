// What the long-running tests share.
#pragma once

#include <sanitizer/common_interface_defs.h>
#include <sys/mman.h>
#include <sys/time.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

inline std::optional<unsigned long> NumberFromEnvironment(const char* Name) {
  const char* Value = getenv(Name);
  return Value ? std::optional{std::stoul(Value)} : std::nullopt;
}

// A zeroed T that this process and those of InChildProcess have in common.
template <class T>
T& SharedWithChildren() {
  return *static_cast<T*>(mmap(nullptr, sizeof(T), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
}

// Ends a process that loops without letting the machine's time pass, which no limit on that time can catch.
// It counts processor time, so other work on the host cannot set it off.
class [[nodiscard]] Watchdog {
 public:
  Watchdog() {
    signal(SIGVTALRM, [](int) {
      fputs("Hangs here:\n", stderr);
      __sanitizer_print_stack_trace();
      _exit(EXIT_FAILURE);
    });
    Set(LIMIT_SECONDS);
  }
  ~Watchdog() { Set(0); }

 private:
  static constexpr time_t LIMIT_SECONDS = 120;

  static void Set(time_t Seconds) {
    const itimerval Timer{.it_value = {Seconds, 0}};
    setitimer(ITIMER_VIRTUAL, &Timer, nullptr);
  }
};
