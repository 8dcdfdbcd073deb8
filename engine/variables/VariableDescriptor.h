// The records of the variable list: where each value that setup edits is kept.
#pragma once

#include <optional>

#include "platform/base/Vector.h"
#include "platform/uefi/HiiPackage.h"

enum VARIABLE_FLAGS : UINT32 {
  VARIABLE_FLAG_NEVER_WRITTEN = 0x2,
  VARIABLE_FLAG_CACHE_ONLY = 0x4,
  VARIABLE_FLAG_EFI_VARSTORE = 0x1000,
  VARIABLE_FLAG_NAME_VALUE = 0x2000,
  VARIABLE_FLAG_DRIVER_TOLD = 0x4000,  // its driver has heard of an edit, and may show it as stored before it is
  VARIABLE_FLAG_ABANDONED = 0x8000,    // the forms that declared it are gone
};

constexpr UINTN VARIABLE_NAME_LENGTH = 40;  // with the terminator

// Marks the variable that tells the board's forms that a change needs a reset.
constexpr UINT32 CHANGE_FLAG_VARSTORE_ID = 0xF017;

struct VARIABLE_DESCRIPTOR {
  EFI_GUID VendorGuid;
  CHAR16 Name[VARIABLE_NAME_LENGTH];
  UINT32 Attributes;  // 0 stands for non-volatile with boot-service and run-time access
  UINT32 VarStoreId;
  UINT32 Flags;
  UINT16 VarStoreInfo;       // of a question stored in an EFI or name/value varstore
  EFI_HII_HANDLE HiiHandle;  // of the forms that declared it
  UINT16 Size;
};
static_assert(sizeof(VARIABLE_DESCRIPTOR) == 128);

// The setup data's variables, followed by those that the form parser appends. A position is a variable index.
extern Vector<VARIABLE_DESCRIPTOR> gVariableList;
inline UINT32 GetVariableCount() { return gVariableList.Size(); }

// Makes the list the setup data's again, forgetting what the parser added or changed. Only the first call allocates.
EFI_STATUS ResetVariableList();

// Null when Index is not below the count.
VARIABLE_DESCRIPTOR* GetVariableDescriptor(UINT32 Index);

// The index of the first such variable.
std::optional<UINT32> FindVariableByVarStoreId(UINT32 VarStoreId);
std::optional<UINT32> FindVariableByName(const CHAR16* Name, const EFI_GUID& Guid);
