// Random keys and pointer events over the whole setup, through exits and resets.
//
// A long run:          TOVU_WALK_SECONDS=3600 TOVU_WALK_SEED=1000 test_stress --gtest_filter='Walk.*'
// One seed, narrated:  TOVU_WALK_SEED=1234 test_stress --gtest_filter='Walk.*'
#include <chrono>

#include "board/Services.h"
#include "board/variables/Defaults.h"
#include "board/variables/Overlay.h"
#include "engine/boot/options/BootOptions.h"
#include "engine/boot/options/OptionKind.h"
#include "engine/lib/Dates.h"
#include "gui/core/loop/Application.h"
#include "gui/widgets/base/Surroundings.h"
#include "gui/widgets/editors/EditBox.h"
#include "platform/services/BootVariables.h"
#include "platform/services/SetupVariable.h"
#include "screens/advanced/AdvancedMode.h"
#include "screens/dashboard/Dashboard.h"
#include "screens/menus/BootOrderList.h"
#include "screens/questions/FormPages.h"
#include "screens/save/ExitActions.h"
#include "tests/host/Isolation.h"
#include "tests/host/Memory.h"
#include "tests/stress/Support.h"
#include "tests/support/ClockDialog.h"
#include "tests/support/Desk.h"
#include "tests/support/Driver.h"
#include "tests/support/LongestNames.h"
#include "tests/support/RunningSetup.h"
#include "tests/support/Tablet.h"

namespace {

using namespace Host;

constexpr UINT64 LONG_WALK_EVENTS = 3000, SHORT_WALK_EVENTS = 500;

// Where the events fell, so that a long run shows that it got everywhere.
struct Reached {
  static constexpr UINTN MOST_LANGUAGES = 16, CODE_LENGTH = 16;

  UINT64 OnDashboard, InAdvancedMode, AboveAPage, InClockDialog, SetupWrites;
  UINTN LanguageCount;
  struct {
    char Code[CODE_LENGTH];
    UINT64 Events;
  } Languages[MOST_LANGUAGES];

  // After each act; Written is how many variable writes have been counted so far.
  void Note(UINT64 Events, UINTN& Written) {
    OnDashboard += IsDashboardShown() ? Events : 0;
    InAdvancedMode += gShownPage && gShownPage.Get() == gAdvancedPage.Get() ? Events : 0;
    AboveAPage += gShownPage && gShownPage.Get() != gCurrentPage.Get() ? Events : 0;
    InClockDialog += ClockDialogFields().empty() ? 0 : Events;
    const auto& Writes = VariableWrites();
    SetupWrites += std::count(Writes.begin() + std::min(Written, Writes.size()), Writes.end(), SETUP_DATA::Name);
    Written = Writes.size();
    char Code[CODE_LENGTH] = {};
    UINTN Size = sizeof Code - 1;
    EFI_GUID Global = EFI_GLOBAL_VARIABLE;
    if (gRT->GetVariable(const_cast<CHAR16*>(u"PlatformLang"), &Global, nullptr, &Size, Code) != EFI_SUCCESS) return;
    UINTN Index = 0;
    while (Index < LanguageCount && strcmp(Languages[Index].Code, Code) != 0) ++Index;
    if (Index == MOST_LANGUAGES) return;
    if (Index == LanguageCount) strcpy(Languages[LanguageCount++].Code, Code);
    Languages[Index].Events += Events;
  }

  void Print() const {
    printf("  events in");
    for (const auto& [Code, Events] : std::span{Languages, LanguageCount}) printf(" %s %lu,", Code, Events);
    printf(
        " on the dashboard %lu, in advanced mode %lu, above a page %lu, in the clock dialog %lu; Setup written %lu "
        "times\n",
        OnDashboard, InAdvancedMode, AboveAPage, InClockDialog, SetupWrites);
  }
};

// What outlasts a reset. Each power-on has a process of its own, and this is shared with them.
struct Lasting {
  static constexpr UINTN NAME_LENGTH = 64;

  UINT64 Events, PowerOns;
  Reached Seen;
  UINTN VariableCount;
  struct {
    CHAR16 Name[NAME_LENGTH];
    EFI_GUID Guid;
    UINT32 Attributes;
    UINTN Size;
    UINT8 Data[32 << 10];
  } Variables[256];

