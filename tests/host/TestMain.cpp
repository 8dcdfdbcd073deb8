// The entry point of every host test program. Each test gets a process, and so a machine and a driver, of its own.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/host/Isolation.h"
#include "tests/host/Machine.h"

namespace {

// Prints what the test printed only when it failed.
bool PassesInOwnProcess(const std::string& Name) {
  const std::string Program = std::filesystem::read_symlink("/proc/self/exe");
  const std::string Command = "exec '" + Program + "' --gtest_brief=1 --gtest_filter='" + Name + "' 2>&1";
  FILE* Pipe = popen(Command.c_str(), "r");
  if (!Pipe) return false;
  std::string Output;
  for (int Char; (Char = fgetc(Pipe)) != EOF;) Output += static_cast<char>(Char);
  const bool Passed = pclose(Pipe) == 0;
  printf("%s %s\n%s", Passed ? "[       OK ]" : "[  FAILED  ]", Name.c_str(), Passed ? "" : Output.c_str());
  fflush(stdout);
  return Passed;
}

// Takes over when the filter selects more than one test.
class ProcessPerTest : public testing::EmptyTestEventListener {
  void OnTestProgramStart(const testing::UnitTest& Tests) override {
    if (Tests.test_to_run_count() <= 1) return;
    int Failures = 0;
    for (int SuiteIndex = 0; SuiteIndex < Tests.total_test_suite_count(); ++SuiteIndex) {
      const testing::TestSuite& Suite = *Tests.GetTestSuite(SuiteIndex);
      for (int Index = 0; Index < Suite.total_test_count(); ++Index) {
        const testing::TestInfo& Test = *Suite.GetTestInfo(Index);
        if (Test.should_run() && !PassesInOwnProcess(std::string{Suite.name()} + "." + Test.name())) ++Failures;
      }
    }
    printf("%d tests, %d failed\n", Tests.test_to_run_count(), Failures);
    Host::EndProcess(Failures == 0 ? EXIT_SUCCESS : EXIT_FAILURE);
  }
};

}  // namespace

int main(int ArgumentCount, char** Arguments) {
  Host::PowerOn();
  testing::InitGoogleTest(&ArgumentCount, Arguments);
  testing::UnitTest::GetInstance()->listeners().Append(new ProcessPerTest);
  Host::SetFailureHandler([](const std::string& Message) { ADD_FAILURE() << Message; });
  Host::EndProcess(RUN_ALL_TESTS());
}
