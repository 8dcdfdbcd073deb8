/*
 * Translates between the browser's configuration strings and NVRAM variables. Reading and writing
 * share WithNamedVariable, which finds the store by the name in the string, loads the variable and
 * brings it to the store's size. ExtractConfig then turns the bytes into a string, while
 * RouteConfig lays the string's changes over them and writes the whole variable back. Callback
 * stands apart and starts the profiles.
 */
#include "board/forms/ConfigAccess.h"

#include "board/forms/Tabs.h"
#include "board/profiles/Profiles.h"
#include "platform/base/Nvram.h"
#include "platform/base/Protocol.h"
#include "platform/base/Text.h"

namespace Board {
namespace {

// A configuration string spells each character of the name as four hexadecimal digits.
bool SpellsName(TextView Digits, TextView Name) {
  // The digits come highest first: 'S' is 0x0053, so the shifts 12, 8, 4 and 0 expect "0053".
  // Either case of a hexadecimal letter matches.
  for (const CHAR16 Character : Name) {
    for (int Shift = 12; Shift >= 0; Shift -= 4) {
      if (Digits.empty() || ToLowerAscii(Digits[0]) != u"0123456789abcdef"[Character >> Shift & 0xF]) return false;
      Digits.remove_prefix(1);
    }
  }
  // The separator must follow at once, or a store whose name merely begins the requested one would
  // match.
  return Digits.starts_with(u'&');
}

// The router has chosen the board by the device path, and the board's variables differ in name.
const VariableStore* FindStore(TextView Configuration) {
  constexpr TextView Key = u"&NAME=";
  const UINTN Position = Configuration.find(Key);
  if (Position == TextView::npos) return nullptr;
  Configuration.remove_prefix(Position + Key.size());
  for (const VariableStore& Store : Stores()) {
    if (Store.IsRouted && SpellsName(Configuration, ViewOf(Store.Name))) return &Store;
  }
  return nullptr;
}

// Calls Use(Store, Value, Routing) for the variable that the string names.
template <class Function>
EFI_STATUS WithNamedVariable(const CHAR16* Configuration, EFI_STRING* Progress, Function Use) {
  *Progress = const_cast<EFI_STRING>(Configuration);
  // Progress still points to the start of the string here, so a failure before Use reports that
  // nothing was processed.
  const VariableStore* Store = FindStore(ViewOf(Configuration));
  const auto* Routing = Locate<EFI_HII_CONFIG_ROUTING_PROTOCOL>();
  if (!Store || !Routing) return EFI_NOT_FOUND;
  ByteBuffer Value;
  RETURN_IF_ERROR(GetVariableRealloc(Store->Name, Store->Guid, Value));
  // The string's offsets refer to the store's layout, so a stored variable of another length is
  // resized before the conversion.
  return Value.Resize(Store->Size) ? Use(*Store, Value, *Routing) : EFI_OUT_OF_RESOURCES;
}

EFI_STATUS EFIAPI ExtractConfig(const EFI_HII_CONFIG_ACCESS_PROTOCOL*, const CHAR16* Request, EFI_STRING* Progress,
                                EFI_STRING* Results) {
  if (!Progress || !Results) return EFI_INVALID_PARAMETER;
  return WithNamedVariable(Request, Progress, [&](const VariableStore&, ByteBuffer& Value, const auto& Routing) {
    return Routing.BlockToConfig(&Routing, Request, Value.Data(), Value.Size(), Results, Progress);
  });
}

EFI_STATUS EFIAPI RouteConfig(const EFI_HII_CONFIG_ACCESS_PROTOCOL*, const CHAR16* Configuration,
                              EFI_STRING* Progress) {
  if (!Configuration || !Progress) return EFI_INVALID_PARAMETER;
  return WithNamedVariable(
      Configuration, Progress, [&](const VariableStore& Store, ByteBuffer& Value, const auto& Routing) {
        // ConfigToBlock overwrites its size argument, hence a separate variable; the write below
        // takes the full span of Value.
        UINTN Size = Value.Size();
        // Fields that the string leaves out keep the values just loaded from NVRAM.
        RETURN_IF_ERROR(Routing.ConfigToBlock(&Routing, Configuration, Value.Data(), &Size, Progress));
        return WriteNvramVariable(Store.Name, Store.Guid, Store.Attributes, Value.Span());
      });
}

EFI_STATUS EFIAPI Callback(const EFI_HII_CONFIG_ACCESS_PROTOCOL*, EFI_BROWSER_ACTION Action, EFI_QUESTION_ID Question,
                           UINT8, EFI_IFR_TYPE_VALUE*, EFI_BROWSER_ACTION_REQUEST*) {
  // The profile question is handled before its value changes; other actions and questions are left
  // to the browser.
  if (Action != EFI_BROWSER_ACTION_CHANGING || Question != QUESTION_USER_PROFILE) return EFI_UNSUPPORTED;
  LaunchProfiles();
  return EFI_SUCCESS;
}

}  // namespace

EFI_HII_CONFIG_ACCESS_PROTOCOL gConfigAccess{ExtractConfig, RouteConfig, Callback};

}  // namespace Board
