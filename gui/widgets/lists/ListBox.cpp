#include "gui/widgets/lists/ListBox.h"

#include "gui/core/loop/Application.h"
#include "gui/widgets/base/Surroundings.h"
#include "gui/widgets/layouts/ListLayout.h"
#include "gui/widgets/lists/OptionMarkup.h"
#include "gui/widgets/scrolling/ScrollBar.h"

namespace {

using A = Attribute;

constexpr INT32 MAX_ROWS_PER_PAGE = 10;
constexpr INT32 ROW_TEXT_X = 10;
constexpr Argb FRAME_COLOR = 0xFFFFFFFF;

constexpr LookAttributes LIST_TEXT_IDS{A::ListText, A::ListTextFocused, {}, A::ListTextHover};
constexpr LookAttributes LIST_BACKGROUND_IDS{A::ListBackground, A::ListBackgroundFocused, {}, A::ListBackgroundHover};
constexpr LookAttributes ROW_TEXT_IDS{A::RowText, A::RowTextFocused, {}, A::RowTextHover, A::RowTextHoverFocused};
constexpr LookAttributes ROW_BACKGROUND_IDS{
    A::RowBackground, A::RowBackgroundFocused, {}, A::RowBackgroundHover, A::RowBackgroundHoverFocused};

Argb FirstGiven(Argb Preferred, Argb Other) { return Preferred != 0 ? Preferred : Other; }

}  // namespace

CListBox::CListBox() {
  FrameColors = {.Normal = FRAME_COLOR};
  FillColors = {.Normal = OPAQUE_BLACK};
}

bool CListBox::Build() {
  if (!CSetupItemWidget::Build()) return false;
  ScrollBar = MakeWidget<CScrollBar>(ContentView, TrackAxes::YOnly);
  ListView = CView::Create(ScrollBar ? ScrollBar->GetView() : nullptr);
  if (!ListView || !ScrollBar->SetContent(*ListView)) return false;
  ScrollBar->GetView()->SetPosition({BORDER, BORDER});
  ListView->SetFitHeight(true);
  View->SetDrawFill(true);
  View->SetDrawFrame(true);
  View->SetDrawShadow(true);
  UpdateAppearance();
  return ListView->MakeLayout<CListLayout>(Axis::Vertical);
}

void CListBox::ApplyAttributes(AttributeList List) {
  CSetupItemWidget::ApplyAttributes(List);
  for (const LayoutProperty& Property : List) {
    if (Property.Id == A::Height) GivenHeight = Property.Int();
    if (Property.Id == A::FitList) FitList = Property.Flag();
    if (Property.Id == A::ReportClickOutside) ReportClickOutside = Property.Flag();
    if (Property.Id == A::MaxLines) RowLines = Property.Int();
    ApplyListColor(Property);
  }
  if (AccentColor != 0) ScrollBar->SetThumbColor(AccentColor);
  UpdateAppearance();
}

void CListBox::ApplyListColor(const LayoutProperty& Property) {
  ApplyColor(Property, LIST_TEXT_IDS, TextColors);
  ApplyColor(Property, LIST_BACKGROUND_IDS, BackgroundColors);
  ApplyColor(Property, ROW_TEXT_IDS, RowTextColors);
  ApplyColor(Property, ROW_BACKGROUND_IDS, RowBackgrounds);
  if (Property.Id == A::ListBackground) FillColors.Normal = Property.Color();
}

void CListBox::OnWidthChanged() {
  CSetupItemWidget::OnWidthChanged();
  for (CView* Inner : {ScrollBar->GetView(), ListView}) Inner->SetWidth(GetInnerWidth() - 2 * BORDER);
  FitRowsBesideThumb();
}

void CListBox::OnHeightChanged() {
  CSetupItemWidget::OnHeightChanged();
  ScrollBar->GetView()->SetHeight(GetInnerHeight() - 2 * BORDER);
  FitRowsBesideThumb();
}

// ---- The rows

void CListBox::SetQuestionData(Ref<CQuestionData> Data) {
  CSetupItemWidget::SetQuestionData(std::move(Data));
  if (!QuestionData) return;
  if (Animation.IsRunning()) FinishScrolling();  // its end may lie beyond the new rows
  BuildRows();
  FitViewToRows();
  ScrollBar->UpdateBounds();
  if (FitRowsBesideThumb()) FitViewToRows();
  CurrentRow = std::max(std::min(CurrentRow, RowCount - 1), 0);
  if (Focused || HighlightedRow) Highlight(CurrentRow);
}

