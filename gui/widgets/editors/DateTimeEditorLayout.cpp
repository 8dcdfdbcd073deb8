// What a date or time editor is made of, and where it all lies.
#include "artwork/Controls.h"
#include "gui/core/render/Display.h"
#include "gui/widgets/editors/DateTimeEditor.h"
#include "gui/widgets/labels/Caption.h"

namespace {

using A = Attribute;

// In design units.
constexpr INT32 DEFAULT_MARGIN = 8, DEFAULT_ROW_GAP = 2, DEFAULT_FIELD_HEIGHT = 30, ARROW_SIZE = 24;

constexpr PictureAttributes INCREMENT_IDS{
    .File = {A::IncrementFile, A::IncrementFileFocused, {}, A::IncrementFileHover},
    .Package = {A::IncrementPackage, A::IncrementPackageFocused, {}, A::IncrementPackageHover},
    .Image = {A::IncrementImage, A::IncrementImageFocused, {}, A::IncrementImageHover},
};
constexpr PictureAttributes DECREMENT_IDS{
    .File = {A::DecrementFile, A::DecrementFileFocused, {}, A::DecrementFileHover},
    .Package = {A::DecrementPackage, A::DecrementPackageFocused, {}, A::DecrementPackageHover},
    .Image = {A::DecrementImage, A::DecrementImageFocused, {}, A::DecrementImageHover},
};
constexpr PictureAttributes SET_IDS{
    .File = {A::SetButtonFile, A::SetButtonFileFocused, {}, A::SetButtonFileHover},
    .Package = {A::SetButtonPackage, A::SetButtonPackageFocused, {}, A::SetButtonPackageHover},
    .Image = {A::SetButtonImage, A::SetButtonImageFocused, {}, A::SetButtonImageHover},
};
constexpr PictureAttributes CANCEL_IDS{
    .File = {A::CancelButtonFile, A::CancelButtonFileFocused, {}, A::CancelButtonFileHover},
    .Package = {A::CancelButtonPackage, A::CancelButtonPackageFocused, {}, A::CancelButtonPackageHover},
    .Image = {A::CancelButtonImage, A::CancelButtonImageFocused, {}, A::CancelButtonImageHover},
};

PerLook<Picture> ArrowPictures(UINT16 Plain, UINT16 Lit) { return {{Plain}, {Lit}, {Plain}, {Lit}, {Lit}}; }

void Place(const CButton* Button, INT32 X, INT32 Y, INT32 Width, INT32 Height) {
  Button->GetView()->SetPosition({X, Y});
  Button->GetView()->SetSize(Width, Height);
}

}  // namespace

CDateTimeEditor::CDateTimeEditor(std::array<TimeField, FIELD_COUNT> Edited) : Fields(Edited) {
  MarginLeft = MarginTop = MarginRight = DEFAULT_MARGIN;
  MarginBottom = DEFAULT_ROW_GAP;
}

template <auto Method>
CEditorButton* CDateTimeEditor::AddButton() {
  auto* Button = MakeWidget<CEditorButton>(Popup);
  if (Button) Button->EmbedIn<Method>(this);
  return Button;
}

template <UINTN Index>
bool CDateTimeEditor::BuildColumn() {
  Columns[Index] = {AddButton<&CDateTimeEditor::OnStep<Index, true>>(), AddButton<&CDateTimeEditor::OnField<Index>>(),
                    AddButton<&CDateTimeEditor::OnStep<Index, false>>()};
  const auto [Increment, Field, Decrement] = Columns[Index];
  if (!Increment || !Field || !Decrement) return false;
  Increment->Pictures = ArrowPictures(PICTURE_ARROW_UP, PICTURE_ARROW_UP_HOVER);
  Decrement->Pictures = ArrowPictures(PICTURE_ARROW_DOWN, PICTURE_ARROW_DOWN_HOVER);
  return true;
}

bool CDateTimeEditor::Build() {
  if (!CResponsiveWidget::Build()) return false;
  ValueLabel = MakeLineCaption(ContentView);
  Popup = CView::Create(ContentView);
  if (!ValueLabel || !Popup || !BuildColumn<0>() || !BuildColumn<1>() || !BuildColumn<2>()) return false;
  ValueLabel->GetView()->SetFitHeight(true);
  ValueLabel->GetView()->SetVAlign(Alignment::Center);
  Popup->SetVisible(false);
  SetButton = AddButton<&CDateTimeEditor::OnSet>();
  CancelButton = AddButton<&CDateTimeEditor::OnCancel>();
  return SetButton && CancelButton;
}

