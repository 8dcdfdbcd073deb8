/*
 * Builds two pages that show the widgets of the toolkit in the setup's theme and takes a
 * screenshot of each. The first is a grid of controls with one column for each look; the second
 * holds cards with containers, charts and gauges. StartPage has to run before anything is added,
 * since it replaces Page and resets Widgets, the list that the helpers extend. The helpers place
 * cards and controls at fixed coordinates relative to their parents. The test clicks and drags at
 * screen positions that follow from those numbers, so moving a card means changing them too.
 */
#include "artwork/Containers.h"
#include "artwork/Controls.h"
#include "artwork/Fan.h"
#include "gui/widgets/buttons/ActionItem.h"
#include "gui/widgets/buttons/CheckBox.h"
#include "gui/widgets/charts/FanCurveChart.h"
#include "gui/widgets/charts/FanCurveGraph.h"
#include "gui/widgets/editors/Calendar.h"
#include "gui/widgets/editors/DateTimeEditor.h"
#include "gui/widgets/editors/EditBox.h"
#include "gui/widgets/gauges/Graph.h"
#include "gui/widgets/gauges/RangeBar.h"
#include "gui/widgets/lists/DropDown.h"
#include "gui/widgets/lists/ListItem.h"
#include "gui/widgets/pages/SlidingPageContainer.h"
#include "gui/widgets/pages/TovuSetupPageContainer.h"
#include "gui/widgets/panels/ReorderContainer.h"
#include "gui/widgets/panels/SlideContainer.h"
#include "gui/widgets/pictures/BusySpinner.h"
#include "gui/widgets/pictures/CrossFadeWidget.h"
#include "gui/widgets/rows/IconTextItem.h"
#include "gui/widgets/rows/ItemRowContainer.h"
#include "gui/widgets/rows/SeparatorItem.h"
#include "gui/widgets/rows/TreeNodeContainer.h"
#include "gui/widgets/scrolling/HorizontalListContainer.h"
#include "gui/widgets/scrolling/ScrollContainer.h"
#include "gui/widgets/scrolling/VerticalListContainer.h"
#include "tests/gui/sheet/Sheet.h"

namespace {

using A = Attribute;

// Sixteen lines, 44 pixels apart, start at 48, so the last begins at 48 + 15 * 44 = 708 on a
// screen 768 high. CARD_HEAD is where the content of a card starts, right below its heading: 4 +
// 28 = 32.
constexpr INT32 FIRST_LINE = 48, LINE_PITCH = 44, CELL_WIDTH = 160, CARD_HEAD = 32;
// Same order as the widgets in AddControlColumn. The two are matched by position alone, so a new
// control needs its name at the same place.
constexpr const CHAR16* LINE_NAMES[] = {u"Button",      u"Primary button", u"Bar button",  u"Switch, on",
                                        u"Switch, off", u"Number",         u"Text",        u"Password",
                                        u"Drop-down",   u"Date",           u"Time",        u"Calendar",
                                        u"List item",   u"Icon and text",  u"Action item", u"Item row"};
constexpr PerLook<const CHAR16*> LOOK_NAMES{u"Normal", u"Focused", u"Greyed", u"Hover", u"Hover and focus"};

// One colour for each look, in the order of LOOK_NAMES; the third, greyed, is the one that
// differs.
constexpr auto TEXT = TextColors({Theme::Text, Theme::Text, Theme::Greyed, Theme::Text, Theme::Text});
// Where focus and hover meet, the tint of the focus wins.
constexpr auto BAND = Join(With(A::BackgroundFocused, Theme::FocusTint), With(A::BackgroundHover, Theme::Raised),
                           With(A::BackgroundHoverFocused, Theme::FocusTint));
constexpr auto ROW = Join(BAND, With(A::AccentColor, Theme::Accent));
constexpr auto THUMB = With(A::AccentColor, Theme::Greyed);

// A fixed moment keeps the date and time fields the same in every run.
constexpr EFI_TIME LEAP_DAY = [] {
  EFI_TIME Time{};
  Time.Year = 2024, Time.Month = 2, Time.Day = 29, Time.Hour = 13, Time.Minute = 45;
  return Time;
}();

TypedValue Now() { return TypedValue::FromTime(LEAP_DAY); }

// Number fields, text fields and lists all take their limits from here. Options are named from
// Option A upwards, so 25 of them end at Option Y, and more than 26 would run past the letters.
Ref<CQuestionData> Question(int OptionCount = 0) {
  Ref<CQuestionData> Data = CQuestionData::Create();
  Data->MaxLength = 12;
  Data->Maximum = 5000;
  Data->Step = 100;
  for (int Index = 0; Index < OptionCount; ++Index) {
    // ASSERT_TRUE would not compile here, because it needs a function that returns void.
    EXPECT_TRUE(Data->Options.Append(DuplicateText(std::u16string{u"Option "} + static_cast<CHAR16>(u'A' + Index))));
  }
  return Data;
}

FanRecord MakeFan(const FAN_CURVE& Curve) {
  FanRecord Fan{};
  // Both profiles get the same curve, so a chart has the same points whichever of them it shows.
  Fan.Standard = Fan.Manual = Curve;
  return Fan;
}

}  // namespace

