// The date and time editors, and the calendar tile.
#include "gui/widgets/editors/Calendar.h"
#include "gui/widgets/editors/DateTimeEditor.h"
#include "gui/widgets/rows/ItemRowContainer.h"
#include "gui/widgets/scrolling/VerticalListContainer.h"
#include "tests/gui/controls/ControlFixture.h"

namespace {

const RecordedEvent PAUSED{WIDGET_EVENT_TIMER, REFRESH_PAUSE}, RESUMED{WIDGET_EVENT_TIMER, REFRESH_RESUME};

// The time travels as the raw bytes of the whole structure and not as a number, so a comparison
// covers the date and the time fields alike.
RecordedEvent Set(const EFI_TIME& Time) {
  return {WIDGET_EVENT_ACTIVATED, {}, {BytesOf(Time).begin(), BytesOf(Time).end()}};
}

class DateTime : public ControlFixture {
 protected:
  template <class T>
  T* Add(const EFI_TIME& Time) {
    T* Editor = Make<T>(Pages(), Size(240, 34));
    // Whatever is not a CDateEditor is given a time.
    Give(Editor, std::is_same_v<T, CDateEditor> ? VALUE_KIND_DATE : VALUE_KIND_TIME, TypedValue::FromTime(Time));
    Focus(Editor);
    return Editor;
  }

