#include "tests/support/TextFit.h"

#include "engine/text/TextLayout.h"
#include "gui/core/text/TextLabel.h"
#include "gui/core/text/TextMeasure.h"
#include "gui/port/FontFiles.h"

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

// Where the label's text would lie on the screen if nothing cut it.
Rect CheckedInkOf(const CTextLabel& Label) {
  const TextStyle& Style = Label.GetStyle();
  const TextFont Font{FindTypeface(Style.FontGuid), Style.FontSize};
  const Rect Box = Label.GetView()->GetRect();
  const PoolString Plain = StripAnsiEscapes(DuplicateText(Label.GetText()).Get());
  const auto IsLetter = [](CHAR16 Char) { return Char >= u'A' && Char < FIRST_IDEOGRAPH; };
  for (const CHAR16 Character : ViewOf(Plain)) EXPECT_FALSE(IsMissing(Character, Font)) << "no glyph " << +Character;

  const INT32 Room = Box.Width() - Style.InsetRight - 2 * Style.PaddingX;
  const INT32 MaxLines = Style.MaxLines != 0 ? static_cast<INT32>(Style.MaxLines) : INT32_MAX;
  INT32 Width = 0, Lines = 0;
  for (TextView Rest = ViewOf(Plain); !Rest.empty() && Lines < MaxLines; ++Lines) {
    const TextView Line = Rest.substr(0, Style.MultiLine ? FindLineBreak(Rest, Font, Room) : Rest.size());
    Rest.remove_prefix(Line.size());
    const bool Cut = Lines + 1 == MaxLines;  // where the text goes on, an ellipsis ends the line
    EXPECT_FALSE(!Cut && !Rest.empty() && IsLetter(Line.back()) && IsLetter(Rest.front())) << "a word is broken";
    Width = std::max(Width, MeasureText(Line.substr(0, Line.find_last_not_of(u" \r\n") + 1), Font));
  }
  if (Style.MaxLines != 0) Width = std::min(Width, Room);
  const INT32 Height = (Lines - 1) * (Style.FontSize * Style.LineSpacingMul + Style.LineSpacingAdd) + Style.FontSize;
  return Rect::FromSize(Box.Left + Aligned(Style.HAlign, Box.Width(), Width),
                        Box.Top + Aligned(Style.VAlign, Box.Height(), Height), Width, Height);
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

}  // namespace

Rect CheckLabel(const CTextLabel& Label) {
  SCOPED_TRACE(ToUtf8(Label.GetText()));
  return CheckedVisiblePart(*Label.GetView(), CheckedInkOf(Label));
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
