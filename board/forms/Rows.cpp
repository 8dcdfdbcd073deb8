/*
 * Turns labels and settings into form opcodes for the tabs. A setting's store and offset determine
 * its question id, so conditions can refer to a question without a table of ids. Visible rows pass
 * through QuestionFor() or build a link, and the helpers for special items wrap them in a
 * condition that the driver recognizes.
 */
#include "board/forms/Rows.h"

namespace Board {
namespace {

// Question ids: below 0x100 the tabs' own, then the special links, then the sub-pages by their form ids, then settings.
constexpr UINTN SPECIAL_LINKS_PER_STORE = 0x100;
constexpr UINTN FIRST_SETTING_ID = 0x4000;
constexpr UINTN SETTINGS_PER_STORE = 0x200;
// Keeps the id ranges apart: special links must end before the form ids begin, and an offset in
// SETUP_DATA must not reach the ids of the next store.
static_assert(STORE_END * SPECIAL_LINKS_PER_STORE <= FORM_ROOT && sizeof(SETUP_DATA) <= SETTINGS_PER_STORE);

}  // namespace

// Store 2 with offset 5 gives 0x4000 + 2 * 0x200 + 5 = 0x4405.
EFI_QUESTION_ID Setting::QuestionId() const { return FIRST_SETTING_ID + Store * SETTINGS_PER_STORE + Offset; }

QUESTION QuestionFor(Label Texts, Setting Value) {
  // Depends on the order of STORE: the stores that need a reset must be numbered below
  // STORE_LANGUAGE.
  const UINT8 Flags = Value.Store < STORE_LANGUAGE ? EFI_IFR_FLAG_RESET_REQUIRED : 0;
  return {Texts.Prompt, Texts.Help, Value.QuestionId(), Value.Store, Value.Offset, Flags};
}

Ops Choice(Label Texts, Setting Value, std::initializer_list<Alternative> Alternatives) {
  Ops Options;
  for (const Alternative& Each : Alternatives) Options += Option(Each.Text, Each.Value);
  return OneOf(QuestionFor(Texts, Value), Value.Size, Options);
}

Ops Switch(Label Texts, Setting Value) { return Choice(Texts, Value, {{STR_OFF, false}, {STR_ON, true}}); }

Ops InvertedSwitch(Label Texts, Setting Value) { return Choice(Texts, Value, {{STR_OFF, true}, {STR_ON, false}}); }

Ops Amount(Label Texts, Setting Value, UINT64 Minimum, UINT64 Maximum) {
  return Numeric(QuestionFor(Texts, Value), Value.Size, {Minimum, Maximum});
}

Ops Separator() { return Text(STR_SEPARATOR, STR_NOTHING, STR_NOTHING); }

// The form id doubles as the question id, so a second SubPage to the same form would repeat an id.
Ops SubPage(Label Texts, EFI_FORM_ID Target) { return Link({Texts.Prompt, Texts.Help, Target}, Target); }

// The expression is in postfix order: both operands are pushed, then compared.
Ops Equals(Setting Tested, UINT64 Value) {
  return {QuestionRef(Tested.QuestionId()), Number(Value), Op(EFI_IFR_EQUAL_OP)};
}

// Makes one row for each text and suppresses those whose index differs from the value. A value
// past the last text leaves no row.
Ops TextByValue(EFI_STRING_ID Prompt, Setting Value, std::initializer_list<EFI_STRING_ID> Texts) {
  Ops Rows;
  UINT64 Index = 0;
  for (const EFI_STRING_ID Each : Texts)
    Rows += SuppressIf(Not(Equals(Value, Index++)), Text(Prompt, STR_NOTHING, Each));
  return Rows;
}

Ops SpecialLink(Label Texts, EFI_FORM_ID Page, STORE Kind, UINT16 Code) {
  // Only the low byte of Code enters the id: kind 3 with code 0x1234 gives 0x334. Codes of one
  // kind must therefore differ in that byte.
  const EFI_QUESTION_ID Id = Kind * SPECIAL_LINKS_PER_STORE + Code % SPECIAL_LINKS_PER_STORE;
  return SuppressIf(Is({Kind}, Code), Link({Texts.Prompt, Texts.Help, Id}, Page));
}

Ops ChoiceForEach(STORE Count, Label Texts, STORE Values) {
  return SuppressIf(Is({Count}, SPECIAL_ITEM_TEMPLATE), Choice(Texts, {Values}, {{STR_NOTHING, 0}}));
}

Ops LinkForEach(STORE Count, EFI_STRING_ID Help, EFI_FORM_ID Page) {
  return SpecialLink({STR_NOTHING, Help}, Page, Count, SPECIAL_ITEM_TEMPLATE);
}

Ops Hidden(Setting Value) {
  // Sets the range to whatever the size can hold: two bytes shift by 8 * (8 - 2) = 48 and leave
  // 0xFFFF. The size must lie between 1 and 8, since 0 would shift by the full 64 bits.
  const UINT64 Maximum = ~UINT64{0} >> 8 * (sizeof(UINT64) - Value.Size);
  return SuppressIf(True(), Amount({}, Value, 0, Maximum));
}

}  // namespace Board