  // The letters stand for the arrow keys.
  void Play(std::string_view Keys) {
    const std::map<char, Host::Key> Arrows{{'u', SCAN_UP}, {'d', SCAN_DOWN}, {'l', SCAN_LEFT}, {'r', SCAN_RIGHT}};
    // A character without an entry in the map is pressed as itself, which lets Enter and Tab stand
    // among the arrow letters.
    for (const char Key : Keys) Press(Arrows.contains(Key) ? Arrows.at(Key) : Host::Key{static_cast<CHAR16>(Key)});
  }
};

// The editor opens on the day; right leads to the month and then the year, and left from the day
// wraps round to the year. A day too high for the new month is cut: 31 March with "ru" becomes 30
// April. Nothing carries: December goes to January of the same year, and the year wraps between
// 2100 and 1990.
TEST_F(DateTime, DaysFollowTheCalendar) {
  const struct {
    EFI_TIME From;
    std::string_view Keys;
    EFI_TIME To;
  } Cases[] = {
      {{2023, 2, 28}, "u", {2023, 2, 1}},   {{2024, 2, 28}, "u", {2024, 2, 29}},  {{2024, 2, 29}, "u", {2024, 2, 1}},
      {{2000, 2, 28}, "u", {2000, 2, 29}},  {{2100, 2, 28}, "u", {2100, 2, 1}},   {{2024, 3, 1}, "d", {2024, 3, 31}},
      {{2024, 3, 31}, "ru", {2024, 4, 30}}, {{2024, 2, 29}, "lu", {2025, 2, 28}}, {{2024, 12, 5}, "ru", {2024, 1, 5}},
      {{2100, 1, 1}, "rru", {1990, 1, 1}},  {{1990, 1, 1}, "ldru", {2100, 1, 2}},
  };
  CDateEditor* Editor = Add<CDateEditor>({});
  for (const auto& Case : Cases) {
    Editor->SetValue(TypedValue::FromTime(Case.From));
    // The first Enter opens the editor and the last one commits. One editor serves all the cases,
    // so each must leave it closed.
    Play("\r" + std::string{Case.Keys} + "\r");
    EXPECT_THAT(TakeEvents(), ElementsAre(PAUSED, Set(Case.To), RESUMED)) << &Case - Cases;
  }
  // The label puts the month first: this is 2 January, the result of the last case.
  EXPECT_EQ(Editor->ValueLabel->GetText(), u"01/02/2100");
}

TEST_F(DateTime, ThePointerAloneSetsATimeAndItsFieldsWrapWithoutCarrying) {
  CTimeEditor* Editor = Add<CTimeEditor>({2024, 5, 6, 23, 0, 59});
  Click(Editor);
  // From 23:00:59 the hour goes up to 0, the minute down to 59 and the second up to 0. The hour
  // ignores the minute's wrap, and the date stays 6 May.
  Click(Editor->Columns[0].Increment);
  Click(Editor->Columns[1].Decrement);
  Click(Editor->Columns[2].Field);
  Press(SCAN_UP);
  Click(Editor->SetButton);
  EXPECT_THAT(Events, ElementsAre(PAUSED, Set({2024, 5, 6, 0, 59, 0}), RESUMED));
  EXPECT_EQ(Editor->GetView()->GetHeight(), 34);
}

TEST_F(DateTime, EveryWayOutResumesTheRefreshAndWritesNothing) {
  CDateEditor* Editor = Add<CDateEditor>({2024, 5, 6});
  const CWidget* Other = AddOther();
  // The flag marks the ways that go through Cancel. Those report an activation without any bytes,
  // so there is no time in it to write. The last way reaches Cancel by keys alone.
  const std::pair<std::function<void()>, bool> Ways[] = {
      {[&] { Press(SCAN_ESC); }, false},  {[&] { Click(Point{600, 600}); }, false},
      {[&] { Focus(Other); }, false},     {[&] { Click(Editor->CancelButton); }, true},
      {[&] { Play("\t\t\td\r"); }, true},
  };
  for (const auto& [Leave, Cancels] : Ways) {
    Focus(Editor);
    // Up moves the day from 6 to 7 before leaving, so the check for 6 below proves that the edit
    // was thrown away.
    Play("\ru");
    Leave();
    EXPECT_EQ(TakeEvents(), (Cancels ? std::vector{PAUSED, ACTIVATED, RESUMED} : std::vector{PAUSED, RESUMED}));
    EXPECT_EQ(Editor->GetValue().As<EFI_TIME>().Day, 6);
  }
}

TEST_F(DateTime, InTheLastRowOfAListItOpensWhollyInSightAndGivesTheRoomBack) {
  auto* List = Make<CVerticalListContainer>(Pages(), Size(400, 200));
  // This row takes 160 of the 200, and the closed editor 34 more. Only 6 are left below it, so the
  // list has to scroll when the editor opens.
  Make<CItemRowContainer>(List->GetFocusTarget(), Size(400, 160));
  auto* Row = Make<CItemRowContainer>(List->GetFocusTarget(), Size(400, 0), With(Attribute::FitHeight));
  auto* Editor = Make<CDateEditor>(Row->GetFocusTarget(), Size(240, 34));
  Give(Editor, VALUE_KIND_DATE, TypedValue::FromTime({2024, 5, 6}));
  Focus(Editor);
  Press(u'\r');
  // The check needs the scroll to have ended.
  RunFor(200);
  EXPECT_TRUE(List->GetView()->GetRect().Contains(Editor->SetButton->GetView()->GetRect()));
  Press(SCAN_ESC);
  RunFor(200);
  EXPECT_EQ(Row->GetView()->GetRect(), Rect::FromSize(0, 160, 400, 34));
}

TEST_F(DateTime, TheTileFollowsTheClockOverMidnightAndReportsOncePerActivation) {
  EFI_TIME Eve{2012, 12, 31, 23, 59, 59};
  // The clock is set before the tile is made, one second short of midnight on a Monday. Running
  // for 1200 then carries the date, the time and the weekday over together.
  ASSERT_EQ(gRT->SetTime(&Eve), EFI_SUCCESS);
  auto* Tile = Make<CCalendar>(Pages(), Size(170, 40));
  Enable(*Tile);
  EXPECT_EQ(Tile->WeekdayLabel->GetText(), u"Monday");
  RunFor(1200);
  EXPECT_EQ(Tile->DateLabel->GetText(), u"01/01/2013");
  EXPECT_EQ(Tile->TimeLabel->GetText(), u"00:00");
  EXPECT_EQ(Tile->WeekdayLabel->GetText(), u"Tuesday");

  Focus(Tile);
  Press(u'\r');
  Click(Tile);
  // The button lies inside the tile, so a click on it could count for both. Three activations in
  // all mean one for each action.
  Click(Tile->Button);
  EXPECT_EQ(Events, std::vector(3, ACTIVATED));
}

}  // namespace
