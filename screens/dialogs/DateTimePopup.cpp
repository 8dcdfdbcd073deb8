#include "screens/dialogs/DateTimePopup.h"

#include "engine/lib/Dates.h"
#include "gui/widgets/editors/TimeFields.h"
#include "gui/widgets/pages/PageContainer.h"
#include "screens/dialogs/Dialog.h"
#include "screens/dialogs/MessageBox.h"
#include "strings/Boxes.h"
#include "strings/Dialogs.h"

namespace {

enum : NODE_ID {
  NODE_TITLE = 1,
  NODE_HINT,
  NODE_DATE_ROW,
  NODE_TIME_ROW,
  NODE_BUTTON_ROW,
  NODE_SAVE,
  NODE_CANCEL,
  // The date and the time have the same three columns.
  NODE_LEFT_LABEL,
  NODE_MIDDLE_LABEL,
  NODE_RIGHT_LABEL,
  NODE_LEFT_FIELD,
  NODE_LEFT_MARK,
  NODE_MIDDLE_FIELD,
  NODE_RIGHT_MARK,
  NODE_RIGHT_FIELD,
};

constexpr UINT16 FIRST_YEAR = 1998, LAST_YEAR = 2097;
// The year may be typed a little wider, and is then brought into its own range.
constexpr UINT16 FIRST_TYPED_YEAR = 1970, LAST_TYPED_YEAR = 2999;

SetupPage gDateTimePopup;
EFI_TIME gClockCopy;
bool gClockLive;  // the copy follows the running clock until a field is edited

// One number of the copy. A number that the field cannot hold is refused by its box, as in every number box, and the
// copy keeps what it had.
template <TimeField Shown>
class ClockField final : public SetupItem {
 public:
  VALUE_KIND GetValueKind() const override { return VALUE_KIND_UINT16; }
  TypedValue GetValue() override { return TypedValue::FromNumber(GetTimeField(gClockCopy, Shown)); }

  Ref<CQuestionData> BuildValueDescriptor() override {
    Ref<CQuestionData> Limits = CQuestionData::Create();
    if (!Limits) return {};
    const TimeFieldRange Range = GetTimeFieldRange(gClockCopy, Shown);
    Limits->Minimum = Shown == TimeField::Year ? FIRST_TYPED_YEAR : Range.First;
    Limits->Maximum = Shown == TimeField::Year ? LAST_TYPED_YEAR : Range.Last;
    Limits->Step = 1;
    return Limits;
  }

  void OnEvent(WidgetEvent& Event) override {
    if (Event.Code == WIDGET_EVENT_EDIT_STARTED) gClockLive = false;
    SetupItem::OnEvent(Event);
  }

