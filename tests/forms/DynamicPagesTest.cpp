// Forms that come, change and go while setup runs.
#include "engine/variables/Save.h"
#include "forms/conditions/Conditions.h"
#include "platform/base/Event.h"
#include "platform/services/EngineVariables.h"
#include "tests/forms/FormsFixture.h"
#include "tests/host/Memory.h"

namespace {

using DynamicPages = FormsFixture;

// Changes what drivers publish after setup has loaded it, and checks that pages, questions, values
// and stores follow. Publishing, withdrawing or signalling a refresh event does not alter the
// tables by itself. That happens in ProcessPendingFormChanges, which tells whether it changed
// something and does nothing while a callback runs. This helper reads the page count that the
// engine keeps in a variable.
UINT64 DynamicPageCount() {
  return Host::VariableAs<UINT64>(DYNAMIC_PAGE_COUNT_VARIABLE.Name, DYNAMIC_PAGE_COUNT_VARIABLE.Guid).value();
}

TEST_F(DynamicPages, ACallbackThatReplacesItsOwnPackageLeavesNoStaleControl) {
  Load({Form(1, 0, {Byte(Interactive(1, 0)), Byte({.Id = 2}), GrayOutIf(True(), Byte(At(3, 1)))}), Form(2, 0, {})});
  // Question 2 has no storage, so this 22 exists in the engine alone and has to be carried over to
  // the new package.
  Edit(2, 22);
  // Kept as references, so that the addresses can be compared and the retired records read after
  // the change.
  const PAGE_DESCRIPTOR& First = Page(1);
  const PAGE_DESCRIPTOR& Dropped = Page(2);
  const CONTROL_DESCRIPTOR& Last = Question(3);
  const CONTROL_DESCRIPTOR Copy = Last;
  Driver.OnCallback = [&](const CALL&) {
    Driver.Publish({Form(3, 0, {Byte({.Id = 4}), Link({.Id = 5}, 1)}), Form(1, 0, {Byte({.Id = 2}), Byte(At(1, 0))})});
    // The engine is still working with question 1 here, so the change has to wait until the edit
    // returns.
    EXPECT_FALSE(ProcessPendingFormChanges());
    return EFI_SUCCESS;
  };
  EXPECT_EQ(Edit(1, 11), EFI_SUCCESS);
  EXPECT_TRUE(ProcessPendingFormChanges());

  EXPECT_EQ(&Page(1), &First);
  EXPECT_EQ(Question(5).DestPage, First.PageNumber);
  // The link in the new form 3 makes it the parent of form 1.
  EXPECT_EQ(First.ParentPage, Page(3).PageNumber);
  EXPECT_FALSE(Dropped.IsLive());
  EXPECT_EQ(FindQuestion(First.PageNumber, 3), nullptr);
  EXPECT_THAT((std::array{Value(1), Value(2), Value(4)}), ElementsAre(11, 22, 0));
  // Whoever still holds the old record, or a copy of it, comes to no harm.
  EXPECT_EQ(Last.HiiHandle, nullptr);
  // The copy still refers to its old condition, so those opcodes must remain readable after their
  // package is gone.
  EXPECT_EQ(EvaluateControlCondition(Copy), COND_GRAYOUT);
}

TEST_F(DynamicPages, OnlyAHandlesFinalStateIsApplied) {
  Host::FormDriver Fleeting{2}, Late{3};
  LoadForm(Byte(At(1, 0)));
  // Left unsaved, so that the save at the end meets an edit whose driver has gone.
  Edit(1, 5);
  Fleeting.Publish(Form(1, 0, {}));
  Late.Data[0] = 7;
  Late.Publish(Form(1, 0, {}));
  Late.Publish(Form(2, 0, Byte(At(1, 0), Default(3))));
  Fleeting.Withdraw();
  ProcessPendingFormChanges();
  EXPECT_EQ(FindPageOfFormSetGuid(Fleeting.FormSet.Guid), nullptr);
  EXPECT_EQ(FindPageOfFormSetGuid(Late.FormSet.Guid)->FormId, 2);
  EXPECT_EQ(DynamicPageCount(), 2u);
  const UINT32 LateStore = PageOf(Late, 2).Controls[0].VariableIndex;
  // The driver's own 7 goes to the live cache and the question's default 3 to the default cache.
  EXPECT_EQ(CachedBytes(gVariableCache, LateStore)[0], 7);
  EXPECT_EQ(CachedBytes(gStdDefaultCache, LateStore)[0], 3);

  Driver.Withdraw();
  ProcessPendingFormChanges();
  EXPECT_EQ(FindPageOfFormSetGuid(Driver.FormSet.Guid), nullptr);
  EXPECT_EQ(DynamicPageCount(), 1u);
  EXPECT_EQ(SaveAllVariables(), EFI_SUCCESS);
}

TEST_F(DynamicPages, OnlyTheStoresThatAHandleStillDeclaresAreWrittenToIt) {
  Load({VarStore(2, {1}, "Former", 1), Form(1, 0, {Byte(At(1, 0)), Byte({.Id = 2, .VarStore = 2})})});
  Edit(2, 2);
  Driver.Publish(Form(1, 0, Byte(At(1, 0))));
  ProcessPendingFormChanges();
  // A write to the driver would now fail, so a successful save shows that the edit in the dropped
  // store was not sent.
  Driver.WriteStatus = EFI_NOT_FOUND;
  EXPECT_EQ(SaveAllVariables(), EFI_SUCCESS);

  Driver.WriteStatus = EFI_SUCCESS;
  Edit(1, 1);
  EXPECT_EQ(SaveAllVariables(), EFI_SUCCESS);
  EXPECT_EQ(Driver.Data[0], 1);
}

TEST_F(DynamicPages, RepeatedUpdatesDoNotGrowTheTables) {
  const auto Update = [&] {
    Driver.Publish({NameValueStore(2, {}),
                    Form(1, 0, {Byte({.Id = 1}, RefreshOn({1})), Byte({.Id = 2, .VarStore = 2, .Offset = 1})})});
    ProcessPendingFormChanges();
    return std::pair{Host::PoolUsage().Bytes, Host::OpenEventCount()};
  };
  LoadForm({});
  Update();
  // The first update replaces an empty form and may enlarge the tables, so the second one gives
  // the baseline.
  const auto Settled = Update();
  for (int Round = 0; Round < 20; ++Round) Update();
  EXPECT_EQ(Update(), Settled);
}

TEST_F(DynamicPages, ARefreshEventReloadsItsQuestionInTheMainLoop) {
  constexpr EFI_GUID Group{1};
  LoadForm({Byte(At(1, 0), RefreshOn(Group)), Byte(At(2, 1))});
  // Both bytes change behind the engine's back, but question 1 alone belongs to the refresh group.
  Driver.Data[0] = Driver.Data[1] = 9;
  ScopedEvent Signal;
  Signal.WatchGroup(Group, [](EFI_EVENT, void*) EFIAPI {});
  // Signalling one event of a group signals the others in it too, among them the engine's own.
  gBS->SignalEvent(Signal.Get());
  // The signal by itself reloads nothing.
  EXPECT_EQ(Value(1), 0u);
  EXPECT_TRUE(ProcessPendingFormChanges());
  EXPECT_THAT((std::array{Value(1), Value(2)}), ElementsAre(9, 0));
  EXPECT_FALSE(ProcessPendingFormChanges());
}

}  // namespace