// Removing the old page takes its widgets off the screen with it, so Widgets is replaced and not
// extended. The page is its first entry, which means that the list is never empty after this call.
void Sheet::StartPage() {
  if (Page) Page->GetView()->RemoveFromParent();
  Page = Make<CPageContainer>(Pages(), Theme::Page, With(A::KeyMode, PageKeyMode::Wrap), With(A::RefreshTicks, 10));
  Widgets = {Page};
}

void Sheet::BuildControls(bool ShowLooks) {
  StartPage();
  INT32 Y = FIRST_LINE, X = 144;
  for (const CHAR16* Name : LINE_NAMES) {
    // The exchange hands out the current line and moves Y on to the next.
    AddText<CLabel>(Page, Name, Theme::Note, At(16, std::exchange(Y, Y + LINE_PITCH)), Size(120, Theme::FieldHeight));
  }
  // Columns are 160 + 16 apart: the first starts at 144 and the fifth at 848, which ends at 1008
  // and so fits the width of 1024.
  for (const Look Which : ALL_LOOKS) AddControlColumn(Which, std::exchange(X, X + CELL_WIDTH + 16), ShowLooks);
}

void Sheet::AddControlColumn(Look Which, INT32 X, bool ShowLooks) {
  AddText<CLabel>(Page, LOOK_NAMES[Which], Theme::Heading, At(X, 12), Size(CELL_WIDTH, 28));
  INT32 Y = FIRST_LINE;
  // Every call moves on by one line, so each control must call it exactly once. This works inside
  // the array below, because the elements of a braced list are evaluated in order.
  const auto Cell = [&] { return Join(At(X, std::exchange(Y, Y + LINE_PITCH)), Size(CELL_WIDTH, Theme::FieldHeight)); };
  const auto Number = TypedValue::FromNumber;
  // The last entry is the label and not the row around it, because AddText returns the widget that
  // it adds. The states and looks set below therefore go to the label.
  CSetupItemWidget* const Column[] = {
      AddText<CButton>(Page, u"Cancel", Cell(), Theme::Button),
      AddText<CButton>(Page, u"Save", Cell(), Theme::PrimaryButton),
      AddText<CButton>(Page, u"Search", Cell(), Theme::BarButton),
      Give(Add<CCheckBox>(Page, Cell(), Theme::Switch, With(A::SwitchStyle, SwitchStyle::OnOff)), VALUE_KIND_BOOLEAN,
           Number(1)),
      Give(Add<CCheckBox>(Page, Cell(), Theme::Switch, With(A::SwitchStyle, SwitchStyle::OnOff)), VALUE_KIND_BOOLEAN,
           Number(0)),
      Give(Add<CEditBox>(Page, Cell(), Theme::Field), VALUE_KIND_UINT16, Number(3200), Question()),
      Give(Add<CEditBox>(Page, Cell(), Theme::Field), VALUE_KIND_STRING, TypedValue::FromText(u"Profile"), Question()),
      Give(Add<CEditBox>(Page, Cell(), Theme::Field), VALUE_KIND_PASSWORD, TypedValue::FromText(u"secret"), Question()),
      Give(Add<CDropDown>(Page, Cell(), Theme::DropDown), VALUE_KIND_OPTION, Number(1), Question(25)),
      Give(Add<CDateEditor>(Page, Cell(), Theme::Field), VALUE_KIND_DATE, Now()),
      Give(Add<CTimeEditor>(Page, Cell(), Theme::Field), VALUE_KIND_TIME, Now()),
      Add<CCalendar>(Page, Cell(), Size(172, 40), TEXT),
      AddText<CListItem>(Page, u"First choice", Cell(), Theme::Small, TEXT, BAND, With(A::ContentX, 12),
                         With(A::ContentY, 7)),
      AddText<CIconTextItem>(Page, u"Favourite", Cell(), Theme::Small, TEXT, BAND, With(A::FitToChildren, false),
                             With(A::FitHeight, false), With(A::TextX, 12), With(A::BadgeImage, PICTURE_BADGE_REMOVE),
                             With(A::BadgeImageHover, PICTURE_BADGE_REMOVE_HOVER)),
      Add<CActionItem>(Page, Cell(), Size(20, 20), Image(PICTURE_CHART_POINT),
                       With(A::PictureImageFocused, PICTURE_CHART_POINT_HOVER)),
      AddText<CLabel>(Add<CItemRowContainer>(Page, Cell(), ROW, RowSpacing(12, 0, 0, 0)), u"Prompt", Theme::Body, TEXT,
                      Size(120, Theme::FieldHeight)),
  };
  for (CSetupItemWidget* Widget : Column) {
    // Enabling comes before the greyed state, which would otherwise be overwritten, and both come
    // before the widget registers for the focus.
    Enable(*Widget);
    if (Which == Look::Greyed) Widget->SetState(WidgetState::Greyed);
    Widget->RegisterFocus();
    // The handlers are called directly, so that widgets in several lines look focused at once,
    // which the real focus would not allow. HoverFocused gets both calls.
    if (ShowLooks && (Which == Look::Focused || Which == Look::HoverFocused)) Widget->OnFocusGained();
    if (ShowLooks && (Which == Look::Hover || Which == Look::HoverFocused)) Widget->OnPointerHover({});
  }
}

