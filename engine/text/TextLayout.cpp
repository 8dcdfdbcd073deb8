#include "engine/text/TextLayout.h"

#include "engine/lib/Glyphs.h"
#include "platform/base/Text.h"
#include "platform/base/Vector.h"
#include "platform/uefi/Console.h"

namespace {

constexpr TextView SEQUENCE_START = u"\x1B[";
constexpr TextView WRITTEN_OUT_START = u"\\x1b[";
constexpr CHAR16 SEQUENCE_END = u'm';
constexpr UINTN MAX_SEQUENCE_LENGTH = TextView{u"\x1B[1;37;44m"}.size();
constexpr UINT8 FIRST_FOREGROUND_CODE = 30;
constexpr UINT8 FIRST_BACKGROUND_CODE = 40;

constexpr UINT8 INTENSITY_BIT = 0x08;

UINT8 ColorOfCode(UINT8 Code, UINT8 FirstCode) {
  static constexpr UINT8 Colors[] = {EFI_BLACK, EFI_RED,     EFI_GREEN, EFI_BROWN,
                                     EFI_BLUE,  EFI_MAGENTA, EFI_CYAN,  EFI_LIGHTGRAY};
  const UINT8 Position = Code - FirstCode;
  return Position < std::size(Colors) ? Colors[Position] : Colors[0];
}

struct LINE {
  TextView Text;
  UINTN Consumed;  // with the break or the blank that ended it
};

LINE FindLine(const CHAR16* Text, UINTN Width) {
  UINTN Length = 0;
  UINTN LastBlank = 0;
  for (UINTN Cells = 0; Text[Length] && Text[Length] != u'\r' && Text[Length] != u'\n';) {
    const TEXT_STEP Step = GetTextStep(Text + Length);
    if (Text[Length] == u' ') LastBlank = Length;
    // A line takes its first glyph even when that is too wide, or wrapping would never end.
    if (Cells > 0 && Cells + Step.Cells > Width) {
      return LastBlank > 0 ? LINE{{Text, LastBlank}, LastBlank + 1} : LINE{{Text, Length}, Length};
    }
    Cells += Step.Cells;
    Length += Step.Length;
  }
  const CHAR16* End = Text + Length;
  const UINTN Break = End[0] == 0 ? 0 : End[0] == u'\r' && End[1] == u'\n' ? 2 : 1;
  return {{Text, Length}, Length + Break};
}

// The line's last colour sequence; Earlier when it has none.
TextView LastSequence(TextView Line, TextView Earlier) {
  for (const CHAR16& Character : Line) {
    if (const auto Sequence = ParseAnsiColorSequence(&Character)) Earlier = {&Character, Sequence->Length};
  }
  return Earlier;
}

}  // namespace

UINT8 COLOR_SEQUENCE::ApplyTo(UINT8 Attribute) const {
  if (Background) Attribute = EFI_TEXT_ATTR(ForegroundOf(Attribute), ColorOfCode(*Background, FIRST_BACKGROUND_CODE));
  if (Foreground) Attribute = BackgroundBitsOf(Attribute) | ColorOfCode(*Foreground, FIRST_FOREGROUND_CODE);
  if (Intensity) Attribute = (Attribute & ~INTENSITY_BIT) | (*Intensity ? INTENSITY_BIT : 0);
  return Attribute;
}

std::optional<COLOR_SEQUENCE> ParseAnsiColorSequence(const CHAR16* Text) {
  if (Text[0] != SEQUENCE_START[0] || Text[1] != SEQUENCE_START[1]) return std::nullopt;
  COLOR_SEQUENCE Sequence;
  std::optional<UINT8>& Number = Sequence.Background;  // until a separator shows it to be another
  UINTN Separators = 0;
  for (UINTN Index = SEQUENCE_START.size(); Index < MAX_SEQUENCE_LENGTH && Text[Index]; ++Index) {
    const CHAR16 Character = Text[Index];
    if (Character == SEQUENCE_END) {
      Sequence.Length = Index + 1;
      return Sequence;
    }
    if (Character == u';') {
      if (++Separators <= 2) (Separators == 1 ? Sequence.Intensity : Sequence.Foreground) = Number;
      Number.reset();
    } else if (Character >= u'0' && Character <= u'9') {
      Number = Number.value_or(0) * 10 + (Character - u'0');
    } else {
      break;
    }
  }
  return std::nullopt;
}

TEXT_STEP GetTextStep(const CHAR16* Text) {
  if (const auto Color = ParseAnsiColorSequence(Text)) return {Color->Length, 0, Color};
  return {1, *Text == NARROW_CHAR || *Text == WIDE_CHAR ? 0 : GetGlyphCells(*Text)};
}

PoolString StripAnsiEscapes(const CHAR16* Text) {
  PoolString Plain = Text ? DuplicateText(Text) : nullptr;
  if (!Plain) return nullptr;
  CHAR16* Next = Plain.Get();
  for (TextView Rest = Text; !Rest.empty(); Rest.remove_prefix(1)) {
    const bool Starts = Rest.starts_with(SEQUENCE_START) || Rest.starts_with(WRITTEN_OUT_START);
    if (const UINTN End = Starts ? Rest.find(SEQUENCE_END) : TextView::npos; End != TextView::npos) {
      Rest.remove_prefix(End);
    } else {
      *Next++ = Rest.front();
    }
  }
  *Next = 0;
  return Plain;
}

PoolString WrapText(const CHAR16* Text, UINTN Width, UINT16* LineCount) {
  *LineCount = 0;
  Vector<CHAR16> Wrapped;
  TextView Color;
  UINT16 Lines = 0;
  for (; Text && *Text; ++Lines) {
    const LINE Line = FindLine(Text, Width);
    if (!ParseAnsiColorSequence(Text) && !Wrapped.AppendAll(Color)) return nullptr;
    if (!Wrapped.AppendAll(Line.Text) || !Wrapped.Append(u'\n')) return nullptr;
    Color = LastSequence(Line.Text, Color);
    Text += Line.Consumed;
  }
  if (!Wrapped.Append(0)) return nullptr;
  *LineCount = Lines;
  return Wrapped.Release();
}
