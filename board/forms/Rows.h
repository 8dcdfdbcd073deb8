// The kinds of rows of which the tabs are made.
#pragma once

#include <optional>

#include "board/forms/Stores.h"
#include "board/strings/Common.h"
#include "platform/services/DriveSecurity.h"
#include "platform/services/FanVariables.h"
#include "platform/services/SecureBoot.h"
#include "platform/services/SetupForms.h"
#include "platform/services/SetupPassword.h"
#include "platform/services/SpecialItems.h"

namespace Board {

using namespace Ifr;

// Where a question's value is kept. A setting has one question, whose id follows from the place.
struct Setting {
  STORE Store;
  UINTN Offset = 0;
  UINTN Size = sizeof(UINT16);

  EFI_QUESTION_ID QuestionId() const;
};

template <class T>
constexpr STORE STORE_OF = STORE_END;
template <>
inline constexpr STORE STORE_OF<SETUP_DATA> = STORE_SETUP;
template <>
inline constexpr STORE STORE_OF<SETUP_LED_DATA> = STORE_LIGHTING;
template <>
inline constexpr STORE STORE_OF<OVERCLOCKING_SETTINGS> = STORE_OVERCLOCKING;
template <>
inline constexpr STORE STORE_OF<NETWORK_STACK_SETTINGS> = STORE_NETWORK_STACK;
template <>
inline constexpr STORE STORE_OF<AIRVANE_DATA> = STORE_FANS;
template <>
inline constexpr STORE STORE_OF<SETUP_PASSWORD_RECORD> = STORE_PASSWORDS;
template <>
inline constexpr STORE STORE_OF<SECURE_BOOT_SETUP> = STORE_SECURE_BOOT;
template <>
inline constexpr STORE STORE_OF<SECURE_VAR_PRESENT> = STORE_KEY_STATES;
template <>
inline constexpr STORE STORE_OF<HDD_SECURITY_CONFIG> = STORE_DRIVE_SECURITY;

template <class T>
inline constexpr T SAMPLE{};

template <class T>
Setting SettingAt(const void* MemberOfSample, UINTN Size) {
  return {STORE_OF<T>, reinterpret_cast<UINTN>(MemberOfSample) - reinterpret_cast<UINTN>(&SAMPLE<T>), Size};
}

// SETTING(AIRVANE_DATA, Fans[Fan].Profile). Unlike offsetof it takes indexes that are not constant.
#define SETTING(Layout, Member) SettingAt<Layout>(&SAMPLE<Layout>.Member, sizeof(SAMPLE<Layout>.Member))

struct Label {
  EFI_STRING_ID Prompt = 0;
  EFI_STRING_ID Help = 0;
};

struct Alternative {
  template <class T>
  constexpr Alternative(EFI_STRING_ID Name, T Stored) : Text(Name), Value(static_cast<UINT16>(Stored)) {}

  EFI_STRING_ID Text;
  UINT16 Value;
};

// The board reads its settings only while it starts, so a change to one of them asks for a reset.
QUESTION QuestionFor(Label Texts, Setting Value);

Ops Choice(Label Texts, Setting Value, std::initializer_list<Alternative> Alternatives);
Ops Switch(Label Texts, Setting Value);
// For a setting that is 1 when the thing is off.
Ops InvertedSwitch(Label Texts, Setting Value);
Ops Amount(Label Texts, Setting Value, UINT64 Minimum, UINT64 Maximum);

Ops Separator();
Ops SubPage(Label Texts, EFI_FORM_ID Target);

// An expression.
template <class T>
Ops Is(Setting Tested, T Value) {
  return EqIdVal(Tested.QuestionId(), static_cast<UINT16>(Value));
}

// Unlike Is, these two make no special item of what a special variable governs.
Ops Equals(Setting Tested, UINT64 Value);
inline Ops IsZero(Setting Tested) { return Equals(Tested, 0); }

// A row that cannot be changed. The value is an index into Texts; some question must have it.
Ops TextByValue(EFI_STRING_ID Prompt, Setting Value, std::initializer_list<EFI_STRING_ID> Texts);

// A row on the form Page that the driver acts on, as the special variable Kind and the Code say.
Ops SpecialLink(Label Texts, EFI_FORM_ID Page, STORE Kind, UINT16 Code);

// The driver repeats these for each thing that the special variable Count counts. It gives the choices their
// alternatives, and formats their prompt with the position; it gives the links their prompt.
Ops ChoiceForEach(STORE Count, Label Texts, STORE Values);
Ops LinkForEach(STORE Count, EFI_STRING_ID Help, EFI_FORM_ID Page);

// A question that is never shown: for conditions to test, or for "load defaults" to reach.
Ops Hidden(Setting Value);

}  // namespace Board