// Place is given on the page, but the content of the card counts from the card's own corner. A
// card at 8, 296 with a child at 20, 36 shows that child at 28, 332.
CPageContainer* Sheet::AddCard(TextView Name, const Rect& Place) {
  auto* Card =
      Add<CPageContainer>(Page, Theme::PanelBox, At(Place.Left, Place.Top), Size(Place.Width(), Place.Height()));
  AddText<CLabel>(Card, Name, Theme::Heading, At(16, 4), Size(Place.Width() - 32, 28));
  return Card;
}

// The helpers do not depend on each other, since each makes its own cards, but all of them need
// the new Page.
void Sheet::BuildContainers() {
  StartPage();
  AddQuestionPage();
  AddTree();
  AddDraggables();
  AddCharts();
  AddGauges();
}

void Sheet::AddQuestionPage() {
  auto* Body =
      Add<CTovuSetupPageContainer>(AddCard(u"Tabs and rows", {8, 8, 440, 288}), At(8, CARD_HEAD), Size(420, 240));
  auto* Tabs = Add<CHorizontalListContainer>(Body, Size(416, 32), With(A::ItemGap, 4));
  // Six tabs of 80 and five gaps of 4 need 500 pixels, more than the 416 of the list, so there is
  // something to scroll.
  for (const CHAR16* Name : {u"Main", u"Tuning", u"Advanced", u"Monitor", u"Boot", u"Exit"}) {
    Enable(*AddText<CButton>(Tabs, Name, Theme::BarButton, Size(80, 32)));
  }
  auto* List = Add<CVerticalListContainer>(Add<CPageContainer>(Body, At(0, 40), Size(420, 200)), Size(420, 200), THUMB);
  // Returns the row with just its prompt, and the caller adds the field as the second child.
  // Prompt and field take 168 + 208 = 376 of the 404 pixels.
  const auto AddRow = [&](TextView Prompt) {
    auto* Row = Add<CItemRowContainer>(List, Width(404), FitHeight(), ROW, RowSpacing(12, 7, 8, 0));
    AddText<CLabel>(Row, Prompt, Theme::Body, Size(168, Theme::FieldHeight));
    return Row;
  };
  const auto Field = Size(208, Theme::FieldHeight);
  const auto Number = TypedValue::FromNumber;
  // Three rounds give twelve rows and three separators to a view that is 200 pixels high.
  for (int Round = 0; Round < 3; ++Round) {
    Enable(*Give(Add<CDropDown>(AddRow(u"Memory profile"), Field, Theme::DropDown), VALUE_KIND_OPTION, Number(0),
                 Question(4)));
    Enable(
        *Give(Add<CEditBox>(AddRow(u"Frequency"), Field, Theme::Field), VALUE_KIND_UINT16, Number(3200), Question()));
    Add<CSeparatorItem>(List, At(12, 0), Size(384, 2), TextColor(Theme::Line));
    Enable(*Give(Add<CCheckBox>(AddRow(u"Fast boot"), Theme::Switch), VALUE_KIND_BOOLEAN, Number(1)));
    Enable(*Give(Add<CDateEditor>(AddRow(u"Date"), Field, Theme::Field), VALUE_KIND_DATE, Now()));
  }
}

