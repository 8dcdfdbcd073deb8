/*
 * Turns the engine's controls into rows of a list: buttons, statements, or questions with a prompt
 * and a value. SetControlRows expands the controls into sources and either hands these to the rows
 * that already stand or replaces all control rows. BuildControlRow makes each row and lets one of
 * three fill functions add its children from left to right, all laid out by RowLayout. The find
 * functions then lead from a control to the node that can take the focus, and
 * RefreshTimedQuestions keeps timed values current.
 */
#include "screens/questions/QuestionRows.h"

#include "artwork/Frame.h"
#include "engine/lib/HiiString.h"
#include "forms/conditions/SpecialControls.h"
#include "forms/values/Question.h"
#include "gui/widgets/pages/PageContainer.h"
#include "screens/Theme.h"
#include "screens/board/LiveReadouts.h"
#include "screens/questions/FormPages.h"
#include "screens/questions/RowItems.h"
#include "screens/run/SetupPointer.h"
#include "screens/tree/MenuTemplate.h"

namespace {

// The ids start far above the small ones that a page's own table counts from 1, since these rows
// are added to lists inside such pages.
enum : NODE_ID {
  NODE_QUESTION_ROW = 0x10000,
  NODE_BUTTON_ROW,
  NODE_STATEMENT_ROW,
  NODE_PARENT_ROW,
  NODE_PROMPT,
  NODE_TEXT_PROMPT,
  NODE_WIDE_TEXT,
  NODE_SUBTITLE,
  NODE_SEPARATOR,
  NODE_LINK_ARROW,
  NODE_ACTION_MARK,
  NODE_LINK,
  NODE_PARENT_ARROW,
  NODE_PARENT_LINK,
  NODE_READOUT,
  NODE_SECOND_TEXT,
  NODE_DROP_DOWN,
  NODE_SWITCH,
  NODE_NUMBER,
  NODE_STRING,
  NODE_DATE_TIME,
};

constexpr TextView SEPARATOR_PROMPT = u":--:";
constexpr UINT8 READOUT_SECONDS = 3;

constexpr INT32 GAP = Theme::Padding, INNER_WIDTH = QUESTION_ROW_WIDTH - 2 * GAP;
// The prompt gets what is left of the inner width after the value's 336 and one gap, so the values
// of all question rows begin in the same column.
constexpr INT32 VALUE_WIDTH = 336, PROMPT_WIDTH = INNER_WIDTH - GAP - VALUE_WIDTH, READOUT_WIDTH = 72;
constexpr INT32 LINE_HEIGHT = 29, ARROW_WIDTH = 16, ARROW_GAP = 8;

constexpr auto Row = Join(
    With(Attribute::X, 8), Width(QUESTION_ROW_WIDTH), FitHeight(), With(Attribute::BackgroundFocused, Theme::FocusTint),
    With(Attribute::BackgroundHover, Theme::Surface), With(Attribute::AccentColor, Theme::Accent));
// For statements, which have no colours for focus or hover.
constexpr auto StillRow = Join(With(Attribute::X, 8), Width(QUESTION_ROW_WIDTH), FitHeight());
constexpr auto Line = Join(Theme::Body, FitHeight(), With(Attribute::MinimumHeight, LINE_HEIGHT));
// A link may be named by hardware, such as a boot option by its drive: what does not fit its line is cut.
constexpr auto Link = Join(Theme::Middle, Font(Theme::BodySize), Size(INNER_WIDTH - ARROW_WIDTH - GAP, LINE_HEIGHT),
                           TextColors({Theme::Text, Theme::Text, Theme::Greyed, Theme::Text, Theme::Text}),
                           With(Attribute::WrapTitle), With(Attribute::MaxLines, 1));
constexpr auto Value = Size(VALUE_WIDTH, Theme::FieldHeight);

// Add passes this one table for every node, so the id alone decides how a node looks. A number is
// committed at each change, a string only when its field is left.
constexpr LayoutRun RowLayout[] = {
    {NODE_QUESTION_ROW, Row, RowSpacing(GAP, 8, GAP, 0)},
    {NODE_BUTTON_ROW, Row, RowSpacing(GAP, 3, ARROW_GAP, 0)},
    {NODE_STATEMENT_ROW, StillRow, RowSpacing(GAP, 3, GAP, 0)},
    {NODE_PARENT_ROW, Row, RowSpacing(GAP, 3, ARROW_GAP, 0)},
    {NODE_PROMPT, Line, Width(PROMPT_WIDTH), With(Attribute::MinimumHeight, Theme::FieldHeight),
     With(Attribute::TextColorGreyed, Theme::Greyed)},
    {NODE_TEXT_PROMPT, Line, Width(PROMPT_WIDTH), TextColor(Theme::Secondary)},
    {NODE_WIDE_TEXT, Line, Width(INNER_WIDTH), TextColor(Theme::Secondary)},
    {NODE_SUBTITLE, Line, Theme::Heading, Width(INNER_WIDTH)},
    {NODE_SEPARATOR, Size(INNER_WIDTH, 2), TextColor(Theme::Line)},
    {NODE_LINK_ARROW, Size(ARROW_WIDTH, LINE_HEIGHT), Image(PICTURE_LINK_ARROW)},
    {NODE_ACTION_MARK, Size(ARROW_WIDTH, LINE_HEIGHT), Image(PICTURE_ACTION_MARK)},
    {NODE_LINK, Link},
    {NODE_PARENT_ARROW, Size(ARROW_WIDTH, LINE_HEIGHT), Image(PICTURE_PARENT_ARROW)},
    {NODE_PARENT_LINK, Link, Font(Theme::SmallSize), TextColor(Theme::Secondary)},
    {NODE_READOUT, Theme::Note, Size(READOUT_WIDTH, Theme::FieldHeight), Align(Alignment::End)},
    {NODE_SECOND_TEXT, Line, Width(VALUE_WIDTH)},
    {NODE_DROP_DOWN, Theme::DropDown, Value},
    {NODE_SWITCH, Theme::Switch},
    {NODE_NUMBER, Theme::Field, Value, With(Attribute::CommitOnChange)},
    {NODE_STRING, Theme::Field, Value, With(Attribute::CommitOnLeave)},
    {NODE_DATE_TIME, Theme::Field, Value},
};

// What the hardware is running right now, beside the question that sets it.
class ReadoutItem final : public ControlItem {
 public:
  ReadoutItem(QuestionRow& Owner, READOUT_MODE Shown) : ControlItem(Owner), Mode(Shown) {
    RefreshInterval = READOUT_SECONDS;
  }
  VALUE_KIND GetValueKind() const override { return VALUE_KIND_STRING; }
  TypedValue GetValue() override { return TypedValue::FromText(ViewOf(GetLiveReadoutText(Control().Prompt, Mode))); }

