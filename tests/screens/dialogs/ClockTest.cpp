#include "platform/base/Scope.h"
#include "screens/dialogs/DateTimePopup.h"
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

TEST(DateTimePopup, FieldsAreBroughtIntoRange) {
  EnterSetup();
  const struct {
    EFI_TIME From;
    std::vector<Key> ToField;
    std::u16string Typed;
    std::array<int, 4> Expected;
  } Cases[] = {
      {{2024, 1, 31, 5}, {}, u"2", {2024, 2, 29, 5}},
      {{2024, 5, 31, 5}, {}, u"0", {2024, 1, 31, 5}},
      {{2024, 4, 1, 5}, {SCAN_RIGHT}, u"31", {2024, 4, 30, 5}},
      {{2024, 2, 29, 5}, {SCAN_LEFT}, u"2023", {2023, 2, 28, 5}},
      {{2024, 3, 1, 5}, {SCAN_LEFT}, u"2150", {2097, 3, 1, 5}},
      {{2024, 3, 1, 5}, {SCAN_LEFT}, u"1990", {1998, 3, 1, 5}},
      {{2024, 3, 1, 5}, {SCAN_DOWN}, u"24", {2024, 3, 1, 0}},
  };
  for (const auto& Case : Cases) {
    OpenAt(Case.From);
    for (const Key Stroke : Case.ToField) Press(Stroke);
    Type(Case.Typed);
    ClickText(u"Save");
    EXPECT_EQ(Clock(), Case.Expected);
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

}  // namespace
