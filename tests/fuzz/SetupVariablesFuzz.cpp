// Whatever an operating system leaves in the variables that setup keeps and it may write, the handshake, the start of
// setup, the dashboard and every tab stay inside them and keep working.
//
// The input is a run of records, each a variable's number in the table below, a UINT16 length and that many bytes. A
// machine runs once only, so each input has a copy of the powered-on process to itself, which hands back the edges that
// it reached.
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/base/ByteReader.h"
#include "platform/services/BoardItemControl.h"
#include "platform/services/BootVariables.h"
#include "platform/services/ChangeLog.h"
#include "platform/services/FanVariables.h"
#include "platform/services/Favourites.h"
#include "platform/services/SetupForms.h"
#include "platform/services/SetupVariable.h"
#include "screens/advanced/AdvancedMode.h"
#include "screens/dashboard/Dashboard.h"
#include "screens/fans/FanPage.h"
#include "screens/tree/Pages.h"
#include "tests/host/Isolation.h"
#include "tests/host/Keyboard.h"
#include "tests/host/Machine.h"
#include "tests/host/Variables.h"
#include "tests/support/Driver.h"
#include "tests/support/RunningSetup.h"
#include "tests/support/Tablet.h"

namespace {

struct WRITABLE_VARIABLE {
  const CHAR16* Name;
  EFI_GUID Guid;
};

template <class T>
constexpr WRITABLE_VARIABLE Of() {
  return {T::Name, T::Guid};
}

const WRITABLE_VARIABLE WRITABLE[] = {
    Of<SETUP_DATA>(),
    Of<MyFavRecord>(),
    Of<FAVOURITES_DELETED>(),
    Of<CHANGE_LOG>(),
    Of<AIRVANE_DATA>(),
    Of<AIRVANE_CONFIG>(),
    Of<FAN_CALIBRATION_DATA>(),
    Of<FAN_CALIBRATION_FLAGS>(),
    Of<FAN_HEADER_FEATURES>(),
    Of<SETUP_LED_DATA>(),
    Of<BOARD_ITEM_CONTROL>(),
    {u"FPLayoutOrder", "4DB88A62-6721-47A0-9082-280B00323594"_guid},
    {u"Timeout", EFI_GLOBAL_VARIABLE},
    {u"BootFlow", BOOT_FLOW_GUID},
    {u"PlatformLang", EFI_GLOBAL_VARIABLE},
    {u"OsIndications", EFI_GLOBAL_VARIABLE},
};

constexpr Host::Duration START_LIMIT = Host::Seconds(60), STEP = Host::Milliseconds(100);
// Time enough for a page to be built and drawn, though not for its slide to end.
constexpr Host::Duration TAB_TIME = Host::Milliseconds(100);

bool IsSetupShown() { return gAdvancedPage && gShownPage; }

void PowerOnWith(const UINT8* Data, UINTN Size) {
  ByteReader Records{ByteView{Data, Size}};
  while (!Records.Empty()) {
    const UINT8 Number = Records.U8();
    const UINT16 Length = Records.U16();
    const ByteView Value = Records.Take(Length);
    if (Records.Failed()) break;
    const WRITABLE_VARIABLE& Variable = WRITABLE[Number % std::size(WRITABLE)];
    Host::PutVariable(Variable.Name, Variable.Guid, Value);
  }

  Host::PlugTablet();
  Host::StartBoard();
  Host::Press(SCAN_DELETE);
  // A boot flow may well lead elsewhere than into setup.
  for (Host::Duration Waited = 0; Waited < START_LIMIT && Host::IsRunning() && !IsSetupShown(); Waited += STEP)
    Host::RunFor(STEP);
  if (!Host::IsRunning() || !IsSetupShown()) return;

  Host::Settle();
  Host::InSetup(EnterDashboard);
  Host::InSetup(OpenFanPage);
  Host::InSetup(ShowAdvancedMode);
  for (UINTN Tab = 0; Tab < std::size(TAB_FORMS); ++Tab) {
    Host::Press(SCAN_RIGHT);
    Host::RunFor(TAB_TIME);
  }
  Host::Press(SCAN_F10);  // the save page, with the change log
  Host::RunFor(TAB_TIME);
}

// The fuzzer's counters of edges, when it has any: without them the inputs are only replayed.
extern "C" [[gnu::weak]] UINT8 __start___sancov_cntrs[], __stop___sancov_cntrs[];

std::span<UINT8> EdgeCounters() {
  if (!__start___sancov_cntrs) return {};
  return {__start___sancov_cntrs, static_cast<UINTN>(__stop___sancov_cntrs - __start___sancov_cntrs)};
}

void CopyCounters(std::span<const UINT8> From, std::span<UINT8> To) {
  if (From.size() == To.size()) std::ranges::copy(From, To.begin());
}

std::span<UINT8> SharedCounters() {
  static const std::span<UINT8> Shared = [] {
    const UINTN Size = EdgeCounters().size();
    void* Area = Size ? mmap(nullptr, Size, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0) : MAP_FAILED;
    if (Area == MAP_FAILED) return std::span<UINT8>{};
    return std::span<UINT8>{static_cast<UINT8*>(Area), Size};
  }();
  return Shared;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const UINT8* Data, UINTN Size) {
  SharedCounters();
  fflush(nullptr);
  const pid_t Child = fork();
  if (Child == 0) {
    PowerOnWith(Data, Size);
    CopyCounters(EdgeCounters(), SharedCounters());
    Host::EndProcess(EXIT_SUCCESS);
  }
  int Status = 0;
  pid_t Ended;
  do Ended = waitpid(Child, &Status, 0);  // the fuzzer's own timer interrupts the wait
  while (Ended < 0 && errno == EINTR);
  if (Ended != Child || !WIFEXITED(Status) || WEXITSTATUS(Status) != EXIT_SUCCESS) abort();
  CopyCounters(SharedCounters(), EdgeCounters());
  return 0;
}
