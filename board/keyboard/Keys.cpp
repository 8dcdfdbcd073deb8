/*
 * Lays out the on-screen keyboard's keys from tables of rows and paints them into a picture in
 * memory. Arrange turns a mode's rows into scaled key rectangles, then makes the picture and opens
 * the font; if any of that fails it clears everything, so a caller need only test Picture. Draw
 * paints one key into that picture and must not run before Arrange has succeeded. Bringing the
 * picture to the screen is left to the caller. Pointers that At returns lead into the key list and
 * end with the next Arrange or Clear.
 */
#include "board/keyboard/Keys.h"

#include "embedded/KeyFont.h"
#include "platform/base/Text.h"
#include "platform/canvas/Canvas.h"

namespace Board {
namespace {

// A row's keys are equally wide, but for the first and the last. Widths count quarters of a key.
constexpr INT32 QUARTERS = 4;
// An empty Shifted means that the row has the same characters with Shift. Otherwise it must be as
// long as Plain, since one index serves both.
struct Row {
  TextView Plain, Shifted;
  INT32 First = QUARTERS, Last = QUARTERS, Indent = 0;
};

// The first four rows each add up to 60 quarters, which makes the right edge even: the top row has
// 4 + 12 * 4 + 8. The third row's strings are split because \x0F would otherwise swallow the "a"
// after it as another hexadecimal digit.
constexpr Row TEXT_ROWS[] = {
    {u"`1234567890-=\b", u"~!@#$%^&*()_+\b", 4, 8},
    {u"\tqwertyuiop[]\\", u"\tQWERTYUIOP{}|", 6, 6},
    {u"\x0F"
     u"asdfghjkl;'\r",
     u"\x0F"
     u"ASDFGHJKL:\"\r",
     7, 9},
    {u"\x0Ezxcvbnm,./\x0E", u"\x0EZXCVBNM<>?\x0E", 9, 11},
    {u" ", u" ", 28, 28, 15},
};
// The dot is for addresses.
constexpr Row DIGIT_ROWS[] = {{u"789\b", {}, 4, 6}, {u"456+", {}, 4, 6}, {u"123-", {}, 4, 6}, {u"0.\r", {}, 8, 6}};
// Sixteen digits in rising rows of four, from the bottom up.
constexpr Row HEX_ROWS[] = {{u"CDEF"}, {u"89AB"}, {u"4567"}, {u"0123"}, {u"\b\r", {}, 8, 8}};

// On a screen of DESIGN_HEIGHT.
constexpr INT32 DESIGN_HEIGHT = 768, QUARTER_WIDTH = 11, ROW_HEIGHT = 40, MARGIN = 8, HALF_GAP = 2;
constexpr INT32 CORNER = 6, LEGEND_SIZE = 16;
constexpr float LINE_WIDTH = 1.5F, BASELINE = 0.36F;  // in ems, below the middle

constexpr Argb PLATE = 0xFF111923, EDGE = 0xFF2A3746, ACCENT = 0xFF22C8E6;
struct KeyColors {
  Argb Fill, Frame, Ink;
};
constexpr KeyColors CHARACTER_KEY{0xFF22303F, EDGE, 0xFFE8EEF4}, CONTROL_KEY{0xFF18222E, EDGE, 0xFF93A3B5};
constexpr KeyColors ENTER_KEY{0xFF18222E, EDGE, ACCENT};
constexpr KeyColors HOVERED_KEY{0xFF12384A, ACCENT, 0xFFE8EEF4}, DOWN_KEY{ACCENT, ACCENT, 0xFF06222A};

// The control keys bear signs, which need no language. Each is one or two lines around the key's middle.
struct Sign {
  // A sign of several strokes has several entries with the same character. Points are offsets from
  // the key's middle at design size, and a closed outline repeats its first point.
  CHAR16 Character;
  std::initializer_list<PointF> Line;
};
const Sign SIGNS[] = {
    {u'\b', {{-10, 0}, {-4, -6}, {9, -6}, {9, 6}, {-4, 6}, {-10, 0}}},
    {u'\b', {{-1, -2.5F}, {4, 2.5F}}},
    {u'\b', {{-1, 2.5F}, {4, -2.5F}}},
    {u'\t', {{-8, 0}, {5, 0}}},
    {u'\t', {{1, -4}, {5, 0}, {1, 4}}},
    {u'\t', {{8, -5}, {8, 5}}},
    {u'\r', {{8, -6}, {8, 2}, {-8, 2}}},
    {u'\r', {{-4, -2}, {-8, 2}, {-4, 6}}},
    {KEY_SHIFT, {{0, -7}, {7, 1}, {3, 1}, {3, 7}, {-3, 7}, {-3, 1}, {-7, 1}, {0, -7}}},
    {KEY_CAPS_LOCK, {{0, -8}, {7, 0}, {3, 0}, {3, 4}, {-3, 4}, {-3, 0}, {-7, 0}, {0, -8}}},
    {KEY_CAPS_LOCK, {{-3, 8}, {3, 8}}},
};

KeyColors ColorsOf(CHAR16 Legend, KeyLook Look) {
  // The look comes before the kind of key, and Enter before the other control keys, since u'\r' is
  // below the space as well.
  if (Look != KeyLook::Resting) return Look == KeyLook::Down ? DOWN_KEY : HOVERED_KEY;
  if (Legend == u'\r') return ENTER_KEY;
  return Legend < u' ' ? CONTROL_KEY : CHARACTER_KEY;
}

void DrawSign(Canvas& Target, CHAR16 Character, PointF Middle, float Scale, Argb Ink) {
  for (const Sign& Each : SIGNS) {
    if (Each.Character != Character) continue;
    Vector<PointF> Line;
    for (const PointF Corner : Each.Line) {
      // Without memory the rest of the sign is left out, and the key stays usable.
      if (!Line.Append({Middle.X + Corner.X * Scale, Middle.Y + Corner.Y * Scale})) return;
    }
    Target.DrawPolyline(Line.Span(), {.Color = Ink, .StrokeWidth = LINE_WIDTH * Scale});
  }
}

}  // namespace

INT32 Keys::Scaled(INT32 Length) const { return RoundToPixel(Length * Scale); }

void Keys::Arrange(KEYBOARD_MODE Mode, UINT32 ScreenHeight) {
  Clear();
  // A screen 1080 high gives 1.40625, so a row of 40 becomes about 56 pixels.
  Scale = static_cast<float>(ScreenHeight) / DESIGN_HEIGHT;
  const std::span<const Row> Rows = Mode == KEYBOARD_MODE::Decimal       ? std::span<const Row>{DIGIT_ROWS}
                                    : Mode == KEYBOARD_MODE::Hexadecimal ? std::span<const Row>{HEX_ROWS}
                                                                         : TEXT_ROWS;
  INT32 Top = MARGIN, Width = 0;
  for (const Row& Each : Rows) {
    INT32 Left = MARGIN + Each.Indent * QUARTER_WIDTH;
    for (UINTN Index = 0; Index < Each.Plain.size(); ++Index) {
      // The space bar is first and last in its row at once, and takes First.
      const INT32 Quarters = Index == 0 ? Each.First : Index + 1 == Each.Plain.size() ? Each.Last : QUARTERS;
      const INT32 Right = Left + Quarters * QUARTER_WIDTH;
      // Edges are scaled, not widths, so neighbours share an edge whatever the rounding. At
      // 1.40625 the first key runs from 8 to 52, which becomes 11 to 73, and the next one starts
      // at 73.
      const Rect Cell{Scaled(Left), Scaled(Top), Scaled(Right), Scaled(Top + ROW_HEIGHT)};
      const CHAR16 Shifted = (Each.Shifted.empty() ? Each.Plain : Each.Shifted)[Index];
      if (!List.Append({Each.Plain[Index], Shifted, Cell.Grown(-HALF_GAP)})) return Clear();
      Left = Right;
    }
    // Rows may differ in length, so the widest one sets the picture's width.
    Width = std::max(Width, Left);
    Top += ROW_HEIGHT;
  }
  Picture = Bitmap::Create(Scaled(Width + MARGIN), Scaled(Top + MARGIN));
  if (!Picture || !Font.Open(KeyFont())) return Clear();
  Picture.Erase(PLATE);
}

void Keys::Clear() {
  List.Clear();
  Picture = {};
  Font.Close();
}

const Key* Keys::At(INT32 X, INT32 Y) const {
  const Key* Found = std::ranges::find_if(List, [=](const Key& Each) { return Each.Place.Contains(X, Y); });
  return Found == List.end() ? nullptr : Found;
}

void Keys::Draw(const Key& Drawn, CHAR16 Legend, KeyLook Look) {
  const KeyColors Colors = ColorsOf(Legend, Look);
  const Rect& Place = Drawn.Place;
  Canvas Target{Picture};
  // The plate goes first, or the corners outside the rounded frame would keep pixels of the key's
  // previous look.
  Target.FillRect(Place, {.Color = PLATE});
  Target.FillRect(Place, {.Color = Colors.Frame}, CORNER);
  // One pixel smaller on each side, which leaves the frame visible as a thin line.
  Target.FillRect(Place.Grown(-1), {.Color = Colors.Fill}, CORNER - 1);

  const PointF Middle{(Place.Left + Place.Right) / 2.0F, (Place.Top + Place.Bottom) / 2.0F};
  // Characters below the space are drawn as signs and do not reach the font.
  if (Legend < u' ') return DrawSign(Target, Legend, Middle, Scale, Colors.Ink);
  const Glyph& Letter = Font.GetGlyph(Legend, Scaled(LEGEND_SIZE));
  // Rounded so that the letter starts on a whole pixel.
  const INT32 X = RoundToPixel(Middle.X - Letter.Advance / 2.0F);
  const INT32 Y = RoundToPixel(Middle.Y + BASELINE * Scaled(LEGEND_SIZE));
  Target.DrawGlyph(Letter, {static_cast<float>(X), static_cast<float>(Y)}, {.Color = Colors.Ink});
}

}  // namespace Board
