// The way from power-on through edits to a save, with allocations or variable writes failing at one point after
// another.
//
// More points than the sample:  TOVU_FAILURE_POINTS=2000 test_stress --gtest_filter='FailingSave.*'
#include "board/Services.h"
#include "board/variables/Defaults.h"
#include "engine/variables/Variables.h"
#include "platform/base/ByteReader.h"
#include "platform/base/Protocol.h"
#include "platform/services/PostManager.h"
#include "screens/advanced/AdvancedMode.h"
#include "tests/host/HiiDatabase.h"
#include "tests/host/Isolation.h"
#include "tests/host/Memory.h"
#include "tests/stress/Support.h"
#include "tests/support/BootOptions.h"
#include "tests/support/Driver.h"
#include "tests/support/RandomUser.h"
#include "tests/support/RunningSetup.h"
#include "tests/support/Tablet.h"

namespace {

using namespace Host;

constexpr UINTN SAMPLE_POINTS = 24;
constexpr UINT16 STORED_TIMEOUT = 7;
const Numbers STORED_ORDER{1, 2, 3};

// As its owner left it: not the defaults, so that falling back to them shows.
SETUP_DATA OwnersSetup() {
  SETUP_DATA Setup = Board::DEFAULT_SETUP;
  Setup.StartInDashboard = false;
  Setup.NoPageSlide = true;
  return Setup;
}

// Nothing here insists on an answer: without memory any step may come to nothing.
void Strike(std::initializer_list<Key> Keys) {
  for (const Key& Stroke : Keys) {
    if (!IsRunning()) return;
    BufferKey(Stroke);
    RunFor(Milliseconds(200));
  }
}

bool IsFormShown() { return IsRunning() && gShownPage && gShownPage.Get() == gAdvancedPage.Get(); }

void Edit(std::u16string_view Prompt, std::initializer_list<Key> Keys) {
  if (!IsFormShown()) return;
  const CONTROL_DESCRIPTOR* Question = nullptr;
  ForEachLiveControl([&](const CONTROL_DESCRIPTOR& Control) {
    if (!Question && HiiString(Control.HiiHandle, Control.Prompt).starts_with(Prompt)) Question = &Control;
  });
  if (!Question) return;
  InSetup([Question] { OpenAdvancedQuestion(*Question); });
  Strike(Keys);
}

template <class T>
std::optional<T> Cached(UINT32 Index) {
  ByteReader Reader{CachedBytes(gVariableCache, Index)};
  const T Value = Reader.Read<T>();
  return Reader.Failed() ? std::nullopt : std::optional{Value};
}

// True when it ends in the reset that tells the user that all was saved.
bool EditAndSave(const std::function<void()>& StartFailing) {
  PutVariable(SETUP_DATA::Name, SETUP_DATA::Guid, BytesOf(OwnersSetup()));
  PutVariable(u"Timeout", EFI_GLOBAL_VARIABLE, BytesOf(STORED_TIMEOUT));
  for (const UINT16 Number : STORED_ORDER) PutBootOption(Number, {.Description = OptionName(u"Disk ", Number)});
  PutOrder(STORED_ORDER);
  PlugTablet();
  SetPollInterval(Milliseconds(10));
  InstallBoard();
  LoadDriver();

  const Watchdog AgainstEndlessLoops;
  StartFailing();
  Start([] {
    if (EFI_ERROR(StartDriver())) return;
    Board::InstallConsoleControl();
    if (auto* PostManager = Locate<POST_MANAGER_PROTOCOL>()) PostManager->RunBootFlowHandshake();
  });
  Strike({SCAN_DELETE, SCAN_DELETE});
  Edit(u"Bootup NumLock State", {u'\r', SCAN_UP, u'\r'});
  Edit(u"Asset Tag", {u'\r', u'A', u'\r'});
  Edit(u"Boot Option #", {u'\r', SCAN_DOWN, u'\r'});
  const auto Edited = Cached<SETUP_DATA>(VARIABLE_INDEX_SETUP);
  const Numbers EditedOrder = CachedNumbers();
  Strike({SCAN_F10, u'\r'});
  FailAllocations(0, 0);

  // What was not edited is never lost, whatever the user was told.
  const auto Stored = VariableAs<SETUP_DATA>(SETUP_DATA::Name, SETUP_DATA::Guid);
  EXPECT_TRUE(Stored && Stored->NoPageSlide && !Stored->StartInDashboard);
  EXPECT_EQ(VariableAs<UINT16>(u"Timeout", EFI_GLOBAL_VARIABLE), STORED_TIMEOUT);
  EXPECT_THAT(StoredOrder(), testing::UnorderedElementsAreArray(STORED_ORDER));
  if (State() != RunState::Reset) {
    EXPECT_TRUE(RandomUser{1}.LeaveByKeys()) << testing::PrintToString(ShownTexts());
    return false;
  }
  EXPECT_TRUE(!Edited || SameBytes(BytesOf(*Edited), BytesOf(StoredSetup())));
  EXPECT_TRUE(EditedOrder.empty() || StoredOrder() == EditedOrder);
  return true;
}

struct FailingSave : testing::Test {
  // Of a run in which nothing fails, and which shows that the keys do what they are meant to.
  struct TOTALS {
    UINTN Allocations, Writes;
  }& Totals = SharedWithChildren<TOTALS>();

  void SetUp() override {
    ASSERT_TRUE(InChildProcess([&] {
      const bool Saved = EditAndSave([&] {
        Totals.Allocations = PoolUsage().Requests;
        VariableWrites().clear();
      });
      Totals = {PoolUsage().Requests - Totals.Allocations, VariableWrites().size()};
      EXPECT_NE(StoredSetup().NumLock, OwnersSetup().NumLock);
      EXPECT_TRUE(StoredSetup().AssetTag[0] == u'A');
      EXPECT_NE(StoredOrder(), STORED_ORDER);
      return Saved;
    }));
  }

  void FailEach(void (*Fail)(UINTN, UINTN), UINTN Total, UINTN Points, UINTN Failures) {
    Points = std::min(Points, Total);
    for (UINTN Point = 0; Point < Points; ++Point) {
      const UINTN Successes = Total * Point / Points;
      SCOPED_TRACE(std::to_string(Successes) + " of " + std::to_string(Total) + " succeed");
      InChildProcess([&] { return EditAndSave([&] { Fail(Successes, Failures); }); });
    }
  }

  const UINTN Points = NumberFromEnvironment("TOVU_FAILURE_POINTS").value_or(SAMPLE_POINTS);
};

TEST_F(FailingSave, OneAllocationFails) { FailEach(FailAllocations, Totals.Allocations, Points, 1); }
TEST_F(FailingSave, MemoryRunsOut) { FailEach(FailAllocations, Totals.Allocations, Points, SIZE_MAX); }
TEST_F(FailingSave, OneWriteFails) { FailEach(FailVariableWrites, Totals.Writes, Totals.Writes, 1); }
TEST_F(FailingSave, TheStoreGivesOut) { FailEach(FailVariableWrites, Totals.Writes, Totals.Writes, SIZE_MAX); }

}  // namespace
