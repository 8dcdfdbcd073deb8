#include "platform/base/Scope.h"
#include "screens/dialogs/DateTimePopup.h"
#include "tests/host/Memory.h"
#include "tests/host/Screen.h"
#include "tests/support/RunningSetup.h"

namespace {

using namespace Host;

void OpenAt(EFI_TIME Time) {
  gRT->SetTime(&Time);
  InSetup(OpenDateTimePopup);
}

std::array<int, 4> Clock() {
  EFI_TIME Time;
  gRT->GetTime(&Time, nullptr);
  return {Time.Year, Time.Month, Time.Day, Time.Hour};
}

// The keys that lead from the month, where the dialog starts, to each field.
const std::vector<Key> ToMonth, ToDay{SCAN_RIGHT}, ToYear{SCAN_LEFT}, ToHour{SCAN_DOWN},
    ToMinute{SCAN_DOWN, SCAN_RIGHT}, ToSecond{SCAN_DOWN, SCAN_LEFT};

TEST(DateTimePopup, AMonthOrAYearThatLacksTheDayEndsTheMonthThereAndTheYearIsBroughtIntoRange) {
  EnterSetup();
  const struct {
    EFI_TIME From;
    std::vector<Key> ToField;
    std::u16string Typed;
    std::array<int, 4> Expected;
  } Cases[] = {
      {{2024, 1, 31, 5}, ToMonth, u"2", {2024, 2, 29, 5}},   {{2024, 5, 31, 5}, ToMonth, u"4", {2024, 4, 30, 5}},
      {{2024, 2, 29, 5}, ToYear, u"2023", {2023, 2, 28, 5}}, {{2024, 3, 1, 5}, ToYear, u"2150", {2097, 3, 1, 5}},
      {{2024, 3, 1, 5}, ToYear, u"1990", {1998, 3, 1, 5}},   {{2024, 3, 1, 5}, ToHour, u"23", {2024, 3, 1, 23}},
  };
  for (const auto& Case : Cases) {
    OpenAt(Case.From);
    for (const Key Stroke : Case.ToField) Press(Stroke);
    Type(Case.Typed);
    ClickText(u"Save");
    EXPECT_EQ(Clock(), Case.Expected);
  }
}

// Each is refused by the same box as every other number out of range, with Enter or by leaving the field, and the
// clock keeps the time that the dialog showed.
TEST(DateTimePopup, ANumberThatTheFieldCannotHoldIsRefusedAndSetsNothing) {
  EnterSetup();
  const EFI_TIME From{2024, 4, 10, 10, 32, 5};
  const struct {
    std::vector<Key> ToField;
    std::u16string Typed;
    Key Leaving;
  } Cases[] = {
      {ToHour, u"25", u'\r'},   {ToHour, u"99", SCAN_RIGHT}, {ToMinute, u"75", u'\r'},
      {ToSecond, u"88", u'\r'}, {ToDay, u"31", u'\r'},       {ToDay, u"0", SCAN_DOWN},
      {ToMonth, u"13", u'\r'},  {ToMonth, u"0", SCAN_RIGHT}, {ToYear, u"3000", u'\r'},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(ToUtf8(Case.Typed));
    OpenAt(From);
    for (const Key Stroke : Case.ToField) Press(Stroke);
    Type(Case.Typed);
    Press(Case.Leaving);
    EXPECT_TRUE(Shows(u"Invalid Input Range"));
    Press(u'\r');
    EXPECT_FALSE(Shows(u"Invalid Input Range"));
    EXPECT_FALSE(Shows(Case.Typed));
    ClickText(u"Save");
    EFI_TIME Now;
    gRT->GetTime(&Now, nullptr);
    EXPECT_EQ((std::array{Now.Year, UINT16{Now.Month}, UINT16{Now.Day}, UINT16{Now.Hour}, UINT16{Now.Minute}}),
              (std::array<UINT16, 5>{2024, 4, 10, 10, 32}));
    EXPECT_NEAR(Now.Second, From.Second, 2);
  }
}

TEST(DateTimePopup, FollowsTheClockUntilAFieldIsEditedAndReportsARefusal) {
  EnterSetup();
  OpenAt({2024, 6, 15, 10, 20, 58});
  RunFor(Seconds(3));
  EXPECT_TRUE(Shows(u"21"));
  Type(u"7");
  const auto Frozen = ShownTexts();
  RunFor(Seconds(3));
  EXPECT_EQ(ShownTexts(), Frozen);

  const ScopedValue Refusing{gRT->SetTime, [](const EFI_TIME*) EFIAPI -> EFI_STATUS { return EFI_DEVICE_ERROR; }};
  ClickText(u"Save");
  EXPECT_TRUE(Shows(u"The clock could not be set."));
  Press(u'\r');
  ClickText(u"Cancel");
  EXPECT_EQ(Clock(), (std::array{2024, 6, 15, 10}));
}

// Short of memory at any point, a step or a typed digit either lands and shows or is not taken at all: the field never
// takes a number that its box did not show.
TEST(DateTimePopup, ShortOfMemoryAFieldTakesOnlyWhatItsBoxShows) {
  EnterSetup();
  for (UINTN Successes = 0; Successes < 40; ++Successes) {
    SCOPED_TRACE(Successes);
    OpenAt({2024, 6, 15, 10, 31, 29});
    Press(SCAN_DOWN);
    Press(SCAN_RIGHT);
    FailAllocations(Successes, 1);
    Press(u'+');
    FailAllocations(0, 0);
    if (Shows(u"Invalid Input Range")) Press(u'\r');
    const auto Stepped = ShownTexts();
    EXPECT_TRUE(std::ranges::count(Stepped, u"31") + std::ranges::count(Stepped, u"32") == 1)
        << testing::PrintToString(Stepped);
    ClickText(u"Cancel");
  }
  // The hour and the second, counted back from the button after them.
  const auto Shown = [](UINTN BeforeSave) {
    const auto Texts = ShownTexts();
    return *std::prev(std::ranges::find(Texts, u"Save"), BeforeSave);
  };
  constexpr UINTN SECOND = 1, HOUR = 5;
  for (UINTN Successes = 0; Successes < 40; ++Successes) {
    SCOPED_TRACE(Successes);
    OpenAt({2024, 6, 15, 10, 31, 29});
    for (const Key Stroke : ToSecond) Press(Stroke);
    Type(u"1");
    FailAllocations(Successes, 1);
    Type(u"3");
    FailAllocations(0, 0);
    const std::u16string Typed = Shown(SECOND);
    Press(SCAN_DOWN);
    if (Shows(u"Invalid Input Range")) Press(u'\r');
    EXPECT_EQ(Shown(SECOND), Typed);
    ClickText(u"Cancel");
  }
  // The first digit replaces the number shown; one that cannot be shown leaves the number, which Enter then keeps.
  for (UINTN Successes = 0; Successes < 40; ++Successes) {
    SCOPED_TRACE(Successes);
    OpenAt({2024, 6, 15, 21, 31, 29});
    for (const Key Stroke : ToHour) Press(Stroke);
    FailAllocations(Successes, 1);
    Type(u"2");
    FailAllocations(0, 0);
    const std::u16string Typed = Shown(HOUR);
    Press(u'\r');
    EXPECT_EQ(Shown(HOUR), Typed);
    ClickText(u"Cancel");
  }
}

}  // namespace
