/*
 * Joins a one-line title, an arrow button and a list box into one control. SetValue hands a copy
 * of the value to the list, and ShowChoice picks the text and colours that UpdateAppearance then
 * applies. Open moves the list's view under the desktop's view and TakePopupBack returns it, so
 * the list's visibility also tells whether it is open. Clicks, the button and keys lead to Toggle,
 * while a loss of focus, a click elsewhere or a disabled state leads to Close. The list's events
 * come back through OnListEvent, which closes the list before it reports a choice.
 */
#include "gui/widgets/lists/DropDown.h"

#include "artwork/Controls.h"
#include "gui/core/Desktop.h"
#include "gui/core/loop/Application.h"
#include "gui/core/render/Display.h"
#include "gui/widgets/labels/Caption.h"
#include "gui/widgets/lists/OptionMarkup.h"
#include "gui/widgets/pages/PageContainer.h"

namespace {

using A = Attribute;

constexpr INT32 ARROW_SIZE = 24, ARROW_MARGIN = 4;
constexpr INT32 POPUP_GAP = 2;

// The drop-down lies in a row, and the row in the container.
Rect ContainerOf(const CView& View) {
  const CView* Row = View.GetOwnerAncestor();
  const CView* Container = Row ? Row->GetOwnerAncestor() : nullptr;
  // Without both ancestors, the desktop's area counts as the container.
  return (Container ? Container : CDesktop::Instance()->GetView())->GetRect();
}

}  // namespace

bool CDropDown::Build() {
  if (!CResponsiveWidget::Build()) return false;
  Title = MakeLineCaption(ContentView);
  if (Title) Title->Restyle().MaxLines = 1;  // an option may be longer than the face, such as a drive's name
  OpenButton = MakeWidget<CButton>(ContentView);
  Popup = MakeWidget<CListBox>(View);
  if (!Title || !OpenButton || !Popup) return false;

  ContentView->SetClipChildren(false);
  OpenButton->EmbedIn<&CDropDown::OnButtonEvent>(this);
  OpenButton->Pictures = {{PICTURE_ARROW_DOWN}, {}, {PICTURE_ARROW_DOWN_GREYED}, {PICTURE_ARROW_DOWN_HOVER}};
  OpenButton->GetView()->SetSize(ScaleY(ARROW_SIZE), ScaleY(ARROW_SIZE));
  Popup->ReportTo<&CDropDown::OnListEvent>(this);
  Popup->SetFocusable(true);
  Popup->GetView()->SetVisible(false);
  View->SetDrawFill(true);
  View->SetDrawFrame(true);
  View->SetDrawShadow(true);
  return true;
}

void CDropDown::OnViewDied() {
  CResponsiveWidget::OnViewDied();
  // An open list hangs under the desktop's view and not under this one, so it has to be fetched
  // back before this view goes.
  if (IsOpen()) TakePopupBack();
}

void CDropDown::ApplyAttributes(AttributeList List) {
  CResponsiveWidget::ApplyAttributes(List);
  for (const LayoutProperty& Property : List) ApplyDropDownAttribute(Property);
  ApplyFont(*Title);
  // The list copies the font and colours of the field, so it is styled after the attributes have
  // been read.
  StylePopup();
  // The attributes may have changed the button's size or the title's X, on which both layouts
  // below depend.
  OnWidthChanged();
  OnHeightChanged();
  UpdateAppearance();
}

void CDropDown::ApplyDropDownAttribute(const LayoutProperty& Property) {
  switch (Property.Id) {
    case A::TextAlign: Title->Restyle().VAlign = Property.As<Alignment>(); return;
    case A::TextX: return Title->GetView()->SetX(Property.Int());
    case A::TextInsetRight: Title->Restyle().InsetRight = Property.Int(); return;
    // The two flags are kept and not applied at once, because UpdateAppearance combines them with
    // StatusMode.
    case A::DrawFrame: HasFrame = Property.Flag(); return;
    case A::DrawShadow: HasShadow = Property.Flag(); return;
    case A::KeepPopupInside: KeepPopupInside = Property.Flag(); return;
    case A::PictureFile: OpenButton->Pictures.Normal.File = Property.Guid(); return;
    case A::PictureFileHover: OpenButton->Pictures.Hover.File = Property.Guid(); return;
    case A::OpenButtonWidth: return OpenButton->GetView()->SetWidth(Property.Int());
    case A::OpenButtonHeight: return OpenButton->GetView()->SetHeight(Property.Int());
    default: return Popup->ApplyListColor(Property);
  }
}

