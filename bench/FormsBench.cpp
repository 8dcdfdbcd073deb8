// The cost of forms must grow no faster than the forms do.
#include "bench/harness/Bench.h"
#include "forms/conditions/Conditions.h"
#include "forms/parser/Parser.h"
#include "tests/support/Driver.h"
#include "tests/support/FormDriver.h"

namespace {

// The hard shape: one condition around everything, and each question depending on one of the last form.
Ifr::Ops LargeFormSet(UINT16 QuestionCount) {
  using namespace Ifr;
  constexpr UINT16 FormCount = 10;
  Ops Forms;
  for (UINT16 FormId = 1, Id = 1; FormId <= FormCount; ++FormId) {
    Ops Questions;
    for (; Id <= QuestionCount / FormCount * FormId; ++Id) {
      Questions += GrayOutIf(EqIdVal(QuestionCount - Id % 50, 1), OneOf(Host::FormDriver::Question(Id, Id % 64), 1,
                                                                        {Option(1, 0, IsDefault), Option(1, 1)}));
    }
    Forms += Form(FormId, 1, Questions);
  }
  return SuppressIf(EqIdVal(QuestionCount, 2), Forms);
}

template <UINT16 QuestionCount>
void ParseAndEvaluate(benchmark::State& State) {
  [[maybe_unused]] static const EFI_STATUS Started = Host::StartDriver();
  static Host::FormDriver Driver;
  Driver.Publish(LargeFormSet(QuestionCount));
  for (auto _ : State) {
    UINTN Shown = 0;
    ParseHiiFormSets();
    ForEachLiveControl(
        [&](const CONTROL_DESCRIPTOR& Control) { Shown += EvaluateControlCondition(Control) == COND_NONE; });
    if (Shown != QuestionCount) State.SkipWithError("questions are missing");
  }
}

const Bench::Ratio Growth{"Parse and evaluate 4,000 questions / 1,000", ParseAndEvaluate<4000>, ParseAndEvaluate<1000>,
                          5};

}  // namespace
