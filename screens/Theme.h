// The one look of the graphical setup: its colours and sizes, and ready-made styles for the layout tables.
#pragma once

#include "gui/core/view/View.h"
#include "gui/port/FontFiles.h"
#include "gui/widgets/base/LayoutProperty.h"
#include "gui/widgets/base/Looks.h"

// ---- More words for the layout tables
constexpr Properties<1> Width(INT32 Units) { return With(Attribute::Width, Units); }
constexpr Properties<1> Height(INT32 Units) { return With(Attribute::Height, Units); }
constexpr Properties<1> Image(UINT16 Id) { return With(Attribute::PictureImage, Id); }
constexpr Properties<1> Align(Alignment Where) { return With(Attribute::TextAlign, Where); }
constexpr Properties<1> Face(const EFI_GUID& FontFile) { return With(Attribute::FontFile, &FontFile); }
// A label that is as high as its text.
constexpr Properties<1> FitHeight() { return With(Attribute::FitHeight); }
// Of an item row: where its first child lies, and the gaps between children.
constexpr Properties<4> RowSpacing(INT32 Left, INT32 Top, INT32 GapX, INT32 GapY) {
  using enum Attribute;
  return Join(With(MarginLeft, Left), With(MarginTop, Top), With(MarginRight, GapX), With(MarginBottom, GapY));
}
constexpr Properties<5> TextColors(PerLook<Argb> Colors) {
  using enum Attribute;
  return Join(With(TextColor, Colors.Normal), With(TextColorFocused, Colors.Focused),
              With(TextColorGreyed, Colors.Greyed), With(TextColorHover, Colors.Hover),
              With(TextColorHoverFocused, Colors.HoverFocused));
}
constexpr Properties<6> Fills(PerLook<Argb> Colors) {
  using enum Attribute;
  return Join(With(DrawFill), With(FillColor, Colors.Normal), With(FillColorFocused, Colors.Focused),
              With(FillColorGreyed, Colors.Greyed), With(FillColorHover, Colors.Hover),
              With(FillColorHoverFocused, Colors.HoverFocused));
}
constexpr Properties<6> Frames(PerLook<Argb> Colors) {
  using enum Attribute;
  return Join(With(DrawFrame), With(FrameColor, Colors.Normal), With(FrameColorFocused, Colors.Focused),
              With(FrameColorGreyed, Colors.Greyed), With(FrameColorHover, Colors.Hover),
              With(FrameColorHoverFocused, Colors.HoverFocused));
}
constexpr PerLook<Argb> Always(Argb Color) { return {Color, Color, Color, Color, Color}; }