// The rows that are there are used again, whoever put them there.
void CListBox::BuildRows() {
  const INT32 Wanted = QuestionData->Options.Size() - EndsWithMarker(*QuestionData);
  RowCount = 0;
  for (CView *Child = ListView->GetFirstChild(), *Next; Child; Child = Next) {
    Next = Child->GetNextSibling();
    CListItemBase* Row = Child->OwnerAs<CListItemBase>();
    if (Row) RowCount < Wanted ? FillRow(*Row, RowCount++) : Child->RemoveFromParent();
  }
  while (RowCount < Wanted) {
    auto* Row = MakeWidget<CListItemBase>(ListView);
    if (!Row) return;
    Row->TextLabel->Restyle().VAlign = Alignment::Center;
    Row->SetClickHandler([this](UINT32 Index) { Choose(Index); }, RowCount);
    FillRow(*Row, RowCount++);
  }
}

void CListBox::FillRow(CListItemBase& Row, INT32 Index) {
  StyleRow(Row);
  const INT32 Width = ScrollBar->GetWidthBesideThumb();
  Row.GetView()->SetWidth(Width);
  Row.TextLabel->GetView()->SetX(ROW_TEXT_X);
  Row.TextLabel->GetView()->SetWidth(Width - ROW_TEXT_X);

  const StyledText Option = ReadOption(ViewOf(QuestionData->Options[Index]));
  Row.TextColors.Normal = FirstGiven(Option.Color, Row.TextColors.Normal);
  Row.BackgroundColors.Normal = FirstGiven(Option.Background, Row.BackgroundColors.Normal);
  Row.SetValueKind(VALUE_KIND_STRING);
  Row.SetValue(TypedValue::FromText(Option.Text));
  Row.UpdateAppearance();
}

void CListBox::StyleRow(CListItemBase& Row) const {
  for (const Look Which : ALL_LOOKS) {
    Row.TextColors[Which] = FirstGiven(RowTextColors[Which], TextColors[Which]);
    Row.BackgroundColors[Which] = FirstGiven(RowBackgrounds[Which], BackgroundColors[Which]);
  }
  ApplyFont(*Row.TextLabel);
  Row.TextLabel->Restyle().MaxLines = RowLines;
}

// Rows are as wide as the list while it holds them all, and leave the thumb its lane once it scrolls. Narrower rows
// are only taller, so a list that scrolled goes on scrolling. True when the rows changed.
bool CListBox::FitRowsBesideThumb() {
  bool Changed = false;
  INT32 Index = 0;
  for (const CView& Child : ListView->Children()) {
    CListItemBase* Row = Child.OwnerAs<CListItemBase>();
    if (!Row || Index >= RowCount) continue;
    if (Child.GetWidth() != ScrollBar->GetWidthBesideThumb()) {
      FillRow(*Row, Index);
      Changed = true;
    }
    ++Index;
  }
  return Changed;
}

void CListBox::FitViewToRows() {
  std::optional<INT32> Height = GivenHeight;
  if (FitList) {
    const CListItemBase* Last = GetRow(GetRowsPerPage() - 1);
    Height = Last ? Last->GetView()->GetY() + Last->GetView()->GetHeight() : 0;
  }
  if (Height > 0) View->SetHeight(*Height + 2 * BORDER);
}

INT32 CListBox::GetRowsPerPage() const { return std::min(RowCount, MAX_ROWS_PER_PAGE); }

CListItemBase* CListBox::GetRow(INT32 Index) const {
  for (const CView& Child : ListView->Children()) {
    CListItemBase* Row = Child.OwnerAs<CListItemBase>();
    if (Row && Index-- == 0) return Row;
  }
  return nullptr;
}

// ---- The highlight

void CListBox::SetValue(TypedValue NewValue) {
  CSetupItemWidget::SetValue(std::move(NewValue));
  if (ValueKind != VALUE_KIND_OPTION || !Value) return;
  SelectedIndex = Value.As<INT16>();
  if (!GetRow(SelectedIndex)) return;
  CurrentRow = SelectedIndex;
  if (HighlightedRow) ShowSelection();
}

void CListBox::ShowSelection() {
  MoveTo(GetRow(SelectedIndex) ? SelectedIndex : 0);
  FinishScrolling();
}

void CListBox::OnFocusGained() {
  CSetupItemWidget::OnFocusGained();
  MoveTo(CurrentRow);
  FinishScrolling();
  UpdateAppearance();
}

void CListBox::OnFocusLost() {
  if (HighlightedRow) HighlightedRow.Take()->SetHighlighted(false);
  CSetupItemWidget::OnFocusLost();
  UpdateAppearance();
}

