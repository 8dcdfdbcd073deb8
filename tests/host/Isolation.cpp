/*
 * Forks the test process, runs the code in the copy and carries its yes or no back in the exit
 * status, so nothing that the code changes in memory reaches the parent.
 */
#include "tests/host/Isolation.h"

#include <gtest/gtest.h>
#include <sanitizer/lsan_interface.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Host {
namespace {

// Apart from the codes with which the sanitizers exit.
enum ChildExit { CHILD_FAILED = 1, CHILD_SAID_TRUE = 100, CHILD_SAID_FALSE };

int ResultCount() { return testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count(); }

}  // namespace

bool InChildProcess(const std::function<bool()>& Code) {
  // Unwritten output would be copied by the fork and printed twice.
  fflush(nullptr);
  const pid_t Child = fork();
  if (Child == 0) {
    // The child inherits the results recorded before the fork, so the count tells whether it added
    // any.
    const int EarlierResults = ResultCount();
    const bool Answer = Code();
    if (testing::Test::HasFailure() && ResultCount() > EarlierResults) EndProcess(CHILD_FAILED);
    EndProcess(Answer ? CHILD_SAID_TRUE : CHILD_SAID_FALSE);
  }
  int Status = 0;
  const int Exit = waitpid(Child, &Status, 0) == Child && WIFEXITED(Status) ? WEXITSTATUS(Status) : CHILD_FAILED;
  if (Exit != CHILD_SAID_TRUE && Exit != CHILD_SAID_FALSE) ADD_FAILURE() << "The child process failed";
  return Exit == CHILD_SAID_TRUE;
}

void EndProcess(int ExitCode) {
  fflush(nullptr);
  __lsan_do_leak_check();
  _exit(ExitCode);
}

}  // namespace Host
