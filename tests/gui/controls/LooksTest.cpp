// Every control in the setup's own styles: its five looks, and its building without memory.
#include "artwork/Controls.h"
#include "gui/widgets/buttons/CheckBox.h"
#include "gui/widgets/editors/Calendar.h"
#include "gui/widgets/editors/DateTimeEditor.h"
#include "gui/widgets/editors/EditBox.h"
#include "gui/widgets/gauges/Graph.h"
#include "gui/widgets/gauges/RangeBar.h"
#include "gui/widgets/lists/DropDown.h"
#include "gui/widgets/pictures/BusySpinner.h"
#include "screens/Theme.h"
#include "tests/gui/controls/ControlFixture.h"
#include "tests/host/Memory.h"

namespace {

using A = Attribute;

constexpr INT32 CELL_WIDTH = 200, CELL_HEIGHT = 44;
constexpr EFI_TIME LEAP_DAY{2024, 2, 29, 7, 5, 9};

class Looks : public ControlFixture {
 protected:
  template <class T, UINTN Count>
  T* Add(const Properties<Count>& Style, VALUE_KIND Kind, TypedValue Value, Ref<CQuestionData> Data = nullptr) {
    // The control starts 16 in from the left of its cell, so its width of 184 ends where the next
    // column begins.
    T* Widget = Make<T>(Pages(), At(Next.X + 16, Next.Y + 8), Size(184, Theme::FieldHeight), Style);
    if (Widget) Give(Widget, Kind, std::move(Value), std::move(Data));
    // The place is used up even if the widget could not be made, so the rows below keep their
    // positions.
    Next.Y += CELL_HEIGHT;
    return Widget;
  }

  // Null where the memory ran out.
  std::vector<CSetupItemWidget*> AddColumn() {
    const auto Text = [] { return TypedValue::FromText(u"Boot option"); };
    const auto Lettering =
        TextColors({Theme::Text, Theme::Accent, Theme::Greyed, Theme::AccentBright, Theme::AccentBright});
    // A braced list is evaluated from left to right, so the order here is the order of the rows on
    // the screen. Row 5 in a failure message is the edit box.
    return {
        Add<CLabel>(Join(Theme::Body, Lettering), VALUE_KIND_STRING, Text()),
        Add<CButton>(Theme::Button, VALUE_KIND_STRING, Text()),
        Add<CButton>(Join(Theme::ToolButton, With(Attribute::IconImage, PICTURE_CLOCK)), VALUE_KIND_STRING, Text()),
        Add<CCheckBox>(Theme::Switch, VALUE_KIND_BOOLEAN, TypedValue::FromNumber(1)),
        Add<CCheckBox>(Theme::Switch, VALUE_KIND_BOOLEAN, TypedValue::FromNumber(0)),
        Add<CEditBox>(Theme::Field, VALUE_KIND_UINT16, TypedValue::FromNumber(3200), CQuestionData::Create()),
        Add<CCalendar>(Join(Size(184, 40), Lettering), VALUE_KIND_NONE, {}),
        Add<CDateEditor>(Theme::Field, VALUE_KIND_DATE, TypedValue::FromTime(LEAP_DAY)),
        Add<CDropDown>(Theme::DropDown, VALUE_KIND_OPTION, TypedValue::FromNumber(1), NumberedOptions(25)),
    };
  }