void CListBox::Highlight(INT32 Index) {
  if (HighlightedRow) HighlightedRow->SetHighlighted(false);
  HighlightedRow = GetRow(Index);
  if (HighlightedRow) HighlightedRow->SetHighlighted(true);
}

// Stops at either end.
void CListBox::MoveTo(INT32 Index) {
  CurrentRow = std::max(std::min(Index, RowCount - 1), 0);
  Highlight(CurrentRow);
  Reveal(CurrentRow);
}

void CListBox::Reveal(INT32 Index) {
  FinishScrolling();
  if (const std::optional<ScrollEdge> Edge = GetCrossedEdge(Index)) {
    ScrollIntoViewAnimated(*ListView, *GetRow(Index)->GetView(), *ScrollBar->GetView(), 0, Axis::Vertical, *Edge);
  }
}

// What is in sight can only be judged of a list at rest.
void CListBox::FinishScrolling() {
  ScrollBar->StopGlide();
  if (Animation.IsRunning()) OnAnimationStep(1);
  Animation.Stop();
}

std::optional<ScrollEdge> CListBox::GetCrossedEdge(INT32 Index) const {
  const CListItemBase* Row = GetRow(Index);
  if (!Row) return std::nullopt;
  const Rect Own = Row->GetView()->GetRect(), Viewport = ScrollBar->GetView()->GetRect();
  if (Own.Top < Viewport.Top) return ScrollEdge::Start;
  if (Own.Bottom > Viewport.Bottom) return ScrollEdge::End;
  return std::nullopt;
}

// The page that begins with the first row beyond that edge comes into sight, and the highlight goes to its far end.
void CListBox::TurnPage(ScrollEdge Towards) {
  FinishScrolling();
  const INT32 Step = Towards == ScrollEdge::End ? 1 : -1;
  for (INT32 Index = CurrentRow; Index >= 0 && Index < RowCount; Index += Step) {
    if (GetCrossedEdge(Index) == Towards) return MoveTo(Index + Step * (GetRowsPerPage() - 1));
  }
}

// ---- Keys and choices

bool CListBox::HandleKey(ORV_ACTION Action) {
  switch (Action) {
    case ORV_ACTION_UP: MoveTo(CurrentRow - 1); break;
    case ORV_ACTION_DOWN: MoveTo(CurrentRow + 1); break;
    case ORV_ACTION_HOME: MoveTo(0); break;
    case ORV_ACTION_END: MoveTo(RowCount - 1); break;
    case ORV_ACTION_PAGE_UP: TurnPage(ScrollEdge::Start); break;
    case ORV_ACTION_PAGE_DOWN: TurnPage(ScrollEdge::End); break;
    case ORV_ACTION_PLUS: ChooseNeighbour(1); break;
    case ORV_ACTION_MINUS: ChooseNeighbour(-1); break;
    case ORV_ACTION_SELECT:
      if (CListItemBase* Row = GetRow(CurrentRow)) Row->Activate();
      break;
    case ORV_ACTION_ABORT:
      ReportCancelled();
      if (HighlightedRow) Highlight(SelectedIndex);
      break;
    case ORV_ACTION_NEXT: return CSetupItemWidget::HandleKey(Action);
    default: return false;
  }
  return true;
}

// These two keys wrap, and work in a list that is not focusable too.
void CListBox::ChooseNeighbour(INT32 Step) {
  if (RowCount == 0) return;
  SelectedIndex = CurrentRow = (CurrentRow + Step + RowCount) % RowCount;
  if (HighlightedRow) MoveTo(CurrentRow);
  const bool WasFocusable = View->GetFocusable();
  View->SetFocusable(true);
  if (CListItemBase* Row = GetRow(CurrentRow)) Row->Activate();
  View->SetFocusable(WasFocusable);
}

void CListBox::Choose(UINT32 Index) {
  if (!HasCallback() || !View->GetFocusable()) return;
  gOptionPopupChoice = Index;
  if (gDialogOpen) {
    gOptionPopupChosen = CApplication::Instance().ModalQuit = true;
  } else {
    Report({.Code = WIDGET_EVENT_ACTIVATED, .Number = Index});
  }
}

void CListBox::ReportCancelled() {
  if (View->GetFocusable()) Report({.Code = WIDGET_EVENT_CANCELLED});
}

// The focused view hears of every click that is not on itself, those on its own rows too.
void CListBox::OnClickOutside(const PointerEvent& Event) {
  if (ReportClickOutside && !View->Encloses(Event.Target)) ReportCancelled();
}