// The list has the font and the shape of the field, and its focused frame.
void CDropDown::StylePopup() {
  const LayoutProperty Shared[] = {
      {A::FontFile, FontGuid},
      {A::FontSize, FontSize},
      {A::TextColorGreyed, TextColors.Greyed},
      {A::AccentColor, AccentColor},
      {A::FrameColor, FrameColors.Focused},
      {A::CornerRadius, BoxStyle.CornerRadius},
      {A::BoxInset, BoxStyle.ShadowSize},
      {A::DrawShadow, HasShadow},
  };
  Popup->ApplyAttributes(Shared);
}

void CDropDown::OnWidthChanged() {
  CResponsiveWidget::OnWidthChanged();
  const INT32 Margin = View->GetAlignOffsetX();
  CView* Button = OpenButton->GetView();
  // In a field 300 wide with a margin of 2 and a button of 24, the button goes to 300 - 6 - 24 =
  // 270. It must be placed before the title, whose width runs up to it.
  Button->SetX(View->GetWidth() - std::max(3 * Margin, ARROW_MARGIN) - Button->GetWidth());
  Title->GetView()->SetWidth(Button->GetX() - Title->GetView()->GetX());
  Popup->GetView()->SetWidth(View->GetWidth());
}

void CDropDown::OnHeightChanged() {
  CResponsiveWidget::OnHeightChanged();
  const INT32 Margin = View->GetAlignOffsetY();
  CView* Button = OpenButton->GetView();
  Button->SetY((View->GetHeight() - Button->GetHeight()) / 2 - Margin);
  Title->GetView()->SetHeight(View->GetHeight() - 2 * Margin);
}

// ---- The value and its look

void CDropDown::SetQuestionData(Ref<CQuestionData> Data) {
  CResponsiveWidget::SetQuestionData(Data);
  // The base class was given its reference first, so this last use may move Data.
  Popup->SetQuestionData(std::move(Data));
}

void CDropDown::SetValueKind(VALUE_KIND Kind) {
  CResponsiveWidget::SetValueKind(Kind);
  Popup->SetValueKind(Kind);
}

void CDropDown::SetValue(TypedValue NewValue) {
  CResponsiveWidget::SetValue(std::move(NewValue));
  Popup->SetValue(Value.Clone());
  // ShowChoice sets the colours and StatusMode that UpdateAppearance reads, so it has to run
  // first.
  ShowChoice();
  UpdateAppearance();
}

void CDropDown::ShowChoice() {
  // A question of another kind shows its first option. With an index outside the options, the
  // previous text stays.
  const UINTN Index = ValueKind == VALUE_KIND_OPTION ? Value.As<UINT16>() : 0;
  if (!QuestionData || Index >= QuestionData->Options.Size() || !QuestionData->Options[Index]) return;

  const std::optional<StyledText> Status = ValueKind == VALUE_KIND_OPTION ? ReadStatus(*QuestionData) : std::nullopt;
  StyledText Choice = Status.value_or(ReadOption(ViewOf(QuestionData->Options[Index])));
  // The question's title replaces the option's text but not a status; the colours still come from
  // the option.
  if (QuestionData->Title && !Status) Choice.Text = ViewOf(QuestionData->Title);
  StatusMode = Status.has_value();
  ChoiceColor = Choice.Color;
  ChoiceFill = Choice.Background;
  Title->SetText(Choice.Text);
}

void CDropDown::SetState(WidgetState NewState) {
  CResponsiveWidget::SetState(NewState);
  if (!IsEnabled()) Close();
}

void CDropDown::UpdateAppearance() {
  const Look Own = GetLook();
  // SetTextColor ignores 0, so without the fallback to Normal the title would keep the colour of
  // the previous look.
  const Argb OwnColor = TextColors[Own] != 0 ? TextColors[Own] : TextColors.Normal;
  SetTextColor(*Title, ChoiceColor != 0 && Own != Look::Greyed ? ChoiceColor : OwnColor);
  ApplyBoxColors(Own);
  // This comes after ApplyBoxColors, so that the option's fill replaces the colour of the look.
  // Greyed and hovered fields keep their own fill, or the user would not see these states.
  if (ChoiceFill != 0 && Own != Look::Greyed && Own != Look::Hover) {
    BoxStyle.FillColor = ChoiceFill;
    View->Invalidate();
  }
  View->SetDrawFrame(HasFrame && !StatusMode);
  View->SetDrawShadow(HasShadow && !StatusMode);
  OpenButton->SetState(StatusMode ? WidgetState::Hidden : State);
}