void CDateTimeEditor::ApplyAttributes(AttributeList List) {
  CResponsiveWidget::ApplyAttributes(List);
  for (const LayoutProperty& Property : List) ApplyEditorAttribute(Property);
  ApplyFont(*ValueLabel);
  for (CEditorButton* Box : {Columns[0].Field, Columns[1].Field, Columns[2].Field, SetButton, CancelButton}) {
    StyleBox(*Box);
  }
  View->SetFitHeight(false);  // it sizes itself, by what it shows
  OnWidthChanged();
  UpdateAppearance();
}

void CDateTimeEditor::ApplyEditorAttribute(const LayoutProperty& Property) {
  for (const Column& Each : Columns) {
    ApplyPicture(Property, INCREMENT_IDS, Each.Increment->Pictures);
    ApplyPicture(Property, DECREMENT_IDS, Each.Decrement->Pictures);
  }
  ApplyPicture(Property, SET_IDS, SetButton->Pictures);
  ApplyPicture(Property, CANCEL_IDS, CancelButton->Pictures);
  switch (Property.Id) {
    case A::Height: GivenHeight = Property.Int(); return;
    case A::FieldWidth: FieldWidth = Property.Int(); return;
    case A::FieldHeight: FieldHeight = Property.Int(); return;
    case A::TextAlign: ValueLabel->Restyle().VAlign = Property.As<Alignment>(); return;
    case A::TextX: return ValueLabel->GetView()->SetX(Property.Int());
    case A::TextInsetRight: ValueLabel->Restyle().InsetRight = Property.Int(); return;
    default: return;
  }
}

// The fields, Set and Cancel look like the closed editor.
void CDateTimeEditor::StyleBox(CEditorButton& Button) const {
  Button.TextColors = TextColors;
  Button.BackgroundColors.Normal = BackgroundColors.Normal;
  Button.FrameColors = FrameColors;
  Button.FillColors = FillColors;
  Button.BoxStyle = BoxStyle;
  const LayoutProperty Shared[] = {
      {A::FontFile, FontGuid},
      {A::FontSize, FontSize},
      {A::DrawFrame, true},
      {A::DrawFill, View->GetDrawFill()},
      {A::TextAlign, Alignment::Center},
      {A::TextVAlign, Alignment::Center},
  };
  Button.ApplyAttributes(Shared);
  Button.Title->Restyle().MultiLine = false;
}

void CDateTimeEditor::OnWidthChanged() {
  CResponsiveWidget::OnWidthChanged();
  ValueLabel->GetView()->SetWidth(GetInnerWidth() - ValueLabel->GetView()->GetX());
  LayOutPopup();
}

// Three columns over a row of two buttons. The left and top margins go round them; the other two are the gaps.
void CDateTimeEditor::LayOutPopup() {
  const INT32 Left = ScaleX(MarginLeft), Top = ScaleY(MarginTop);
  const INT32 GapX = ScaleX(MarginRight), GapY = ScaleY(MarginBottom);
  const INT32 Count = FIELD_COUNT, Room = GetInnerWidth() - 2 * Left, Arrow = ScaleY(ARROW_SIZE);
  const INT32 Width = FieldWidth != 0 ? FieldWidth : (Room - (Count - 1) * GapX) / Count;
  const INT32 Height = FieldHeight != 0 ? FieldHeight : ScaleY(DEFAULT_FIELD_HEIGHT);
  const INT32 FieldY = Top + Arrow + GapY, DecrementY = FieldY + Height + GapY, ButtonY = DecrementY + Arrow + GapY;

  INT32 X = Left;
  for (const Column& Each : Columns) {
    Place(Each.Increment, X + (Width - Arrow) / 2, Top, Arrow, Arrow);
    Place(Each.Field, X, FieldY, Width, Height);
    Place(Each.Decrement, X + (Width - Arrow) / 2, DecrementY, Arrow, Arrow);
    X += Width + GapX;
  }
  const INT32 ButtonWidth = (Room - GapX) / 2;
  Place(SetButton, Left, ButtonY, ButtonWidth, Height);
  Place(CancelButton, Left + ButtonWidth + GapX, ButtonY, ButtonWidth, Height);
  Popup->SetSize(GetInnerWidth(), ButtonY + Height + Top);
}

void CDateTimeEditor::FitView() {
  const INT32 Line = ValueLabel->GetText().empty() ? 0 : ValueLabel->GetView()->GetHeight() + 2 * InsetY;
  View->SetHeight(IsOpen() ? Popup->GetHeight() : std::max(Line, GivenHeight));
}
