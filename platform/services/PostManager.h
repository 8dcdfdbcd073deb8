// The post-manager protocol: the driver's boot-time interface for the boot manager and other drivers.
#pragma once

#include "platform/uefi/GraphicsOutput.h"
#include "platform/uefi/HiiPackage.h"

// How far the boot has got.
enum POST_STATUS : UINT64 {
  POST_STATUS_STARTED,  // no POST screen yet
  POST_STATUS_TEXT_SCREEN,
  POST_STATUS_QUIET_BOOT,  // the logo is up
  POST_STATUS_WAITING,     // boot options enumerated, waiting for the timeout
  POST_STATUS_ENTERING_SETUP,
  POST_STATUS_IN_SETUP,
  POST_STATUS_BOOT_MENU,
  POST_STATUS_BOOTING,
};

// Where a picture goes. X and Y are distances from the edges named, and do not apply to a centred direction.
enum PLACEMENT : UINT32 {
  PLACEMENT_LEFT_TOP,
  PLACEMENT_CENTER_TOP,
  PLACEMENT_RIGHT_TOP,
  PLACEMENT_CENTER_RIGHT,
  PLACEMENT_RIGHT_BOTTOM,
  PLACEMENT_CENTER_BOTTOM,
  PLACEMENT_LEFT_BOTTOM,
  PLACEMENT_CENTER_LEFT,
  PLACEMENT_CENTER,
  PLACEMENT_CUSTOM,
};

// The low nibble of a box type.
enum MESSAGE_BOX_KIND : UINT8 {
  MESSAGE_BOX_INFO,  // no buttons
  MESSAGE_BOX_OK,
  MESSAGE_BOX_OK_CANCEL,
  MESSAGE_BOX_YES_NO,
  MESSAGE_BOX_OPTIONS,
  MESSAGE_BOX_PROGRESS,
};

// The high nibble of a box type: how the message's lines are aligned.
enum MESSAGE_BOX_ALIGNMENT : UINT8 {
  MESSAGE_BOX_CENTERED,
  MESSAGE_BOX_LEFT_ALIGNED,
  MESSAGE_BOX_RIGHT_ALIGNED,
};

constexpr UINT8 MESSAGE_BOX_KIND_BITS = 0x0F;
constexpr UINT8 MESSAGE_BOX_ALIGNMENT_SHIFT = 4;

constexpr UINT8 MessageBoxType(MESSAGE_BOX_KIND Kind, MESSAGE_BOX_ALIGNMENT Alignment) {
  return Kind | Alignment << MESSAGE_BOX_ALIGNMENT_SHIFT;
}
constexpr MESSAGE_BOX_KIND KindOfBox(UINT8 BoxType) { return MESSAGE_BOX_KIND(BoxType & MESSAGE_BOX_KIND_BITS); }
constexpr MESSAGE_BOX_ALIGNMENT AlignmentOfBox(UINT8 BoxType) {
  return MESSAGE_BOX_ALIGNMENT(BoxType >> MESSAGE_BOX_ALIGNMENT_SHIFT);
}

// What a message box answers, unless it shows options: then the answer is the option's index.
enum MESSAGE_BOX_ANSWER : UINT8 {
  MESSAGE_BOX_ACCEPTED = 0,  // Ok, Yes
  MESSAGE_BOX_DECLINED = 1,  // Cancel, No, Esc
  MESSAGE_BOX_NOT_SHOWN = 255,
};

enum MESSAGE_BOX_STYLE : UINT32 {
  MESSAGE_BOX_STYLE_PLAIN = 0,
  MESSAGE_BOX_STYLE_LIGHT = 1,
  MESSAGE_BOX_STYLE_NOTICE = 2,
  MESSAGE_BOX_STYLE_SUCCESS = 3,
  MESSAGE_BOX_STYLE_WARNING = 4,
  MESSAGE_BOX_STYLE_ERROR = 5,
  MESSAGE_BOX_STYLE_GREY = 6,
  MESSAGE_BOX_STYLE_GREY_ALTERNATE = 7,
  MESSAGE_BOX_STYLE_CLEAR_SCREEN = 0x1000,  // a flag beside the colours
};

// Written {.TitleToken = ..., .TextToken = ...}.
struct MESSAGE_BOX_PARAMS {
  UINT16 Reserved = 0;
  EFI_STRING_ID TitleToken = 0;
  EFI_HII_HANDLE HiiHandle = reinterpret_cast<EFI_HII_HANDLE>(~UINTN{0});  // all ones: the driver's own strings
  EFI_STRING_ID TextToken = 0;
};
static_assert(sizeof(MESSAGE_BOX_PARAMS) == 24);

struct MSGBOX_HOT_KEY {
  UINT16 ScanCode;
  CHAR16 UnicodeChar;
  UINT32 KeyShiftState;

  constexpr bool operator==(const MSGBOX_HOT_KEY&) const = default;
};

enum PROGRESS_BOX_OPERATION : UINT8 { PROGRESS_BOX_OPEN = 1, PROGRESS_BOX_UPDATE, PROGRESS_BOX_CLOSE };

enum TEXT_INPUT_TYPE : UINT8 {
  TEXT_INPUT_ANY,
  TEXT_INPUT_DIGITS,
  TEXT_INPUT_LETTERS,
  TEXT_INPUT_LETTERS_AND_DIGITS,
  TEXT_INPUT_VALIDATED,
};

struct TEXT_INPUT_ITEM {
  EFI_STRING_ID PromptToken;
  UINT8 MaxSize;  // in characters
  TEXT_INPUT_TYPE Type;
  BOOLEAN Hidden;
  CHAR16* Buffer;  // in and out, MaxSize + 1 characters
};
static_assert(sizeof(TEXT_INPUT_ITEM) == 16);

