#include "tests/support/TextFit.h"

#include <map>

#include "engine/text/TextLayout.h"
#include "gui/core/render/Compositor.h"
#include "gui/core/text/TextLabel.h"
#include "gui/core/text/TextMeasure.h"
#include "gui/port/FontFiles.h"
#include "gui/widgets/lists/ListItem.h"
#include "gui/widgets/scrolling/ScrollBar.h"

namespace Host {
namespace {

constexpr CHAR16 NO_CHARACTER = 0xFFFF, FIRST_IDEOGRAPH = 0x2E80;
constexpr INT32 SLACK = 1;

bool IsMissing(CHAR16 Character, const TextFont& Font) {
  const auto Ink = [&Font](CHAR16 Of) {
    const Glyph& Shape = Font.Face.GetGlyph(Of, Font.Size);
    return BytesAt(Shape.Coverage, Shape.Width * Shape.Height);
  };
  return Character > u' ' && Character != u'\u00A0' && Character != u'\u3000' &&
         SameBytes(Ink(Character), Ink(NO_CHARACTER));
}

INT32 Aligned(Alignment Where, INT32 Room, INT32 Length) {
  return Where == Alignment::Center ? (Room - Length) / 2 : Where == Alignment::End ? Room - Length : 0;
}

struct TEXT_INK {
  Rect Area;
  bool Shortened = false;  // the text goes on past the last line that it may have
};

// Where the label's text would lie on the screen if nothing cut it.
TEXT_INK CheckedInkOf(const CTextLabel& Label) {
  const TextStyle& Style = Label.GetStyle();
  const TextFont Font{FindTypeface(Style.FontGuid), Style.FontSize};
  const Rect Box = Label.GetView()->GetRect();
  const PoolString Plain = StripAnsiEscapes(DuplicateText(Label.GetText()).Get());
  const auto IsLetter = [](CHAR16 Char) { return Char >= u'A' && Char < FIRST_IDEOGRAPH; };
  for (const CHAR16 Character : ViewOf(Plain)) EXPECT_FALSE(IsMissing(Character, Font)) << "no glyph " << +Character;

  const INT32 Room = Box.Width() - Style.InsetRight - 2 * Style.PaddingX;
  const INT32 MaxLines = Style.MaxLines != 0 ? static_cast<INT32>(Style.MaxLines) : INT32_MAX;
  INT32 Width = 0, Lines = 0;
  bool Shortened = false;
  for (TextView Rest = ViewOf(Plain); !Rest.empty() && Lines < MaxLines; ++Lines) {
    // A list row breaks its lines anywhere, the others at words.
    const UINTN Length = !Style.MultiLine ? Rest.size()
                         : Style.WordWrap ? FindLineBreak(Rest, Font, Room)
                                          : CountFittingChars(Rest, Font, Room);
    const TextView Line = Rest.substr(0, Length);
    Rest.remove_prefix(Line.size());
    const INT32 LineWidth = MeasureText(Line.substr(0, Line.find_last_not_of(u" \r\n") + 1), Font);
    // Where the text goes on past its last line, an ellipsis ends that line inside the box.
    const bool Cut = Lines + 1 == MaxLines && (!Rest.empty() || (!Style.MultiLine && LineWidth > Room));
    EXPECT_FALSE(Style.WordWrap && !Cut && !Rest.empty() && IsLetter(Line.back()) && IsLetter(Rest.front()))
        << "a word is broken";
    EXPECT_FALSE(Style.MultiLine && !Cut && LineWidth > Room + SLACK) << "a line runs out of its box";
    Width = std::max(Width, Cut ? std::min(LineWidth, Room) : LineWidth);
    Shortened |= Cut;
  }
  const INT32 Height = (Lines - 1) * (Style.FontSize * Style.LineSpacingMul + Style.LineSpacingAdd) + Style.FontSize;
  return {Rect::FromSize(Box.Left + Aligned(Style.HAlign, Box.Width(), Width),
                         Box.Top + Aligned(Style.VAlign, Box.Height(), Height), Width, Height),
          Shortened};
}

// Only a list may cut a text, and only at its top or bottom. Answers what can be seen.
Rect CheckedVisiblePart(const CView& LabelView, Rect Ink) {
  Rect Seen = Ink;
  for (const CView* View = &LabelView; View; View = View->GetParent()) {
    if (View != &LabelView && !View->GetClipChildren()) continue;
    const Rect Room = View->GetRect().Grown(SLACK);
    const bool MayScroll = View != &LabelView && Room.Height() > 3 * Ink.Height();
    const bool Fits = Room.Left <= Ink.Left && Ink.Right <= Room.Right &&
                      (MayScroll || (Room.Top <= Ink.Top && Ink.Bottom <= Room.Bottom));
    if (!Fits) {
      ADD_FAILURE() << "cut: " << Ink.Width() << " x " << Ink.Height() << " in " << Room.Width() << " x "
                    << Room.Height();
      return {};
    }
    Seen = Seen.Intersection(Room);
  }
  return Seen;
}

// The part of a view that its clipping ancestors leave in sight.
Rect VisiblePart(const CView& View) {
  Rect Seen = View.GetRect();
  for (const CView* Clipper = View.GetParent(); Clipper; Clipper = Clipper->GetParent()) {
    if (Clipper->GetClipChildren()) Seen = Seen.Intersection(Clipper->GetRect());
  }
  return Seen;
}

// There is no run-time type information, but all objects of one class start with the same table of methods.
bool IsScrollBar(const CWidget* Widget) {
  static const CScrollBar* Sample = ::new CScrollBar(TrackAxes::YOnly);
  return Widget && SameBytes(BytesAt(Widget, sizeof(void*)), BytesAt(Sample, sizeof(void*)));
}

// A row of a list keeps out of the way of the list's thumb, which its viewport shows beside the rows while they scroll.
void CheckClearOfThumb(const CView& LabelView, const Rect& Ink) {
  const CView* Row = &LabelView;
  while (Row && !Row->OwnerAs<CListItemBase>()) Row = Row->GetParent();
  const CView* Rows = Row ? Row->GetParent() : nullptr;
  const CView* Viewport = Rows ? Rows->GetParent() : nullptr;
  if (!Viewport || !IsScrollBar(Viewport->GetOwner())) return;
  for (const CView& Thumb : Viewport->Children()) {
    if (&Thumb == Rows || !Thumb.GetVisible()) continue;
    EXPECT_LE(Row->GetRect().Right, Thumb.GetRect().Left) << "a row reaches under the thumb";
    EXPECT_LE(Ink.Right, Thumb.GetRect().Left) << "a text reaches under the thumb";
  }
}

INT32 Brightness(UINT32 Color) { return (Color >> 16 & 0xFF) + (Color >> 8 & 0xFF) + (Color & 0xFF); }

// Reads a text's last line off the screen: where it ends, dots stand at the foot of the line, clear of each other.
// Area holds the text and what is around it, in the colour that most of it has.
void CheckEndsInEllipsis(const Rect& Area, const TextFont& Font) {
  std::map<UINT32, INT32> Colors;
  for (INT32 Y = Area.Top; Y < Area.Bottom; ++Y) {
    for (INT32 X = Area.Left; X < Area.Right; ++X) ++Colors[ColorAt(X, Y)];
  }
  const UINT32 Ground = std::ranges::max_element(Colors, {}, &std::pair<const UINT32, INT32>::second)->first;
  const auto IsInk = [&](INT32 X, INT32 Y) { return std::abs(Brightness(ColorAt(X, Y)) - Brightness(Ground)) > 120; };
  const auto RowInked = [&](INT32 Y) {
    for (INT32 X = Area.Left; X < Area.Right; ++X) {
      if (IsInk(X, Y)) return true;
    }
    return false;
  };

  // The last line: the lowest band of rows with ink.
  INT32 Bottom = Area.Bottom;
  while (Bottom > Area.Top && !RowInked(Bottom - 1)) --Bottom;
  INT32 Top = Bottom;
  while (Top > Area.Top && RowInked(Top - 1)) --Top;
  ASSERT_LT(Top, Bottom) << "no text in sight";
  const auto ColumnInked = [&](INT32 X) {
    for (INT32 Y = Top; Y < Bottom; ++Y) {
      if (IsInk(X, Y)) return true;
    }
    return false;
  };
  INT32 End = Area.Right;
  while (End > Area.Left && !ColumnInked(End - 1)) --End;

  // Two dots' room back from the end lies within the last three, which are less than half as high as the letters.
  const INT32 Start = End - MeasureText(u"..", Font);
  INT32 DotsTop = Bottom, DotsBottom = Top, Runs = 0;
  for (INT32 X = Start; X < End; ++X) {
    Runs += ColumnInked(X) && !ColumnInked(X - 1);
    for (INT32 Y = Top; Y < Bottom; ++Y) {
      if (!IsInk(X, Y)) continue;
      DotsTop = std::min(DotsTop, Y);
      DotsBottom = std::max(DotsBottom, Y + 1);
    }
  }
  EXPECT_TRUE(Runs >= 2 && 2 * (DotsBottom - DotsTop) <= DotsBottom - Top) << "no ellipsis ends the line";
}

}  // namespace

Rect CheckLabel(const CTextLabel& Label) {
  SCOPED_TRACE(ToUtf8(Label.GetText()));
  const TEXT_INK Ink = CheckedInkOf(Label);
  const Rect Seen = CheckedVisiblePart(*Label.GetView(), Ink.Area);
  CheckClearOfThumb(*Label.GetView(), Ink.Area);
  // A text that is cut where it goes on says so, where it can be read whole and the pointer does not lie over it.
  const Rect Around = VisiblePart(*Label.GetView());
  const CView* Cursor = CCompositor::Instance().CursorView;
  const bool Covered = Cursor && Cursor->GetVisible() && Cursor->GetRect().Intersects(Around);
  if (Ink.Shortened && Seen == Ink.Area && Around.Contains(Ink.Area) && !Covered) {
    CheckEndsInEllipsis(Around, {FindTypeface(Label.GetStyle().FontGuid), Label.GetStyle().FontSize});
  }
  return Seen;
}

bool FitsOneLine(const CTextLabel& Label) {
  const TEXT_INK Ink = CheckedInkOf(Label);
  return !Ink.Shortened && Ink.Area.Height() == Label.GetStyle().FontSize;
}

void CheckShownPage(const std::string& Name) {
  SCOPED_TRACE(Name);
  Settle();
  std::vector<std::pair<Rect, TextView>> Earlier;
  for (const CTextLabel* Label : ShownLabels()) {
    const Rect Seen = CheckLabel(*Label);
    for (const auto& [Other, Text] : Earlier)
      EXPECT_FALSE(Seen.Grown(-SLACK).Intersects(Other)) << ToUtf8(Label->GetText()) << " over " << ToUtf8(Text);
    Earlier.emplace_back(Seen, Label->GetText());
  }
  EXPECT_FALSE(Earlier.empty());
}

}  // namespace Host
