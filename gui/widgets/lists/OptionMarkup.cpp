#include "gui/widgets/lists/OptionMarkup.h"

namespace {

// Positions and widths in characters.
constexpr UINTN LENGTH_AT = 4, LENGTH_DIGITS = 2;
constexpr UINTN COLOR_AT = 7, BACKGROUND_AT = 16, COLOR_DIGITS = 8, COLORED_TEXT_AT = 25;
constexpr UINTN MARKER_END_AT = 12, STATUS_TEXT_AT = 13;

constexpr UINTN OPTIONS_WITH_MARKER = 3;
constexpr Argb STATUS_RED = 0xFFFF0037, STATUS_WHITE = 0xFFFFFFFF;

// Only capitals are digits; any other character counts as 0.
UINT32 ReadHex(TextView Digits) {
  UINT32 Number = 0;
  for (const CHAR16 Char : Digits) {
    const UINTN Digit = TextView{u"0123456789ABCDEF"}.find(Char);
    Number = Number << 4 | (Digit == TextView::npos ? 0 : Digit);
  }
  return Number;
}

TextView CountedText(TextView Option, UINTN Start) {
  return Option.substr(Start, ReadHex(Option.substr(LENGTH_AT, LENGTH_DIGITS)));
}

}  // namespace

StyledText ReadOption(TextView Option) {
  if (!Option.starts_with(u"[:C") || Option.size() < COLORED_TEXT_AT) return {Option};
  return {CountedText(Option, COLORED_TEXT_AT), ReadHex(Option.substr(COLOR_AT, COLOR_DIGITS)),
          ReadHex(Option.substr(BACKGROUND_AT, COLOR_DIGITS))};
}

bool EndsWithMarker(const CQuestionData& List) {
  if (List.Options.Size() != OPTIONS_WITH_MARKER) return false;
  const TextView Last = ViewOf(List.Options.Last());
  return Last.starts_with(u"[:") && Last.size() > MARKER_END_AT && Last[MARKER_END_AT] == u']';
}

std::optional<StyledText> ReadStatus(const CQuestionData& List) {
  if (!EndsWithMarker(List)) return std::nullopt;
  const TextView Marker = ViewOf(List.Options.Last());
  if (Marker.starts_with(u"[:N")) return std::nullopt;
  return StyledText{CountedText(Marker, STATUS_TEXT_AT), Marker[COLOR_AT] == u'R' ? STATUS_RED : STATUS_WHITE};
}