namespace Theme {

// ---- Colours
inline constexpr Argb Backdrop = 0xFF0B1016;
inline constexpr Argb Panel = 0xFF111923;
inline constexpr Argb Surface = 0xFF18222E;  // cards and fields
inline constexpr Argb Raised = 0xFF22303F;
inline constexpr Argb Line = 0xFF2A3746;
inline constexpr Argb Text = 0xFFE8EEF4;
inline constexpr Argb Secondary = 0xFF93A3B5;
inline constexpr Argb Greyed = 0xFF566373;
inline constexpr Argb Accent = 0xFF22C8E6;
inline constexpr Argb AccentBright = 0xFF6FDFF3;
inline constexpr Argb OnAccent = 0xFF06222A;
inline constexpr Argb FocusTint = 0xFF12384A;
inline constexpr Argb Warning = 0xFFF2B84B;
inline constexpr Argb Danger = 0xFFF0616D;
inline constexpr Argb VeilColor = 0x46000000;
inline constexpr Argb Band = 0xFF2B2C2D;   // of a dialog
inline constexpr Argb Clear = 0x00000001;  // a colour of 0 would mean "leave the current one"

// ---- Sizes
inline constexpr INT32 Padding = 16, Corner = 6;
inline constexpr INT32 ButtonHeight = 36, FieldHeight = 34;
inline constexpr INT32 TitleSize = 20, BodySize = 16, SmallSize = 14, TinySize = 12;
// The advanced page and the dashboard end in the same two bars.
inline constexpr INT32 BottomBarTop = 704, BottomBarHeight = 36;

// ---- Pages and what lies on them. Add At and Size where the style has none.
// The root of a dialog or popup, and the root of a page that hides what lies beneath it.
inline constexpr auto FullScreen = Join(At(0, 0), Size(1024, 768));
inline constexpr auto Page = Join(FullScreen, Background(Backdrop));
// An image item that dims the page under a dialog.
inline constexpr auto Veil = Join(FullScreen, Background(VeilColor));
inline constexpr auto Rounded =
    Join(With(Attribute::CornerRadius, Corner), With(Attribute::BoxInset, 0), With(Attribute::DrawShadow, false));
// For a container or an image item.
inline constexpr auto Bar = Background(Panel);
inline constexpr auto PanelBox = Join(Rounded, Fills(Always(Panel)), Frames(Always(Line)));
inline constexpr auto Card = Join(Rounded, Fills(Always(Surface)), Frames(Always(Line)));
inline constexpr auto Dialog = PanelBox;
// An image item, one unit wide or high.
inline constexpr auto Rule = Background(Line);

// ---- Labels. The text is centred in the label's height, unless FitHeight() is added.
inline constexpr auto Middle = With(Attribute::TextVAlign, Alignment::Center);
inline constexpr auto Title = Join(Middle, Font(TitleSize), Face(FONT_BOLD), TextColor(Text));
inline constexpr auto Heading = Join(Middle, Font(SmallSize), Face(FONT_BOLD), TextColor(Accent));
inline constexpr auto Body = Join(Middle, Font(BodySize), TextColor(Text));
inline constexpr auto Small = Join(Middle, Font(SmallSize), TextColor(Text));
inline constexpr auto Note = Join(Middle, Font(SmallSize), TextColor(Secondary));
inline constexpr auto Tiny = Join(Middle, Font(TinySize), TextColor(Secondary));
inline constexpr auto Reading = Join(Middle, Font(28), Face(FONT_LIGHT), TextColor(Text));

// ---- Buttons
inline constexpr auto Centred = Join(Middle, Align(Alignment::Center));
inline constexpr auto Button =
    Join(Rounded, Centred, Font(SmallSize), TextColors({Text, Text, Greyed, Text, Text}),
         Fills({Surface, FocusTint, Panel, Raised, FocusTint}), Frames({Line, Accent, Line, Greyed, Accent}));
// Outlined in the accent, and filled with it under the focus.
inline constexpr auto PrimaryButton =
    Join(Rounded, Centred, Font(SmallSize), Face(FONT_BOLD), TextColors({Accent, OnAccent, Greyed, Accent, OnAccent}),
         Fills({Surface, Accent, Panel, Raised, AccentBright}), Frames({Line, Accent, Line, Greyed, AccentBright}));
// In a bar: only its text shows until it has the pointer or the focus.
inline constexpr auto BarButton =
    Join(Rounded, Centred, Font(SmallSize), TextColors({Secondary, Text, Greyed, Text, Text}),
         Fills({Clear, FocusTint, Clear, Raised, FocusTint}), Frames({Clear, Accent, Clear, Clear, Accent}));
// One of a column of choices, with its text at the left.
inline constexpr auto RowButton = Join(Button, Align(Alignment::None), With(Attribute::TextX, Padding));
// In the top bar; add its IconImage.
inline constexpr auto ToolButton =
    Join(BarButton, Height(30), Align(Alignment::None), With(Attribute::IconSize, 16),
         With(Attribute::IconPlacement, 1), With(Attribute::FaceFitToChildren), With(Attribute::NominalWidth, 240),
         With(Attribute::ContentX, 8), With(Attribute::ReportPointer));
inline constexpr auto Clock = Join(Size(190, 40), TextColors({Text, Accent, Greyed, AccentBright, Accent}));

// ---- Values
inline constexpr auto FieldBox =
    Join(Rounded, Font(BodySize), Align(Alignment::Center), With(Attribute::TextX, 12),
         TextColors({Text, Text, Greyed, Text, Text}), Fills({Surface, Backdrop, Panel, Raised, Backdrop}),
         Frames({Line, Accent, Line, Greyed, Accent}));
inline constexpr auto Field = FieldBox;
inline constexpr auto ListRows =
    Join(With(Attribute::RowText, Text), With(Attribute::RowBackground, Clear), With(Attribute::RowTextFocused, Accent),
         With(Attribute::RowBackgroundFocused, FocusTint), With(Attribute::RowTextHover, Text),
         With(Attribute::RowBackgroundHover, Raised), With(Attribute::RowTextHoverFocused, Accent),
         With(Attribute::RowBackgroundHoverFocused, FocusTint), With(Attribute::AccentColor, Greyed));
inline constexpr auto List = Join(Card, ListRows, Font(SmallSize), TextColors({Text, Text, Greyed, Text, Text}));
inline constexpr auto DropDown = Join(FieldBox, ListRows, With(Attribute::ListBackground, Surface));
inline constexpr auto Switch = Join(Size(96, 30), TextColors({Text, Text, Greyed, Text, Text}));

}  // namespace Theme