using TEXT_INPUT_VALIDATOR = BOOLEAN(EFIAPI*)(UINTN ItemIndex, CHAR16 Character, CHAR16* Text);

enum POST_MENU_ITEM_KIND : UINT8 {
  POST_MENU_NORMAL,
  POST_MENU_DISABLED,
  POST_MENU_HIDDEN,    // still chosen by its hot key
  POST_MENU_EXIT_KEY,  // hidden; its hot key leaves the menu, and Esc then does not
};

// Prompts with a meaning of their own.
constexpr EFI_STRING_ID POST_MENU_SEPARATOR_TOKEN = 0;
constexpr EFI_STRING_ID POST_MENU_HIDDEN_TOKEN = 1;

struct POST_MENU_ITEM {
  EFI_STRING_ID PromptToken = 0;
  MSGBOX_HOT_KEY Key = {};
  // Runs when the item is chosen, and the menu then stays open. It may change the items.
  void(EFIAPI* Callback)(void* Context, void* List, UINT16* Index, UINTN Argument) = nullptr;
  void* Context = nullptr;
  POST_MENU_ITEM_KIND Kind = POST_MENU_NORMAL;
};
static_assert(sizeof(POST_MENU_ITEM) == 40 && offsetof(POST_MENU_ITEM, Key) == 4);

// The only attribute that DisplayPostMessageEx knows: go on at the cursor.
constexpr UINTN POST_MESSAGE_CONTINUE = 1;

// The operations that a board may take over (see PostManagerOverride.h).
using DISPLAY_MSG_BOX = EFI_STATUS(EFIAPI*)(const CHAR16* Title, const CHAR16* Message, UINT8 BoxType,
                                            UINT8* Selection);
using INIT_PROGRESS_BAR = EFI_STATUS(EFIAPI*)(UINTN X, UINTN Y, UINTN Width, UINTN Height, UINTN Steps);
using STEP_PROGRESS_BAR = EFI_STATUS(EFIAPI*)();
using DISPLAY_INFO_BOX = EFI_STATUS(EFIAPI*)(const CHAR16* Title, const CHAR16* Message, UINTN TimeoutSeconds,
                                             EFI_EVENT* Event);
using DISPLAY_POST_MENU = EFI_STATUS(EFIAPI*)(EFI_HII_HANDLE HiiHandle, EFI_STRING_ID TitleToken,
                                              EFI_STRING_ID LegendToken, POST_MENU_ITEM* Items, UINT16 Count,
                                              UINT16* Selection);
using DISPLAY_MSG_BOX_EX = EFI_STATUS(EFIAPI*)(const CHAR16* Title, const CHAR16* Message, const CHAR16* Legend,
                                               UINT32 Style, UINT8 BoxType, const EFI_STRING_ID* OptionTokens,
                                               UINT16 OptionCount, const MSGBOX_HOT_KEY* HotKeys, UINT16 HotKeyCount,
                                               UINT8* Selection, MSGBOX_HOT_KEY* KeyPressed);
using DISPLAY_PROGRESS = EFI_STATUS(EFIAPI*)(UINT8 Operation, const CHAR16* Title, const CHAR16* Message,
                                             const CHAR16* Legend, UINTN Percent, void** Handle,
                                             MSGBOX_HOT_KEY* KeyPressed);
using DISPLAY_TEXT_ENTRY_BOX = EFI_STATUS(EFIAPI*)(EFI_HII_HANDLE HiiHandle, EFI_STRING_ID TitleToken,
                                                   TEXT_INPUT_ITEM* Items, UINT16 Count,
                                                   TEXT_INPUT_VALIDATOR Validator);

struct POST_MANAGER_PROTOCOL {
  static constexpr EFI_GUID Guid = "8A91B1E1-56C7-4ADC-ABEB-1C2CA1729EFF"_guid;

  // The boot manager calls this when it is ready to boot. It does not return while booting is possible.
  EFI_STATUS(EFIAPI* RunBootFlowHandshake)();
  EFI_STATUS(EFIAPI* DisplayPostMessage)(const CHAR16* Message);
  EFI_STATUS(EFIAPI* DisplayPostMessageEx)(const CHAR16* Message, UINTN Attribute);
  // The colours are 0x00RRGGBB.
  EFI_STATUS(EFIAPI* DisplayQuietBootMessage)
  (const CHAR16* Message, UINTN X, UINTN Y, PLACEMENT Placement, UINT32 Foreground, UINT32 Background);
  DISPLAY_MSG_BOX DisplayMsgBox;
  EFI_STATUS(EFIAPI* SwitchToPostScreen)();
  EFI_STATUS(EFIAPI* SetCurPos)(UINTN Column, UINTN Row);
  EFI_STATUS(EFIAPI* GetCurPos)(UINTN* Column, UINTN* Row);
  // The bar shows only when it is set up before the logo is drawn, which is when the last console arrives.
  INIT_PROGRESS_BAR InitProgressBar;
  STEP_PROGRESS_BAR SetProgressBarPosition;
  UINT32(EFIAPI* GetPostStatus)();
  DISPLAY_INFO_BOX DisplayInfoBox;
  EFI_STATUS(EFIAPI* SetPostMessageAttribute)(UINT8 Attribute);
  DISPLAY_POST_MENU DisplayPostMenu;
  DISPLAY_MSG_BOX_EX DisplayMsgBoxEx;
  DISPLAY_PROGRESS DisplayProgress;
  EFI_STATUS(EFIAPI* GetPostMessageAttribute)(UINT8* Attribute);
  DISPLAY_TEXT_ENTRY_BOX DisplayTextEntryBox;
};
static_assert(sizeof(POST_MANAGER_PROTOCOL) == 18 * sizeof(void*));