  void KeepVariables() {
    VariableCount = 0;
    CHAR16 Name[NAME_LENGTH] = {};
    EFI_GUID Guid;
    for (UINTN Size; Size = sizeof Name, gRT->GetNextVariableName(&Size, Name, &Guid) == EFI_SUCCESS;) {
      auto& Kept = Variables[VariableCount];
      const Bytes Data = VariableBytes(Name, Guid);
      std::ranges::copy(Name, Kept.Name);
      std::ranges::copy(Data, Kept.Data);
      Kept.Guid = Guid;
      Kept.Size = Data.size();
      Kept.Attributes = VariableAttributes(Name, Guid);
      if (Kept.Attributes & EFI_VARIABLE_NON_VOLATILE) ++VariableCount;
    }
  }

  void RestoreVariables() const {
    for (const auto& Kept : std::span{Variables, VariableCount})
      PutVariable(Kept.Name, Kept.Guid, {Kept.Data, Kept.Size}, Kept.Attributes);
  }
};

// Starts nearer to what takes a random user long to reach.
void VaryFirstPowerOn(Dice& Chance) {
  constexpr const char* Languages[] = {"fr-FR", "de-DE", "es-ES", "ru-RU", "ja-JP", "ko-KR", "zh-Hant", "zh-Hans"};
  if (Chance.OneIn(3)) {
    const char* Code = Chance.OneOf(Languages);
    PutVariable(u"PlatformLang", Board::OVERLAY_GUID, BytesAt(Code, strlen(Code) + 1));
  }
  SETUP_DATA Setup = Board::DEFAULT_SETUP;
  Setup.StartInDashboard = Chance.OneIn(3);
  Setup.NoPageSlide = Chance.OneIn(2);
  PutVariable(Setup.Name, Setup.Guid, BytesOf(Setup));
  const NETWORK_STACK_SETTINGS Stack{!Chance.OneIn(4)};
  PutVariable(Stack.Name, Stack.Guid, BytesOf(Stack));
  if (Chance.OneIn(8)) PutVariable(u"EnterNimoUpdate", UPDATE_REQUEST_GUID, Bytes{1}, VARIABLE_NV_BS);
  if (Chance.OneIn(2)) GiveLongestHardwareNames();
}

void InstallOptionalServices() {
  for (const auto Install :
       {Board::InstallHashService, Board::InstallTpm, Board::InstallLegacyBios, Board::InstallUnhealthyController})
    Install();
}

bool IsAdvancedPageUp() { return !gDialogOpen && gShownPage && gShownPage.Get() == gAdvancedPage.Get(); }

// Otherwise only a shortage of memory or a driver's request leads there, and neither comes while a dialog that runs
// its own loop waits for the user: such a dialog would go on above a page that has changed under it.
void OfferFrontPage() {
  if (IsAdvancedPageUp())
    InSetup([] {
      if (IsAdvancedPageUp()) ConfirmDiscardChanges();
    });
}

// The tab bar marks one tab: that of the form shown, or that of the favourites when the form was reached from there.
void ExpectTabOfShownPage() {
  if (!gAdvancedPage || gCurrentPage.Get() != gAdvancedPage.Get() || !gCurrentFormPage) return;
  const PAGE_DESCRIPTOR* Shown = GetPageByIndex(gActiveFormPage);
  SetupTreeNode* Bar = FindNodeById(gAdvancedPage, NODE_ADVANCED_TAB_BAR);
  if (!Shown || !Bar || !Bar->Widget) return;
  const PAGE_DESCRIPTOR* Top = gFavouriteNavigation ? FindPageByFormId(FORM_FAVOURITES) : &GetTopPage(*Shown);
  if (!Top) return;
  const SparedAllocations Spared;
  EXPECT_THAT(MarkedTabs(), testing::ElementsAre(std::u16string{ViewOf(GetPageTitle(*Top))}))
      << "on " << ToUtf8(ViewOf(BuildPagePath(*Shown)));
}

// In advanced mode some view of the page, or of the dialog above it, has the focus, from which the keys go on.
void ExpectFocusOnShownPage() {
  if (!gAdvancedPage || gCurrentPage.Get() != gAdvancedPage.Get() || !gShownPage || !gShownPage->Widget) return;
  const CView* Focus = CApplication::Instance().GetFocusList().GetFocus();
  const SparedAllocations Spared;
  EXPECT_TRUE(Focus && gShownPage->GetView()->Encloses(Focus)) << testing::PrintToString(ShownTexts());
}

// After a save, the stored boot order is the one that the dashboard's list last showed, unless another page changed the
// order since. The rows are known by the options that they report when dragged.
class DashboardBootOrder {
 public:
  void Note() {
    const auto Cached = CachedOrder(BOOT_OPTION_KIND);
    const std::vector<UINT16> Now(Cached.begin(), Cached.end());
    if (PoolUsage().InjectedFailures != 0) {
      Rows.clear();  // a row made on a second try carries no option, and a drag onto it is refused
    } else if (IsDashboardShown()) {
      if (std::optional<std::vector<UINT16>> AtRest = ShownRows())
        std::tie(Rows, CachedThen) = std::tuple(*AtRest, Now);
    } else if (Now != CachedThen) {
      Rows.clear();
    }
  }

