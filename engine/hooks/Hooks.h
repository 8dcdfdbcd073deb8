// The engine's extension points. A board attaches its behaviour by listing functions in HookTable.cpp.
#pragma once

#include <type_traits>

#include "platform/uefi/Base.h"

template <class T>
class Vector;
struct CONTROL_COLORS;
struct EXTENDED_KEY_DATA;
struct MESSAGE_BOX_PARAMS;
struct POINTER_EVENT;
struct VARIABLE_CACHE_ENTRY;
enum ORV_ACTION : UINT32;

// The functions that run at one point, in order; the first null ends the list.
template <class Signature>
struct ORV_HOOK {
  Signature* Members[8];
};

// Runs every member and returns the last one's result, zero when there is none.
template <class Result, class... Parameters>
Result InvokeHooks(const ORV_HOOK<Result(Parameters...)>& Hook, std::type_identity_t<Parameters>... Arguments) {
  [[maybe_unused]] std::conditional_t<std::is_void_v<Result>, bool, Result> Last{};
  for (const auto Member : Hook.Members) {
    if (!Member) break;
    if constexpr (std::is_void_v<Result>) {
      Member(Arguments...);
    } else {
      Last = Member(Arguments...);
    }
  }
  if constexpr (!std::is_void_v<Result>) return Last;
}

using PLAIN_HOOK = ORV_HOOK<void()>;

// Start-up and POST.
extern const PLAIN_HOOK ORV_HOOK_ENGINE_ENTRY;
extern const PLAIN_HOOK ORV_HOOK_DRAW_QUIET_BOOT_LOGO;
extern const PLAIN_HOOK ORV_HOOK_TEXT_POST_SCREEN_DRAWN;
extern const PLAIN_HOOK ORV_HOOK_CHECK_POST_PASSWORD;
extern const PLAIN_HOOK ORV_HOOK_POST_SCREEN_READY;
extern const PLAIN_HOOK ORV_HOOK_HANDSHAKE_START;
extern const PLAIN_HOOK ORV_HOOK_POLL_POST_KEYS;  // also runs from timers, at TPL_CALLBACK
extern const PLAIN_HOOK ORV_HOOK_POST_WAIT_TICK;
extern const PLAIN_HOOK ORV_HOOK_LOGO_DISMISSED;

// Booting.
extern const PLAIN_HOOK ORV_HOOK_BOOT_START;
extern const PLAIN_HOOK ORV_HOOK_SHOW_BOOT_POPUP;
extern const PLAIN_HOOK ORV_HOOK_BOOT_POPUP_SELECTION;
extern const PLAIN_HOOK ORV_HOOK_LAUNCH_BOOT_ENTRY;
extern const PLAIN_HOOK ORV_HOOK_BEFORE_LEGACY_BOOT;
extern const PLAIN_HOOK ORV_HOOK_AFTER_LEGACY_BOOT;
extern const PLAIN_HOOK ORV_HOOK_BEFORE_EFI_BOOT;
extern const PLAIN_HOOK ORV_HOOK_AFTER_EFI_BOOT;

// Setup and its values.
extern const PLAIN_HOOK ORV_HOOK_ENTER_SETUP;
extern const PLAIN_HOOK ORV_HOOK_ADJUST_SETUP_PAGES;
extern const PLAIN_HOOK ORV_HOOK_SETUP_DATA_READY;
extern const PLAIN_HOOK ORV_HOOK_DEFAULT_VALUES_INITIALIZED;
extern const PLAIN_HOOK ORV_HOOK_SETUP_VARIABLE_CHANGED;
extern const ORV_HOOK<void(Vector<VARIABLE_CACHE_ENTRY>& Defaults, const MESSAGE_BOX_PARAMS* Confirmation)>
    ORV_HOOK_LOAD_DEFAULTS;
extern const PLAIN_HOOK ORV_HOOK_DEFAULTS_LOADED;
extern const PLAIN_HOOK ORV_HOOK_PREVIOUS_VALUES_LOADED;
extern const PLAIN_HOOK ORV_HOOK_USER_DEFAULTS_RESTORED;
extern const PLAIN_HOOK ORV_HOOK_CHANGES_SAVED;
extern const PLAIN_HOOK ORV_HOOK_BEFORE_SYSTEM_RESET;

// Input and colours. Size is in bytes.
extern const ORV_HOOK<ORV_ACTION(const EXTENDED_KEY_DATA& Key)> ORV_HOOK_MAP_KEY_TO_ACTION;
extern const ORV_HOOK<ORV_ACTION(const POINTER_EVENT& Event)> ORV_HOOK_MAP_MOUSE_TO_ACTION;
extern const PLAIN_HOOK ORV_HOOK_INVALID_INPUT;
extern const ORV_HOOK<void(CHAR16* Password, UINTN Size)> ORV_HOOK_ENCODE_PASSWORD;
extern const ORV_HOOK<void(CONTROL_COLORS& Colors)> ORV_HOOK_GET_CONTROL_COLORS;

inline ORV_ACTION GetActionForKey(const EXTENDED_KEY_DATA& Key) { return InvokeHooks(ORV_HOOK_MAP_KEY_TO_ACTION, Key); }
inline ORV_ACTION GetActionForMouse(const POINTER_EVENT& Event) {
  return InvokeHooks(ORV_HOOK_MAP_MOUSE_TO_ACTION, Event);
}
