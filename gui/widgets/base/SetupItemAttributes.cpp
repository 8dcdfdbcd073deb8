// The attributes that every setup widget understands.
#include "gui/core/text/TextLabel.h"
#include "gui/widgets/base/SetupItemWidget.h"

namespace {

using A = Attribute;

constexpr LookAttributes TEXT_COLOR_IDS{A::TextColor, A::TextColorFocused, A::TextColorGreyed, A::TextColorHover,
                                        A::TextColorHoverFocused};
constexpr LookAttributes BACKGROUND_IDS{A::Background, A::BackgroundFocused, A::BackgroundGreyed, A::BackgroundHover,
                                        A::BackgroundHoverFocused};
constexpr LookAttributes FRAME_COLOR_IDS{A::FrameColor, A::FrameColorFocused, A::FrameColorGreyed, A::FrameColorHover,
                                         A::FrameColorHoverFocused};
constexpr LookAttributes FILL_COLOR_IDS{A::FillColor, A::FillColorFocused, A::FillColorGreyed, A::FillColorHover,
                                        A::FillColorHoverFocused};

// No attribute gives the greyed picture.
constexpr PictureAttributes PICTURE_IDS{
    .File = {A::PictureFile, A::PictureFileFocused, {}, A::PictureFileHover, A::PictureFileHoverFocused},
    .Package = {A::PicturePackage, A::PicturePackageFocused, {}, A::PicturePackageHover, A::PicturePackageHoverFocused},
    .Image = {A::PictureImage, A::PictureImageFocused, {}, A::PictureImageHover, A::PictureImageHoverFocused},
};
constexpr PictureAttributes ICON_IDS{
    .Package = {A::IconPackage, A::IconPackageFocused, A::IconPackageGreyed, A::IconPackageHover,
                A::IconPackageHoverFocused},
    .Image = {A::IconImage, A::IconImageFocused, A::IconImageGreyed, A::IconImageHover, A::IconImageHoverFocused},
};

}  // namespace

void CSetupItemWidget::ApplyAttributes(AttributeList List) {
  FontGuid = nullptr;
  for (const Look Which : ALL_LOOKS) {
    if (Which != Look::Greyed) Pictures[Which].File = nullptr;
  }
  for (const LayoutProperty& Property : List) {
    ApplyLookAttribute(Property);
    ApplyAttribute(Property);
  }
  // Containers never update their appearance, so a box of theirs gets its colours here.
  if (BoxStyle.ShadowSize == 0) ApplyBoxColors(GetLook());
}

void CSetupItemWidget::ApplyLookAttribute(const LayoutProperty& Property) {
  ApplyColor(Property, TEXT_COLOR_IDS, TextColors);
  ApplyColor(Property, BACKGROUND_IDS, BackgroundColors);
  ApplyColor(Property, FRAME_COLOR_IDS, FrameColors);
  ApplyColor(Property, FILL_COLOR_IDS, FillColors);
  ApplyPicture(Property, ICON_IDS, Icons);

  // The view is given the picture; whether it shows it is up to the class.
  const Picture* Given = ApplyPicture(Property, PICTURE_IDS, Pictures);
  if (Given && *Given) View->SetImage(Given->Load());
}

void CSetupItemWidget::ApplyAttribute(const LayoutProperty& Property) {
  const INT32 Number = Property.Int();
  const bool Flag = Property.Flag();
  switch (Property.Id) {
    case A::X: return View->SetX(Number);
    case A::Y: return View->SetY(Number);
    case A::Width: return View->SetWidth(Number);
    case A::Height: return View->SetHeight(Number);
    case A::TextColor: return View->SetColor(Property.Color());
    case A::Background: return View->SetBackgroundColor(Property.Color());
    case A::Alpha: return View->SetAlpha(static_cast<UINT8>(Number));
    case A::FitHeight: return View->SetFitHeight(Flag);
    case A::FitWidth: return View->SetFitWidth(Flag);
    case A::FitToChildren: return View->SetFitToChildren(Flag);
    case A::Focusable: return View->SetFocusable(Flag);
    case A::LinkMarking: return View->SetLinkMarking(Flag);
    case A::KeyToNeighbour: return View->SetKeyToNeighbour(Flag);
    case A::DrawFill: return View->SetDrawFill(Flag);
    case A::DrawFrame: return View->SetDrawFrame(Flag);
    case A::DrawShadow: return View->SetDrawShadow(Flag);
    case A::CornerRadius: BoxStyle.CornerRadius = Number; return;
    case A::BoxInset: BoxStyle.ShadowSize = Number; return;
    case A::ContentX:
      View->SetAlignOffsetX(Number);
      ContentView->SetAlignOffsetX(Number);
      return ContentView->SetX(Number);
    case A::ContentY:
      View->SetAlignOffsetY(Number);
      ContentView->SetAlignOffsetY(Number);
      return ContentView->SetY(Number);
    case A::FontFile: FontGuid = Property.Guid(); return;
    case A::FontSize: FontSize = Number; return;
    case A::AccentColor: AccentColor = Property.Color(); return;
    case A::Orientation: Orientation = Property.As<Axis>(); return;
    case A::CrossExtra: CrossExtra = Number; return;
    case A::MarginLeft: MarginLeft = Number; return;
    case A::MarginTop: MarginTop = Number; return;
    case A::MarginRight: MarginRight = Number; return;
    case A::MarginBottom: MarginBottom = Number; return;
    case A::ListStart: ListStart = Number; return;
    case A::ItemGap: ItemGap = Number; return;
    default: return;
  }
}

void CSetupItemWidget::ApplyFont(CTextLabel& Label) const {
  if (FontGuid) Label.Restyle().FontGuid = FontGuid;
  if (FontSize != 0) Label.Restyle().FontSize = FontSize;
}