 protected:
  // No new reading is taken while the pointer is busy or while the readout is scrolled off the
  // screen. The widget is tested before its view is asked for.
  bool Reload() override { return !IsPointerBusy() && Node->Widget && Node->GetView()->IntersectsScreen(); }

 private:
  const READOUT_MODE Mode;
};

// The arrow or the ring before a button, which is greyed with its row.
class ButtonMarkItem final : public SetupItem {
 public:
  ButtonMarkItem(const QuestionRow& Owner, UINT16 GreyedId) : Row(Owner), GreyedPicture(GreyedId) {}

  // The mark has no control of its own and takes over its row's state.
  WidgetState ComputeAccessState() override {
    // No attribute gives a widget its greyed picture.
    if (Node->Widget) Node->Widget->Pictures.Greyed.ImageId = GreyedPicture;
    return Row.State;
  }

 private:
  const QuestionRow& Row;
  const UINT16 GreyedPicture;
};

class PagePathItem final : public SetupItem {
 public:
  PagePathItem(const PAGE_DESCRIPTOR& Named, void (*Leave)()) : Page(Named) { Command = Leave; }
  VALUE_KIND GetValueKind() const override { return VALUE_KIND_STRING; }
  TypedValue GetValue() override { return TypedValue::FromText(ViewOf(BuildPagePath(Page))); }