  void ExpectSaved() {
    auto& Writes = VariableWrites();
    const bool Saved =
        std::find(Writes.begin() + std::min(Written, Writes.size()), Writes.end(), u"BootOrder") != Writes.end();
    Written = Writes.size();
    if (!Saved || Rows.empty()) return;
    const Bytes Stored = VariableBytes(u"BootOrder", EFI_GLOBAL_VARIABLE);
    std::vector<UINT16> Order(Stored.size() / sizeof(UINT16));
    memcpy(Order.data(), Stored.data(), Order.size() * sizeof(UINT16));
    // Hidden and disabled options have no row, and an option that went away while the list was shown has no place.
    std::erase_if(Order, [&](UINT16 Number) { return std::ranges::find(Rows, Number) == Rows.end(); });
    std::vector<UINT16> Kept = Rows;
    std::erase_if(Kept, [&](UINT16 Number) { return !FindBootOption(Number); });
    EXPECT_EQ(Order, Kept) << "the boot order saved is not the one the dashboard showed";
  }

 private:
  // From the top down; none while a row lacks its widget. Nothing while a row may be dragged or still moves to its
  // place: a drag left by a mode switch is no order shown.
  static std::optional<std::vector<UINT16>> ShownRows() {
    if (TabletButtons() != 0) return std::nullopt;
    const SetupTreeNode* Row = FindNodeById(gDashboardRoot, NODE_BOOT_OPTION);
    const CView* Items = Row && Row->Parent->Widget ? Row->Parent->Widget->GetFocusTarget() : nullptr;
    if (!Items) return std::vector<UINT16>{};
    std::vector<std::pair<INT32, UINT16>> Places;
    for (const CView& View : Items->Children()) Places.emplace_back(View.GetY(), static_cast<UINT16>(View.GetId()));
    std::ranges::sort(Places);
    for (UINTN Index = 2; Index < Places.size(); ++Index) {
      if (Places[Index].first - Places[Index - 1].first != Places[1].first - Places[0].first) return std::nullopt;
    }
    UINTN Nodes = 0;
    for (const SetupTreeNode* Each = Row->Parent->FirstChild; Each; Each = Each->Next) Nodes += Each->Widget != nullptr;
    std::vector<UINT16> Ids;
    for (const auto& [Y, Id] : Places) Ids.push_back(Id);
    return Ids.size() == Nodes ? Ids : std::vector<UINT16>{};
  }

  std::vector<UINT16> Rows, CachedThen;
  UINTN Written = SIZE_MAX;
};

// The clock dialog changes a field only to a number that the field showed as it was typed, by keys or the on-screen
// keyboard, one step from the number before, the running clock while it follows it, the last day of a month that lacks
// the day, or a year brought into its range; and it sets the clock only to what it showed, or to a number that a field
// showed typed and that leaving the field for Save committed.
class ClockDialogWatch {
 public:
  void Note() {
    const SparedAllocations Spared;
    EFI_TIME Clock{};
    gRT->GetTime(&Clock, nullptr);
    const std::vector<SetupTreeNode*> Nodes = ClockDialogFields();
    // Keys and clicks that waited behind a transition may all land between two looks, a digit typed and taken at once:
    // what they did is not judged.
    const bool WasHeld = std::exchange(InputHeld, CApplication::Instance().HasWaitingInput());
    const bool Judged = !WasHeld && !InputHeld;
    // A box above it, as for a number refused, hides it for a while; the field left for the box may then take what it
    // showed typed, so what was typed is kept.
    if (Nodes.size() != FIELD_COUNT) {
      if (std::exchange(IsShown, false) && Judged) ExpectClockSetOnlyToShown(Clock);
    } else {
      Fields Now{};
      for (UINTN Index = 0; Index < FIELD_COUNT; ++Index) Now[Index] = Nodes[Index]->Item->GetValue().As<UINT16>();
      if (Shown && Now != *Shown && Judged) ExpectExplained(*Shown, Now, Clock);
      Shown = Now;
      IsShown = true;
      NoteTyped(Nodes);
    }
    LastClock = Clock;
    LastNow = Host::Now();
  }

 private:
  static constexpr UINTN FIELD_COUNT = 6;
  enum { MONTH, DAY, YEAR, HOUR, MINUTE, SECOND };
  using Fields = std::array<UINT16, FIELD_COUNT>;