  void OnActivated(WidgetEvent& Event) override {
    if (!Event.Number) return;
    const UINT16 Typed = *Event.Number;
    SetTimeField(gClockCopy, Shown, Shown == TimeField::Year ? std::clamp(Typed, FIRST_YEAR, LAST_YEAR) : Typed);
    // A month or a year that lacks the day ends the month there.
    gClockCopy.Day = std::min(gClockCopy.Day, DaysInMonth(gClockCopy.Month, gClockCopy.Year));
    Node->Mark(NODE_RESET_VALUE);
    RereadSetupTree(gDateTimePopup);
  }
};

class DateTimeRoot final : public SetupItem {
  void OnTimer() override {
    if (gClockLive && !EFI_ERROR(gRT->GetTime(&gClockCopy, nullptr))) RereadSetupTree(Node);
  }
};

void SaveDateTime() {
  if (EFI_ERROR(gRT->SetTime(&gClockCopy))) {
    ShowMessageBoxById(STR_ERROR, STR_CLOCK_NOT_SET, MESSAGE_BOX_OK);
  } else {
    ReturnToCurrentPage();
  }
}

constexpr MenuItemTemplate DateTimeRows[] = {
    {NODE_TITLE, NO_PARENT, WIDGET_TYPE_LABEL, Caption(STR_CLOCK_TITLE)},
    {NODE_HINT, NO_PARENT, WIDGET_TYPE_LABEL, Caption(STR_CLOCK_HINT)},

    {NODE_DATE_ROW, NO_PARENT, WIDGET_TYPE_PAGE_CONTAINER},
    {NODE_LEFT_LABEL, NODE_DATE_ROW, WIDGET_TYPE_LABEL, Caption(STR_CLOCK_MONTH)},
    {NODE_MIDDLE_LABEL, NODE_DATE_ROW, WIDGET_TYPE_LABEL, Caption(STR_CLOCK_DAY)},
    {NODE_RIGHT_LABEL, NODE_DATE_ROW, WIDGET_TYPE_LABEL, Caption(STR_CLOCK_YEAR)},
    {NODE_LEFT_FIELD, NODE_DATE_ROW, WIDGET_TYPE_EDIT_BOX, ItemOf<ClockField<TimeField::Month>>()},
    {NODE_LEFT_MARK, NODE_DATE_ROW, WIDGET_TYPE_LABEL, Caption(STR_CLOCK_DATE_MARK)},
    {NODE_MIDDLE_FIELD, NODE_DATE_ROW, WIDGET_TYPE_EDIT_BOX, ItemOf<ClockField<TimeField::Day>>()},
    {NODE_RIGHT_MARK, NODE_DATE_ROW, WIDGET_TYPE_LABEL, Caption(STR_CLOCK_DATE_MARK)},
    {NODE_RIGHT_FIELD, NODE_DATE_ROW, WIDGET_TYPE_EDIT_BOX, ItemOf<ClockField<TimeField::Year>>()},

    {NODE_TIME_ROW, NO_PARENT, WIDGET_TYPE_PAGE_CONTAINER},
    {NODE_LEFT_LABEL, NODE_TIME_ROW, WIDGET_TYPE_LABEL, Caption(STR_CLOCK_HOUR)},
    {NODE_MIDDLE_LABEL, NODE_TIME_ROW, WIDGET_TYPE_LABEL, Caption(STR_CLOCK_MINUTE)},
    {NODE_RIGHT_LABEL, NODE_TIME_ROW, WIDGET_TYPE_LABEL, Caption(STR_CLOCK_SECOND)},
    {NODE_LEFT_FIELD, NODE_TIME_ROW, WIDGET_TYPE_EDIT_BOX, ItemOf<ClockField<TimeField::Hour>>()},
    {NODE_LEFT_MARK, NODE_TIME_ROW, WIDGET_TYPE_LABEL, Caption(STR_CLOCK_TIME_MARK)},
    {NODE_MIDDLE_FIELD, NODE_TIME_ROW, WIDGET_TYPE_EDIT_BOX, ItemOf<ClockField<TimeField::Minute>>()},
    {NODE_RIGHT_MARK, NODE_TIME_ROW, WIDGET_TYPE_LABEL, Caption(STR_CLOCK_TIME_MARK)},
    {NODE_RIGHT_FIELD, NODE_TIME_ROW, WIDGET_TYPE_EDIT_BOX, ItemOf<ClockField<TimeField::Second>>()},

    {NODE_BUTTON_ROW, NO_PARENT, WIDGET_TYPE_PAGE_CONTAINER},
    {NODE_SAVE, NODE_BUTTON_ROW, WIDGET_TYPE_BUTTON, Command(STR_CLOCK_SAVE, SaveDateTime)},
    {NODE_CANCEL, NODE_BUTTON_ROW, WIDGET_TYPE_BUTTON, Command(STR_CANCEL, ReturnToCurrentPage)},
};

constexpr auto LabelStyle = Join(Theme::Tiny, Size(90, 18));
constexpr auto FieldStyle = Join(Theme::Field, Size(70, 46), Font(18), With(Attribute::CommitOnChange));
constexpr auto MarkStyle = Join(Theme::Note, Size(22, 46), Font(24), Align(Alignment::Center));

constexpr LayoutRun DateTimeLayout[] = {
    {NODE_TITLE, Theme::DialogTitle, At(254, 224), Width(512), FitHeight()},
    {NODE_HINT, Theme::Note, At(254, 255), Width(512), FitHeight()},
    {NODE_DATE_ROW, At(0, 306), Size(1024, 80), With(Attribute::KeyMode, PageKeyMode::RowPassDown)},
    {NODE_TIME_ROW, At(0, 392), Size(1024, 80), With(Attribute::KeyMode, PageKeyMode::RowPassBoth)},
    {NODE_BUTTON_ROW, At(0, 512), Size(1024, 80), With(Attribute::KeyMode, PageKeyMode::RowPassUp)},
    {NODE_SAVE, Theme::DialogOkButton, At(493, 10)},
    {NODE_CANCEL, Theme::DialogButton, At(633, 10)},
    {NODE_LEFT_LABEL, LabelStyle, At(370, 14)},
    {NODE_MIDDLE_LABEL, LabelStyle, At(462, 14)},
    {NODE_RIGHT_LABEL, LabelStyle, At(554, 14)},
    {NODE_LEFT_FIELD, FieldStyle, At(370, 34)},
    {NODE_LEFT_MARK, MarkStyle, At(440, 34)},
    {NODE_MIDDLE_FIELD, FieldStyle, At(462, 34)},
    {NODE_RIGHT_MARK, MarkStyle, At(532, 34)},
    {NODE_RIGHT_FIELD, FieldStyle, At(554, 34)},
};

}  // namespace

void OpenDateTimePopup() {
  gClockLive = true;
  gRT->GetTime(&gClockCopy, nullptr);
  if (BuildDialog(gDateTimePopup, {216, 351}, DateTimeRows, DateTimeLayout, ItemOf<DateTimeRoot>()))
    ShowSetupPage(gDateTimePopup);
}