 private:
  const PAGE_DESCRIPTOR& Page;
};

// Takes ownership of Item: callers pass a new object and do not delete it.
SetupTreeNode* Add(SetupTreeNode* Parent, NODE_ID Id, WIDGET_TYPE Type, SetupItem* Item) {
  return AppendMenuItem(Parent, Id, Type, PoolPtr<SetupItem>{Item}, RowLayout);
}

bool IsButton(const CONTROL_DESCRIPTOR& Control) {
  return Control.IsPageLink() || Control.ControlType == CONTROL_TYPE_PASSWORD ||
         Control.ControlType == CONTROL_TYPE_ACTION;
}

bool IsStatement(const CONTROL_DESCRIPTOR& Control) {
  return Control.ControlType == CONTROL_TYPE_SUBTITLE || Control.ControlType == CONTROL_TYPE_TEXT ||
         Control.ControlType == CONTROL_TYPE_LABEL;
}

// Controls without a type, rules and checks get no row.
bool HasRow(const CONTROL_DESCRIPTOR& Control) {
  return Control.ControlType != CONTROL_TYPE_NONE && Control.ControlType != CONTROL_TYPE_RULE && !Control.IsCheck();
}

bool IsOnTuningForm(const CONTROL_DESCRIPTOR& Control) {
  const PAGE_DESCRIPTOR* Page = GetPageByIndex(Control.PageIndex);
  return Page && (Page->FormId == FORM_TUNING || Page->FormId == FORM_MEMORY_TIMINGS) &&
         Page->PageId().FormSetGuid == MAIN_FORMSET_GUID;
}

NODE_ID GetValueNodeId(const CONTROL_DESCRIPTOR& Control) {
  switch (Control.ControlType) {
    case CONTROL_TYPE_TEXT: return NODE_SECOND_TEXT;
    case CONTROL_TYPE_POPUP_SEL: return NODE_DROP_DOWN;
    case CONTROL_TYPE_CHECKBOX: return NODE_SWITCH;
    case CONTROL_TYPE_NUMERIC: return NODE_NUMBER;
    // The board steps its tuning texts with Plus and Minus; in any other text these are characters.
    case CONTROL_TYPE_STRING: return IsOnTuningForm(Control) ? NODE_NUMBER : NODE_STRING;
    default: return NODE_DATE_TIME;
  }
}

// Each of the three fills a row, and answers false without memory.
bool AddValue(QuestionRow& Row) {
  std::optional<VALUE_WIDGET> Made = MakeValueWidget(Row);
  // A control for which no value widget is made keeps its row without one, and that counts as
  // success.
  return !Made || Add(Row.Node, GetValueNodeId(*Row.GetControl()), Made->Type, Made->Item.Release());
}

bool FillButtonRow(QuestionRow& Row) {
  const CONTROL_DESCRIPTOR& Control = *Row.GetControl();
  // A link to the page it stands on leads nowhere else: from page 12 to page 12 it gets the action
  // mark, from 12 to 15 the arrow.
  const bool LeadsOn = Control.IsPageLink() && Control.DestPage != Control.PageIndex;
  SetupItem* Mark = new ButtonMarkItem(Row, LeadsOn ? PICTURE_LINK_ARROW_GREYED : PICTURE_ACTION_MARK_GREYED);
  if (!Add(Row.Node, LeadsOn ? NODE_LINK_ARROW : NODE_ACTION_MARK, WIDGET_TYPE_IMAGE_ITEM, Mark)) return false;
  SetupTreeNode* Button = Add(Row.Node, NODE_LINK, WIDGET_TYPE_BUTTON, new PromptItem(Row));
  // Only an action brings its own refresh time; password and link buttons keep what PromptItem
  // sets.
  if (Button && Control.ControlType == CONTROL_TYPE_ACTION)
    Button->ItemAs<PromptItem>()->RefreshInterval = Control.RefreshTicks;
  return Button;
}

bool FillStatementRow(QuestionRow& Row) {
  const CONTROL_DESCRIPTOR& Control = *Row.GetControl();
  if (Control.ControlType != CONTROL_TYPE_TEXT)
    return Add(Row.Node, NODE_SUBTITLE, WIDGET_TYPE_LABEL, new PromptItem(Row));
  // A text whose prompt reads exactly like this is drawn as a line. The test comes before the one
  // for a second text, so such a control never shows a value.
  if (ViewOf(GetHiiString(Control.HiiHandle, Control.Prompt)) == SEPARATOR_PROMPT)
    return Add(Row.Node, NODE_SEPARATOR, WIDGET_TYPE_SEPARATOR_ITEM, new SetupItem);
  // Without a second text the prompt may use the full inner width; otherwise it keeps to the
  // prompt column and the second text goes where values stand.
  if (GetSecondTextToken(Control) == 0) return Add(Row.Node, NODE_WIDE_TEXT, WIDGET_TYPE_LABEL, new PromptItem(Row));
  return Add(Row.Node, NODE_TEXT_PROMPT, WIDGET_TYPE_LABEL, new PromptItem(Row)) && AddValue(Row);
}

bool FillQuestionRow(QuestionRow& Row, bool WithMarks) {
  const CONTROL_DESCRIPTOR& Control = *Row.GetControl();
  SetupTreeNode* Prompt = Add(Row.Node, NODE_PROMPT, WIDGET_TYPE_LABEL, new PromptItem(Row));
  if (!Prompt) return false;
  const bool MayHaveMarks =
      WithMarks && IsOnTuningForm(Control) &&
      (Control.ControlType == CONTROL_TYPE_POPUP_SEL || Control.ControlType == CONTROL_TYPE_STRING);
  const std::span<const READOUT_MODE> Modes = GetLiveReadoutModes(MayHaveMarks ? Control.Prompt : 0);
  // The readouts take their room from the prompt, so that the value stays in its column: two of
  // them make the prompt 144 and two gaps narrower.
  if (!Modes.empty()) Prompt->AddLayout(Width(PROMPT_WIDTH - Modes.size() * (READOUT_WIDTH + GAP)));
  for (const READOUT_MODE Mode : Modes) {
    if (!Add(Row.Node, NODE_READOUT, WIDGET_TYPE_LABEL, new ReadoutItem(Row, Mode))) return false;
  }
  return AddValue(Row);
}

SetupTreeNode* BuildControlRow(SetupTreeNode* List, ROW_SOURCE Source, ROW_OPTIONS Options) {
  // Both kinds are worked out before Source is moved into the row, after which it must not be read
  // here.
  const bool Button = IsButton(Source.Control()), Statement = IsStatement(Source.Control());
  const NODE_ID Id = Button ? NODE_BUTTON_ROW : Statement ? NODE_STATEMENT_ROW : NODE_QUESTION_ROW;
  SetupTreeNode* Node = Add(List, Id, WIDGET_TYPE_ITEM_ROW, new QuestionRow(std::move(Source), Options.WithHelp));
  if (!Node) return nullptr;
  QuestionRow& Row = *Node->ItemAs<QuestionRow>();
  if (Button ? FillButtonRow(Row) : Statement ? FillStatementRow(Row) : FillQuestionRow(Row, Options.WithMarks))
    return Node;
  // A row that is only partly filled is taken out again with the children it already has.
  FreeSetupSubtree(Node);
  return nullptr;
}

// The row that leads to the parent page has the same widget type but a plain item without a
// control. The second test keeps it out, and with it the casts to QuestionRow that follow
// elsewhere.
bool IsControlRow(const SetupTreeNode& Node) {
  return Node.WidgetType == WIDGET_TYPE_ITEM_ROW && Node.Item->GetControl();
}

// True when the rows from Row to the end of the list show the same records in the same order.
// Three rows against two sources do not fit, nor do two against three; no rows and no sources do.
// Each following sibling is taken for a QuestionRow without a test, so nothing else may stand
// after the control rows.
bool RowsFit(const SetupTreeNode* Row, std::span<const ROW_SOURCE> Sources) {
  for (const ROW_SOURCE& Source : Sources) {
    if (!Row || Row->ItemAs<QuestionRow>()->Source.Record != Source.Record) return false;
    Row = Row->Next;
  }
  return !Row;
}

// A driver's new forms may have moved the question, but it keeps its id.
bool IsSameControl(const CONTROL_DESCRIPTOR& A, const CONTROL_DESCRIPTOR& B) {
  // An id of 0 does not tell questions apart, so there the key must agree too. With any other id
  // the key may differ.
  return A.PageIndex == B.PageIndex && A.QuestionId == B.QuestionId && A.ItemIndex == B.ItemIndex &&
         (A.QuestionId != 0 || A.QuestionKey == B.QuestionKey);
}

}  // namespace