  static Fields FieldsOf(const EFI_TIME& Time) {
    return {Time.Month, Time.Day, Time.Year, Time.Hour, Time.Minute, Time.Second};
  }

  static INT64 SecondsOf(const Fields& Time) {
    // Days from the civil calendar, counted from 1 March of year 0.
    const INT64 Year = Time[YEAR] - (Time[MONTH] <= 2), Era = Year / 400, OfEra = Year - Era * 400;
    const INT64 OfYear = (153 * (Time[MONTH] + (Time[MONTH] > 2 ? -3 : 9)) + 2) / 5 + Time[DAY] - 1;
    const INT64 Days = Era * 146097 + OfEra * 365 + OfEra / 4 - OfEra / 100 + OfYear;
    return ((Days * 24 + Time[HOUR]) * 60 + Time[MINUTE]) * 60 + Time[SECOND];
  }

  // What each box shows while it is typed into, and last showed; an emptied box stands for 0.
  void NoteTyped(const std::vector<SetupTreeNode*>& Nodes) {
    for (UINTN Index = 0; Index < FIELD_COUNT; ++Index) {
      const CSetupItemWidget* Widget = Nodes[Index]->Widget;
      if (!Widget || Widget->GetIdentity() != &CEditBox::Identity) continue;
      const TextView Text = static_cast<const CEditBox*>(Widget)->Label->GetText();
      LastShown[Index].reset();
      if (Text.size() <= 4 && std::ranges::all_of(Text, [](CHAR16 Char) { return Char >= u'0' && Char <= u'9'; })) {
        Typed[Index].push_back(Text.empty() ? 0 : std::stoi(ToUtf8(Text)));
        if (!Text.empty()) LastShown[Index] = Typed[Index].back();  // emptied, it shows its number again on leaving
      }
    }
  }

  bool WasTyped(UINTN Index, UINT16 Number) const {
    const auto Near = [&](UINT16 Other) { return Number + 1 >= Other && Number <= Other + 1; };
    return std::ranges::any_of(Typed[Index], Near);
  }

  void ExpectExplained(const Fields& Before, const Fields& After, const EFI_TIME& Clock) {
    const Fields Running = FieldsOf(Clock), RanBefore = FieldsOf(LastClock);
    // It follows the clock at its own pace until a field is edited.
    const INT64 Seconds = SecondsOf(After);
    if (Seconds + 1 >= SecondsOf(RanBefore) && Seconds <= SecondsOf(Running)) return;
    for (UINTN Index = 0; Index < FIELD_COUNT; ++Index) {
      const UINT16 Number = After[Index];
      if (Number == Before[Index]) continue;
      const bool Explained =
          Number == Running[Index] || Number == RanBefore[Index] || WasTyped(Index, Number) ||
          (Number + 1 >= Before[Index] && Number <= Before[Index] + 1) ||
          (Index == DAY && Number == DaysInMonth(After[MONTH], After[YEAR]) && Before[DAY] > Number) ||
          (Index == YEAR && (Number == 1998 || Number == 2097) &&
           std::ranges::any_of(Typed[YEAR], [](UINT16 Year) { return Year < 1998 || Year > 2097; }));
      EXPECT_TRUE(Explained) << "The clock dialog's field " << Index << " went from " << Before[Index] << " to "
                             << Number << ", which it never showed typed";
      Typed[Index].clear();
    }
  }

  // Cancelled, the clock runs on; saved, it starts from what the dialog showed.
  void ExpectClockSetOnlyToShown(const EFI_TIME& Clock) {
    constexpr INT64 Slack = 3;
    const Fields Now = FieldsOf(Clock);
    // Only a box that still showed a number of its own, typed and not yet taken, commits it on the way out.
    Fields Committed = *Shown;
    for (UINTN Index = 0; Index < FIELD_COUNT; ++Index) Committed[Index] = LastShown[Index].value_or(Committed[Index]);
    const INT64 RunOn = SecondsOf(FieldsOf(LastClock)) + INT64((Host::Now() - LastNow) / Host::Seconds(1));
    const auto Near = [&](INT64 Seconds) { return std::abs(SecondsOf(Now) - Seconds) <= Slack; };
    if (Near(RunOn) || Near(SecondsOf(*Shown)) || Near(SecondsOf(Committed))) return;
    ADD_FAILURE() << "The clock dialog set the clock to " << testing::PrintToString(Now) << " while it showed "
                  << testing::PrintToString(*Shown);
  }