// ---- The popup

// It must have the focus, whose loss closes the list.
void CDropDown::Toggle() {
  if (IsOpen()) return Close();
  if (!Focused) CApplication::Instance().SetFocus(View);
  // These tests follow SetFocus, so the list opens only if the focus has arrived and the control
  // is still enabled and not expired.
  if (Focused && IsEnabled() && !IsExpired()) Open();
}

void CDropDown::Open() {
  CView* List = Popup->GetView();
  CView* Pages = CDesktop::Instance()->GetView();
  Pages->AppendChild(*List);
  // PlacePopup answers in screen coordinates, while a view's position counts from its parent.
  List->SetPosition(PlacePopup() - Pages->GetAbsPosition());
  List->SetVisible(true);
  Popup->ShowSelection();
  gTransitionDone = false;
}

// Below the field; above it when it would leave the container and has room there. Never off the screen.
Point CDropDown::PlacePopup() const {
  const Rect Field = View->GetRect();
  const INT32 Height = Popup->GetView()->GetHeight(), Gap = ScaleY(POPUP_GAP);
  const INT32 Below = Field.Bottom + Gap, Above = Field.Top - Gap - Height;
  const INT32 Limit = KeepPopupInside ? std::min(ContainerOf(*View).Bottom, gScreenHeight) : gScreenHeight;
  // With a gap of 2, a field at 400 to 440 and a list 200 high, the list would end at 642. If the
  // limit is 600, it goes above, to 198.
  const INT32 Top = Below + Height > Limit && Above >= 0 ? Above : Below;
  // The lower bound is applied last, so a list taller than the screen starts at 0 and shows its
  // top.
  return {Field.Left, std::max(std::min(Top, gScreenHeight - Height), 0)};
}

void CDropDown::Close() {
  // Several paths call Close without knowing whether the list is open; a closed one must not send
  // the notifications again.
  if (!IsOpen()) return;
  TakePopupBack();
  Popup->ShowSelection();  // Plus and Minus count from the value, not from where the user browsed
  View->NotifyOwnerAncestor(WIDGET_NOTIFY_RELAYOUT);
  View->NotifyOwnerAncestor(WIDGET_NOTIFY_POPUP_CLOSED);
}

void CDropDown::TakePopupBack() {
  // Kept apart from Close because OnViewDied needs the return of the list without the
  // notifications.
  Popup->GetView()->SetVisible(false);
  View->AppendChild(*Popup->GetView());
  gTransitionDone = true;
}

void CDropDown::OnButtonEvent(WidgetEvent& Event) {
  if (Event.Code == WIDGET_EVENT_ACTIVATED) Toggle();
}

void CDropDown::OnListEvent(WidgetEvent& Event) {
  // Whatever the event, the list closes. It does so before the report, so the receiver finds the
  // control already closed.
  Close();
  if (Event.Code == WIDGET_EVENT_ACTIVATED) Report(std::move(Event));
}

// ---- Keys, pointer and focus

bool CDropDown::HandleKey(ORV_ACTION Action) {
  const bool Steps = Action == ORV_ACTION_PLUS || Action == ORV_ACTION_MINUS;
  // Select opens a closed list; once open, Select belongs to the list, and Left and Right close
  // it.
  const bool Toggles = IsOpen() ? Action == ORV_ACTION_LEFT || Action == ORV_ACTION_RIGHT : Action == ORV_ACTION_SELECT;
  if (Toggles) {
    Toggle();
    return true;
  }
  // Plus and Minus reach the list even while it is closed, which steps the value without opening
  // it.
  return IsOpen() || (Steps && IsEnabled()) ? Popup->HandleKey(Action) : CResponsiveWidget::HandleKey(Action);
}

void CDropDown::OnClick(const PointerEvent& /*Event*/) {
  if (IsEnabled()) Toggle();
}

void CDropDown::OnClickOutside(const PointerEvent& Event) {
  // The arrow button is left out because its own event toggles the list: closing here first would
  // make that event open it again. Clicks inside the list are the list's own.
  if (Event.Target && Event.Target != OpenButton->GetView() && !Popup->GetView()->Encloses(Event.Target)) Close();
}

void CDropDown::OnFocusLost() {
  Close();
  CResponsiveWidget::OnFocusLost();
}