// True only when rows were built anew, so that nodes found earlier in them are gone. False means
// that the old rows still stand, because they fit, because there is no list, or because memory ran
// out while the sources were gathered. All sources are complete before the first row is touched.
bool SetControlRows(SetupTreeNode* List, std::span<const CONTROL_DESCRIPTOR* const> Controls, ROW_OPTIONS Options) {
  Vector<ROW_SOURCE> Sources;
  if (!List || !Sources.Reserve(Controls.size())) return false;
  for (const CONTROL_DESCRIPTOR* Control : Controls) {
    if (!HasRow(*Control)) continue;
    // A template stands for rows made from it, so it may add several sources or none, where
    // another control adds itself.
    const bool IsTemplate = GetSpecialControlValue(*Control) == SPECIAL_VALUE_TEMPLATE;
    if (!(IsTemplate ? ExpandSpecialControl(*Control, Sources) : Sources.Append({Control}))) return false;
  }

  SetupTreeNode* Row = List->FirstChild;
  while (Row && !IsControlRow(*Row)) Row = Row->Next;
  if (RowsFit(Row, Sources.Span())) {
    // The rows keep their nodes and take over the new sources, which may differ in more than the
    // record. The exchange steps to the next row before this one is changed.
    for (ROW_SOURCE& Source : Sources) std::exchange(Row, Row->Next)->ItemAs<QuestionRow>()->Source = std::move(Source);
    return false;
  }
  while (List->LastChild && IsControlRow(*List->LastChild)) FreeSetupSubtree(List->LastChild);
  // A row that cannot be built is left out and the rest are still tried. At the next call with the
  // same controls the rows then do not fit, and all are built again.
  for (ROW_SOURCE& Source : Sources) BuildControlRow(List, std::move(Source), Options);
  return true;
}

