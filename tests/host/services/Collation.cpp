// Unicode Collation, which knows the cases of Latin-1 only.
#include "platform/uefi/UnicodeCollation.h"
#include "tests/host/services/Services.h"

namespace Host {
namespace {

using Protocol = EFI_UNICODE_COLLATION_PROTOCOL;

constexpr CHAR16 CASE_DISTANCE = u'a' - u'A';

// The sign × lies among the Latin-1 capitals but has no lower case. 32 places on stands ÷, which
// must stay as it is.
bool IsCapital(CHAR16 Char) { return (Char >= u'A' && Char <= u'Z') || (Char >= u'À' && Char <= u'Þ' && Char != u'×'); }
CHAR16 Lower(CHAR16 Char) { return IsCapital(Char) ? Char + CASE_DISTANCE : Char; }
// For a control character the subtraction wraps to a large CHAR16, which is no capital. ÿ stays
// too, since 32 below it is ß, just past Þ.
CHAR16 Upper(CHAR16 Char) { return IsCapital(Char - CASE_DISTANCE) ? Char - CASE_DISTANCE : Char; }

INTN EFIAPI Compare(Protocol*, const CHAR16* First, const CHAR16* Second) {
  // A shorter Second ends the loop as well, because its terminator differs from the character of
  // First.
  for (; *First && Upper(*First) == Upper(*Second); ++First) ++Second;
  return Upper(*First) - Upper(*Second);
}

// Pattern is at the '[' of a set, and is left at its ']'.
bool IsInSet(CHAR16 Char, const CHAR16*& Pattern) {
  bool Found = false;
  while (*++Pattern != u']') {
    if (!*Pattern) return false;
    const CHAR16 First = Upper(*Pattern);
    // A dash with a character behind it makes a range: [a-f] compares with A and F. Just before
    // the ']' the dash is a member itself.
    if (Pattern[1] == u'-' && Pattern[2] && Pattern[2] != u']') Pattern += 2;
    Found |= Upper(Char) >= First && Upper(Char) <= Upper(*Pattern);
  }
  return Found;
}

BOOLEAN EFIAPI Match(Protocol* This, const CHAR16* Text, const CHAR16* Pattern) {
  for (; *Pattern; ++Pattern, ++Text) {
    if (*Pattern == u'*') {
      while (Pattern[1] == u'*') ++Pattern;
      // Tries the rest of the pattern at each remaining tail of Text, the empty one included.
      while (!Match(This, Text, Pattern + 1))
        if (!*Text++) return false;
      return true;
    }
    if (!*Text) return false;
    // IsInSet moves Pattern on to the ']', which the loop then steps over.
    if (*Pattern == u'[' ? !IsInSet(*Text, Pattern) : *Pattern != u'?' && Upper(*Pattern) != Upper(*Text)) return false;
  }
  return !*Text;
}

template <CHAR16 (*Change)(CHAR16)>
void EFIAPI Convert(Protocol*, CHAR16* Text) {
  for (; *Text; ++Text) *Text = Change(*Text);
}

Protocol gCollation{Compare, Match, Convert<Lower>, Convert<Upper>, nullptr, nullptr, "en"};

}  // namespace

void InstallCollation() { Install(nullptr, &gCollation); }

}  // namespace Host