  Point Next;
};

TEST_F(Looks, FocusHoverAndGreyingEachShow) {
  AddView(Pages(), {0, 0, 1024, 768}, Theme::Panel);
  std::vector<CSetupItemWidget*> Column;
  // Each look gets a column of its own. Five columns of 200 fit into the width of 1024.
  for (const Look Which : ALL_LOOKS) {
    Column = AddColumn();
    for (CSetupItemWidget* Widget : Column) {
      // The handlers are called directly, since the focus and the pointer could not rest on a
      // whole column at once. HoverFocused matches both conditions and gets both calls.
      if (Which == Look::Focused || Which == Look::HoverFocused) Widget->OnFocusGained();
      if (Which == Look::Hover || Which == Look::HoverFocused) Widget->OnPointerHover({});
      if (Which == Look::Greyed) Widget->SetState(WidgetState::Greyed);
    }
    Next = {Next.X + CELL_WIDTH, 0};
  }
  Screenshot("control_looks");

  for (INT32 Row = 0; Row < std::ssize(Column); ++Row) {
    for (const INT32 Shown : {1, 2, 3, 4}) {
      bool Differs = false;
      // The comparison skips the 8 above the control. One pixel that differs from the same place
      // in the first column is enough.
      for (INT32 Y = Row * CELL_HEIGHT + 8; Y < (Row + 1) * CELL_HEIGHT; ++Y) {
        for (INT32 X = 0; X < CELL_WIDTH; ++X)
          Differs |= Host::ColorAt(X, Y) != Host::ColorAt(X + Shown * CELL_WIDTH, Y);
      }
      EXPECT_TRUE(Differs) << "row " << Row << ", look " << Shown;
    }
  }
}

TEST_F(Looks, OpenControlsLeaveNoStalePixels) {
  AddView(Pages(), {0, 0, 1024, 768}, Theme::Panel);
  Click(Add<CDropDown>(Theme::DropDown, VALUE_KIND_OPTION, TypedValue::FromNumber(1), NumberedOptions(25)));
  MoveTo({60, 130});
  Next = {CELL_WIDTH, 0};
  auto* Date = Add<CDateEditor>(Join(Theme::Field, Width(240)), VALUE_KIND_DATE, TypedValue::FromTime(LEAP_DAY));
  // The editor is opened by direct calls because moving the real focus would close the drop-down
  // beside it, and both have to be open together.
  Date->OnFocusGained();
  Date->HandleKey(ORV_ACTION_SELECT);
  Next.Y = 160;
  Add<CListBox>(Theme::List, VALUE_KIND_OPTION, TypedValue::FromNumber(1), NumberedOptions(4))->OnFocusGained();
  Next = {460, 0};
  Add<CRangeBar>(Join(Height(8), Background(Theme::Line), With(A::AccentColor, Theme::Accent)), VALUE_KIND_UINT32,
                 TypedValue::FromNumber(60));
  Add<CBusySpinner>(Size(48, 48), VALUE_KIND_NONE, {});
  Next = {700, 0};
  Add<CGraph>(Join(Size(200, 200), TextColor(Theme::Secondary), With(A::AccentColor, Theme::Accent),
                   With(A::StartAngle, 135), With(A::EndAngle, 405), With(A::DialFile, &PICTURE_FILE_DIAL),
                   With(A::NeedleFile, &PICTURE_FILE_DIAL_NEEDLE), With(A::SecondNeedleFile, &PICTURE_FILE_DIAL_MARK)),
              VALUE_KIND_UINT16, TypedValue::FromNumber(640));
  Screenshot("controls_open");
  EXPECT_TRUE(ScreenIsUpToDate());
}

TEST_F(Looks, EachAllocationMayFail) {
  const auto Build = [this] {
    Next = {};
    for (CSetupItemWidget* Widget : AddColumn()) {
      // A widget that ran out of memory while being made is null and is passed over, while the
      // rest of the column is still tried.
      if (!Widget) continue;
      App.SetFocus(Widget->GetView());
      for (const ORV_ACTION Action : {ORV_ACTION_PLUS, ORV_ACTION_SELECT, ORV_ACTION_DOWN, ORV_ACTION_SELECT}) {
        Widget->HandleKey(Action);
      }
      Widget->GetView()->RemoveFromParent();
    }
    // Removed views are released here, so that the block count taken after Build does not include
    // them.
    CView::FreeDead();
  };
  // The first run makes whatever is allocated once and then kept, so those blocks belong to the
  // count that later runs are measured against.
  Build();
  const UINTN Blocks = Host::PoolUsage().Blocks;
  // Each round lets a number of allocations succeed and fails the next one. If Build makes N
  // allocations, rounds 0 to N - 1 inject one failure each. Round N injects none, so the total
  // falls behind the counter and the loop ends.
  for (UINTN Successes = 0; Host::PoolUsage().InjectedFailures == Successes; ++Successes) {
    Host::FailAllocations(Successes, 1);
    Build();
    ASSERT_EQ(Host::PoolUsage().Blocks, Blocks) << "failing allocation " << Successes;
  }
  // The last round leaves a failure armed that was never used. It is cleared here, or a later
  // allocation would meet it.
  Host::FailAllocations(0, 0);
}

}  // namespace