  std::optional<Fields> Shown;  // when it was last seen
  bool IsShown = false, InputHeld = false;
  std::array<std::vector<UINT16>, FIELD_COUNT> Typed;  // shown in each box since its number last changed
  std::array<std::optional<UINT16>, FIELD_COUNT> LastShown;
  EFI_TIME LastClock{};
  Host::Duration LastNow = 0;
};

int FailureCount() { return testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count(); }

class Walk : public testing::Test {
 protected:
  void Take(UINT64 Seed, UINT64 Events) {
    SCOPED_TRACE("TOVU_WALK_SEED=" + std::to_string(Seed));
    Kept.VariableCount = 0;
    Dice Seeds{Seed};
    for (const UINT64 End = Kept.Events + Events; Kept.Events < End; ++Kept.PowerOns) {
      const UINT64 OwnSeed = Seeds.Below(UINT32_MAX);
      if (!InChildProcess([&] { return RunFromPowerOn(OwnSeed, End - Kept.Events); })) return;
    }
  }

  // False when this power-on let nobody into setup, as after a password that the user does not know.
  bool RunFromPowerOn(UINT64 Seed, UINT64 Events) {
    constexpr Resolution OtherScreens[] = {{1024, 600}, {1920, 1080}, {1280, 1024}, {800, 600}};
    const auto Failed = [Earlier = FailureCount()] { return FailureCount() > Earlier; };
    Dice Chance{Seed};
    Kept.VariableCount ? Kept.RestoreVariables() : VaryFirstPowerOn(Chance);
    if (Chance.OneIn(5)) SetDisplayModes({Chance.OneOf(OtherScreens)});
    SetPollInterval(Milliseconds(10));
    const bool RunsShort = Chance.OneIn(3);
    static Desk Devices{Seed};  // the machine may be left running
    if (Chance.OneIn(2)) InstallOptionalServices();
    RandomUser User{Seed, Narrates};
    DashboardBootOrder BootOrder;
    ClockDialogWatch Clock;
    User.AfterEvent = [&] {
      if (!Failed()) ExpectTabOfShownPage();
      if (!Failed()) ExpectFocusOnShownPage();
      BootOrder.Note();
      if (!Failed()) Clock.Note();
    };
    StartBoard();

    const bool Entered = User.EnterSetup();
    UINTN Written = VariableWrites().size();
    while (User.Events < Events && !Failed() && User.EnterSetup()) {
      const Watchdog AgainstEndlessLoops;
      if (Chance.OneIn(25)) Devices.Disturb();
      if (Chance.OneIn(150)) OfferFrontPage();
      if (RunsShort && Chance.OneIn(4)) FailAllocations(Chance.Below(Chance.OneIn(2) ? 30 : 1000), 1 + Chance.Below(3));
      if (RunsShort && Chance.OneIn(20)) FailVariableWrites(Chance.Below(4), 1);
      const UINT64 Before = User.Events;
      User.Act();
      FailAllocations(0, 0);
      if (!Failed()) BootOrder.ExpectSaved();
      Kept.Seen.Note(User.Events - Before, Written);
      BltLog().clear();
    }
    FailVariableWrites(0, 0);
    if (const Watchdog AgainstEndlessLoops; !Failed() && !User.LeaveByKeys())
      ADD_FAILURE() << "No keys lead out of " << testing::PrintToString(ShownTexts());
    if (Failed()) printf("See %s\n", SaveScreenshot("walk-" + std::to_string(Seed)).c_str());
    Kept.Events += User.Events;
    Kept.KeepVariables();
    return Entered;
  }

  Lasting& Kept = SharedWithChildren<Lasting>();
  bool Narrates = false;
};

TEST_F(Walk, NothingBreaksAndKeysAlwaysLeadOut) {
  const auto FirstSeed = NumberFromEnvironment("TOVU_WALK_SEED"), Length = NumberFromEnvironment("TOVU_WALK_SECONDS");
  if (!FirstSeed && !Length) {
    for (const UINT64 Seed : {1, 2, 3, 4}) Take(Seed, SHORT_WALK_EVENTS);
    return;
  }
  Narrates = !Length;
  setvbuf(stdout, nullptr, _IOLBF, 0);
  const auto End = std::chrono::steady_clock::now() + std::chrono::seconds(Length.value_or(0));
  UINT64 Seed = FirstSeed.value_or(1);
  do {
    Take(Seed, LONG_WALK_EVENTS);
    printf("After seed %lu: %lu events, %lu power-ons\n", Seed++, Kept.Events, Kept.PowerOns);
    Kept.Seen.Print();
  } while (std::chrono::steady_clock::now() < End);
}

}  // namespace