void Sheet::AddTree() {
  auto* List =
      Add<CVerticalListContainer>(AddCard(u"Tree", {448, 8, 728, 288}), At(12, CARD_HEAD), Size(264, 240), THUMB);
  // Parent may be the list or another node, because Add puts a widget under the focus target of
  // whatever parent it gets.
  const auto AddNode = [&](CSetupItemWidget* Parent, TextView Name, bool Expandable) {
    auto* Node = AddText<CTreeNodeContainer>(
        Parent, Name, Width(244), FitHeight(), Theme::Small, BAND, With(A::Expandable, Expandable),
        With(A::CollapsedImage, PICTURE_TREE_COLLAPSED), With(A::ExpandedImage, PICTURE_TREE_EXPANDED),
        With(A::NodeButtonImage, PICTURE_TREE_ADD), With(A::NodeButtonImageHover, PICTURE_TREE_ADD_HOVER));
    Enable(*Node);
    return Node;
  };
  for (const CHAR16* Name : {u"Main", u"Tuning", u"Advanced"}) {
    auto* Root = AddNode(List, Name, true);
    auto* Branch = AddNode(Root, u"Processor", true);
    for (const CHAR16* Leaf : {u"Core ratio", u"Voltage"}) AddNode(Branch, Leaf, false);
    AddNode(Root, u"Memory", false);
    // Sent once the children are in place, as if a user had pressed the right key on the node.
    Root->HandleKey(ORV_ACTION_RIGHT);
    // Only the first root passes the key on to its branch, so the three trees do not all look
    // alike. The comparison goes through the focus target, because that is the view the roots were
    // added to.
    if (Root->GetView() == List->GetFocusTarget()->GetFirstChild()) Branch->HandleKey(ORV_ACTION_RIGHT);
  }
}

void Sheet::AddDraggables() {
  // The eight buttons of 36 added below, seven gaps of 6 and the start of 4 make 334 pixels
  // against a height of 240, so this list has to scroll.
  auto* Line =
      Add<CScrollContainer>(AddCard(u"Drag to reorder", {736, 8, 1016, 288}), At(16, CARD_HEAD), Size(248, 240),
                            With(A::Orientation, Axis::Vertical), With(A::ListStart, 4), With(A::ItemGap, 6));
  auto* Holder = Add<CSlidingPageContainer>(AddCard(u"Flow, and a slide-in panel", {8, 620, 564, 760}),
                                            At(0, CARD_HEAD), Size(556, 104));
  // No more than four buttons of 88 fit into 420 pixels, so the eight letters need at least two
  // lines. The panel starts at 428, clear of the flow.
  auto* Flow = Add<CReorderContainer>(Holder, Size(420, 104), RowSpacing(16, 8, 8, 8));
  auto* Panel = Add<CSlideContainer>(Holder, At(428, 0), Size(120, 104), With(A::ListStart, 8), With(A::ItemGap, 8));
  for (CHAR16 Letter = u'A'; Letter < u'A' + 8; ++Letter) {
    Enable(*AddText<CButton>(Line, std::u16string{u"Drive "} + Letter, Theme::RowButton, Size(248, 36)));
    // Letter is a single character without a terminator, so the view has to carry the length of 1.
    Enable(*AddText<CButton>(Flow, {&Letter, 1}, Theme::Button, Size(88, 36)));
  }
  for (const CHAR16* Name : {u"Help", u"Exit"}) Enable(*AddText<CButton>(Panel, Name, Theme::Button, Size(112, 36)));
}

