// What the driver offers to the board's other drivers once setup has started.
#pragma once

#include "platform/services/PostManager.h"

// Both are by variable index, and valid until the next change of the forms or reload of the values.
struct ENGINE_TABLES {
  void* VariableCache;  // a data pointer and a size for each variable
  void* VariableList;   // a UINT32 count, a UINT32 offset for each 128-byte descriptor, and the descriptors
};

enum PROFILE_OPERATION : UINTN { PROFILE_LOAD, PROFILE_SAVE };
enum PROFILE_RESULT : INTN {
  PROFILE_DONE = 0,
  PROFILE_DAMAGED = -1,
  PROFILE_OTHER_PLATFORM = -2,
  PROFILE_OTHER_PROCESSOR = -3,
  PROFILE_OTHER_CONTROL_VERSION = -4,
  PROFILE_FAILED = -5,  // as is any other value
};
// Is given a file's bytes to load, or gives those to save, which stay its own.
using PROFILE_DATA_HANDLER = INTN(EFIAPI*)(PROFILE_OPERATION Operation, UINTN* Size, void** Data);

struct BOARD_SETUP_PROTOCOL {
  static constexpr EFI_GUID Guid = "451175CF-377B-4BBC-B0C3-F592C4920871"_guid;
  static constexpr EFI_GUID InstalledSignal = "56A12F31-1AE8-47E8-AB28-4AAF6BDAA834"_guid;

  EFI_STATUS(EFIAPI* GetEngineTables)(ENGINE_TABLES* Tables);
  EFI_STATUS(EFIAPI* SetVariableByIndex)(UINT32 Index, const void* Data, UINTN Size);
  // A pool copy of the stored value, or null.
  void*(EFIAPI* GetVariableByIndex)(UINT32 Index, UINTN* Size);
  // Answers a MESSAGE_BOX_ANSWER.
  UINT8(EFIAPI* ShowBoardMessageBox)(const MESSAGE_BOX_PARAMS* Params, UINT8 BoxType);
  // The value being edited, in place.
  EFI_STATUS(EFIAPI* FindVariableCacheEntry)(const CHAR16* Name, const EFI_GUID* Guid, void** Data, UINTN* Size);
  // During the callback of a string question: bit 0 when Plus committed it, bit 1 when Minus did.
  UINT64(EFIAPI* GetStringStepKeys)();
  EFI_STATUS(EFIAPI* Reserved)();
  // Answers null.
  // Buffer needs room for MaxLength characters and a terminator.
  void*(EFIAPI* ShowInputBox)(EFI_HII_HANDLE Handle, EFI_STRING_ID Title, EFI_STRING_ID Prompt, CHAR16* Buffer,
                              UINTN MaxLength);
  EFI_STATUS(EFIAPI* LaunchUserProfile)(PROFILE_DATA_HANDLER Handler);
  void(EFIAPI* LoadStdDefaults)();
};
static_assert(offsetof(BOARD_SETUP_PROTOCOL, FindVariableCacheEntry) == 32 && sizeof(BOARD_SETUP_PROTOCOL) == 80);
