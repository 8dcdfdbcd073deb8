/*
 * Keeps a tile with date, weekday and time up to date from the firmware's clock. Build creates the
 * labels and the button and starts the timer that calls ReadClock; ApplyAttributes then styles and
 * places them and reads the clock at once, without waiting for a tick. Clicks on the tile and
 * events of its button both end in Activate.
 */
#include "gui/widgets/editors/Calendar.h"

#include "artwork/Controls.h"
#include "engine/lib/Dates.h"
#include "engine/lib/HiiString.h"
#include "gui/core/render/Display.h"
#include "gui/widgets/labels/Caption.h"

namespace {

constexpr Argb TEXT_COLOR = 0xFFFFFFFF;
constexpr UINT32 REFRESH_TICKS = 1;

// In design units. The date and the weekday share a column, which takes what a wider tile has to spare.
constexpr INT32 SMALL_FONT_SIZE = 12, TIME_FONT_SIZE = 32;
constexpr INT32 COLUMN_WIDTH = 70, LINE_HEIGHT = 15, DATE_DROP = 4;
constexpr INT32 TIME_WIDTH = 82, TIME_HEIGHT = 36, TIME_LIFT = 2;
constexpr INT32 BUTTON_SIZE = 18;

// MiddleY is the vertical centre, not the top: a height of 15 around 45 starts at 45 - 7 = 38.
void PlaceAround(const CTextLabel* Label, INT32 X, INT32 MiddleY, INT32 Width, INT32 Height) {
  Label->GetView()->SetSize(Width, Height);
  Label->GetView()->SetPosition({X, MiddleY - Height / 2});
}

}  // namespace

CCalendar::CCalendar() { TextColors.Normal = TEXT_COLOR; }

bool CCalendar::Build() {
  if (!CResponsiveWidget::Build()) return false;
  TimeLabel = MakeLineCaption(ContentView, TIME_FONT_SIZE, Alignment::Center);
  DateLabel = MakeLineCaption(ContentView, SMALL_FONT_SIZE, Alignment::Center);
  WeekdayLabel = MakeLineCaption(ContentView, SMALL_FONT_SIZE, Alignment::Center);
  Button = MakeWidget<CButton>(ContentView);
  if (!TimeLabel || !DateLabel || !WeekdayLabel || !Button) return false;

  Button->EmbedIn<&CCalendar::OnButtonEvent>(this);
  Icons = {{PICTURE_CLOCK}, {PICTURE_CLOCK_ACTIVE}, {}, {PICTURE_CLOCK_ACTIVE}, {PICTURE_CLOCK_ACTIVE}};
  View->SetFocusable(true);
  // Started last, since ReadClock uses the labels without checking them.
  Refresh.Start(REFRESH_TICKS);
  return true;
}

void CCalendar::ApplyAttributes(AttributeList List) {
  CResponsiveWidget::ApplyAttributes(List);
  for (CTextLabel* Label : {DateLabel, TimeLabel, WeekdayLabel}) Label->Restyle().FontGuid = FontGuid;
  LayOut();
  ReadClock();
  UpdateAppearance();
}

void CCalendar::LayOut() {
  const INT32 Height = View->GetHeight(), TimeWidth = ScaleX(TIME_WIDTH);
  // At a scale of one, a tile 200 wide leaves 200 - 82 - 18 = 100 for the column, so the time
  // starts at 100 and the button at 182. A tile narrower than 170 still gets a column of 70.
  const INT32 Column = std::max(ScaleX(COLUMN_WIDTH), View->GetWidth() - TimeWidth - ScaleX(BUTTON_SIZE));
  // The date is centred near a quarter of the height and the weekday at three quarters. In a tile
  // 60 high with no scaling, that is 15 + 4 = 19 and 15 + 30 = 45.
  PlaceAround(DateLabel, 0, Height / 4 + ScaleY(DATE_DROP), Column, ScaleY(LINE_HEIGHT));
  PlaceAround(WeekdayLabel, 0, Height / 4 + Height / 2, Column, ScaleY(LINE_HEIGHT));
  PlaceAround(TimeLabel, Column, Height / 2 - ScaleY(TIME_LIFT), TimeWidth, ScaleY(TIME_HEIGHT));
  Button->GetView()->SetX(Column + TimeWidth);
  Button->GetView()->SetSize(ScaleY(BUTTON_SIZE), ScaleY(BUTTON_SIZE));
}

// A label that is given the text it has is not drawn again.
void CCalendar::ReadClock() {
  EFI_TIME Now;
  // When the clock cannot be read, the labels keep their last text.
  if (EFI_ERROR(gRT->GetTime(&Now, nullptr))) return;
  DateLabel->SetText(ViewOf(TimeToText(Now, VALUE_KIND_DATE)));
  TimeLabel->SetText(ViewOf(TimeToText(Now, VALUE_KIND_SHORT_TIME)));
  WeekdayLabel->SetText(ViewOf(GetHiiString(GetWeekdayName(Now))));
}

void CCalendar::UpdateAppearance() {
  // The tile has no separate look for being hovered and focused at once, so it uses the hover
  // look.
  const Look Own = GetLook() == Look::HoverFocused ? Look::Hover : GetLook();
  for (CTextLabel* Label : {DateLabel, TimeLabel, WeekdayLabel}) SetTextColor(*Label, TextColors[Own]);
  // All three pictures are set alike so that the icon follows the look of the tile and not the
  // button's own. A look without an icon falls back to the normal one.
  Button->Pictures.Normal = Button->Pictures.Hover = Button->Pictures.Greyed = Icons[Own] ? Icons[Own] : Icons.Normal;
  Button->SetState(State);
}

void CCalendar::OnClick(const PointerEvent& /*Event*/) {
  if (IsEnabled()) Activate();
}

void CCalendar::OnPointerHover(const PointerEvent& Event) {
  if (!NoticesHover()) return;
  CResponsiveWidget::OnPointerHover(Event);
  CWidget::OnPointerHover(Event);
}

void CCalendar::OnPointerLeave(const PointerEvent& Event) {
  if (!NoticesLeave()) return;
  CResponsiveWidget::OnPointerLeave(Event);
  CWidget::OnPointerLeave(Event);
}