// To be called before the control rows are added, since SetControlRows expects those at the end of
// the list. The item keeps a reference to Page, which must outlive the row.
SetupTreeNode* AddParentPageLink(SetupTreeNode* List, const PAGE_DESCRIPTOR& Page, void (*Leave)()) {
  SetupTreeNode* Row = Add(List, NODE_PARENT_ROW, WIDGET_TYPE_ITEM_ROW, new SetupItem);
  Add(Row, NODE_PARENT_ARROW, WIDGET_TYPE_IMAGE_ITEM, new SetupItem);
  Add(Row, NODE_PARENT_LINK, WIDGET_TYPE_BUTTON, new PagePathItem(Page, Leave));
  return Row;
}

// Searches depth first and in order, below Root but not Root itself. A child that is disabled or
// has no widget is skipped with all that lies under it. A null Root gives null.
SetupTreeNode* FindFocusableNode(SetupTreeNode* Root) {
  for (SetupTreeNode* Child = Root ? Root->FirstChild : nullptr; Child; Child = Child->Next) {
    if (!Child->Widget || !Child->Widget->IsEnabled()) continue;
    if (SetupTreeNode* Found = Child->GetView()->GetFocusable() ? Child : FindFocusableNode(Child)) return Found;
  }
  return nullptr;
}

SetupTreeNode* FindQuestionNode(SetupTreeNode* Root, const CONTROL_DESCRIPTOR& Control) {
  // A disabled row does not end the search, so a later enabled row of the same control can still
  // be found. The result is also null when the row has nothing that takes the focus, as with a
  // plain text.
  const auto ShowsControl = [&Control](const SetupTreeNode& Node) {
    return IsControlRow(Node) && IsSameControl(*Node.Item->GetControl(), Control) && Node.Widget &&
           Node.Widget->IsEnabled();
  };
  return FindFocusableNode(Root ? Root->Find(ShowsControl) : nullptr);
}

void RefreshTimedQuestions(SetupTreeNode* Node) {
  // Nothing is updated while an editor is open or a transition is still running; the values wait
  // for a later call.
  if (!Node || gOpenEditor || !gTransitionDone) return;
  // Held to the end of the function, so it spans both the walk and the reread.
  const TreeInUse Keep;
  bool Changed = false;
  Node->ForEach([&Changed](SetupTreeNode& Each) {
    // Only direct children of a control row that have a control themselves are cast to
    // ControlItem. Arrows, marks and separators are plain items and have none.
    if (Each.Parent && IsControlRow(*Each.Parent) && Each.Widget && Each.Item->GetControl())
      Changed |= Each.ItemAs<ControlItem>()->Tick();
  });
  // One reread serves all values that changed in this pass.
  if (Changed) RereadSetupTree(Node);
}