void Sheet::AddCharts() {
  // Points are pixels inside the plot with y counted downwards, so a rising curve has falling
  // numbers. The last x, 495, is the chart's width of 515 less 10 on each side.
  const FanRecord Large = MakeFan({{0, 99, 223, 347, 495}, {197, 185, 135, 49, 0}});
  auto* Chart = Add<CFanCurveChart>(AddCard(u"Fan chart", {8, 296, 564, 612}), At(20, 36), Size(515, 266), Theme::Card,
                                    With(A::PlotX, 10), With(A::PlotY, 10), With(A::FanRecord, &Large),
                                    With(A::CurveColor, Theme::Accent), With(A::TextColorGreyed, Theme::Greyed));
  // Every point of the curve gets its own button, and all of them are in place before the chart
  // goes into edit mode.
  for (UINTN Index = 0; Index < FAN_CURVE_POINTS; ++Index) {
    Add<CButton>(Chart, Size(20, 20), Image(PICTURE_CHART_POINT),
                 With(A::PictureImageHover, PICTURE_CHART_POINT_HOVER));
  }
  Chart->SetEditMode(FAN_PROFILE::Manual);

  auto* Card = AddCard(u"Graphs", {572, 620, 1016, 760});
  const FanRecord Small = MakeFan({{0, 40, 80, 130, 160}, {64, 60, 40, 12, 0}});
  const GraphOptions Curve{GraphMode::Curve}, History{GraphMode::History, 100};
  Add<CFanCurveGraph>(Card, At(228, 36), Size(200, 88), Theme::Card, With(A::PlotX, 8), With(A::PlotY, 8),
                      With(A::GraphOptions, &Curve), With(A::FanRecord, &Small), With(A::CurveColor, Theme::Accent));
  auto* Graph = Add<CFanCurveGraph>(Card, At(16, 36), Size(200, 88), Theme::Card, With(A::GraphOptions, &History));
  // A zigzag that repeats every 90 samples and swings wider as it goes: samples 0 and 45 give 40,
  // sample 90 gives 40 + 45 * 90 / 220 = 58 in whole numbers, and sample 180 gives 76.
  for (int Sample = 0; Sample < 200; ++Sample) Graph->AppendSample(40 + std::abs(Sample % 90 - 45) * Sample / 220);
}

void Sheet::AddGauges() {
  auto* Card = AddCard(u"List box, gauges and pictures", {572, 296, 1016, 612});
  const auto Number = TypedValue::FromNumber;
  Enable(*Give(Add<CListBox>(Card, At(16, 36), Width(196), Theme::Card, Theme::List, THUMB), VALUE_KIND_OPTION,
               Number(2), Question(25)));
  // The dial sweeps 405 - 135 = 270 degrees. The end lies beyond a full turn so that it stays
  // larger than the start.
  Give(Add<CGraph>(Card, At(228, 36), Size(200, 200), TextColor(Theme::Text), With(A::AccentColor, Theme::Accent),
                   With(A::StartAngle, 135), With(A::EndAngle, 405), With(A::DialFile, &PICTURE_FILE_DIAL),
                   With(A::NeedleFile, &PICTURE_FILE_DIAL_NEEDLE), With(A::SecondNeedleFile, &PICTURE_FILE_DIAL_MARK)),
       VALUE_KIND_UINT16, Number(620));
  Give(Add<CRangeBar>(Card, At(16, 288), Size(196, 6), Background(Theme::Line), With(A::AccentColor, Theme::Accent)),
       VALUE_KIND_UINT32, Number(60));
  // The four pictures in this line are 48 wide and 52 apart, so they run from 228 to 432 in a card
  // that is 444 wide.
  auto* Spinner = Add<CBusySpinner>(Card, At(228, 252), Size(48, 48));
  Spinner->SetSpeedMode(SpinMode::SixFrames);
  Spinner->SetRunning(true);
  Add<CCrossFadeWidget>(Card, At(280, 252), Size(48, 48))->SetImageId(PICTURE_FAN_STOPPED);
  Add<CImageItem>(Card, At(332, 252), Size(48, 48), Image(PICTURE_FAN_SLOW3));
  Enable(*AddText<CImageTextItem>(Card, u"CPU", At(384, 252), Size(48, 48), Theme::Tiny));
}

// The pictures are for people to look at.
TEST_F(Sheet, ShowsEveryWidget) {
  BuildControls(true);
  // The check comes before the screenshot, so a stale picture is reported and not just saved.
  EXPECT_TRUE(ScreenIsUpToDate());
  Screenshot("SheetOfControls");

  // Replaces the first page, whose screenshot must have been taken by now.
  BuildContainers();
  App.FocusFirst();
  // Layout has to come to rest first, or the positions below could miss their targets.
  Settle();
  // Takes the third point of the fan curve. The card at 8, 296, the chart at 20, 36 and the plot
  // at 10, 10 add up to 38, 342, so the point 223, 135 lies at 261, 477. The drag pulls it 30 to
  // the right and 26 up.
  Drag({260, 476}, {290, 450});
  // The holder starts at 8, 652, so the panel's place spans 436 to 556 across and 652 to 756 down.
  // The run that follows gives it time to slide in.
  MoveTo({550, 658});  // the corner of the slide-in panel
  RunFor(720);
  // The list starts at 16, 80, and in its first row the field comes after the 168 pixels of the
  // prompt.
  Click({300, 104});  // opens the drop-down
  // The nodes start at 448 + 12 = 460 and are 244 wide, so they end at 704 and this point is just
  // inside.
  MoveTo({698, 74});  // the button of a tree node
  EXPECT_TRUE(ScreenIsUpToDate());
  Screenshot("SheetOfContainers");
}
