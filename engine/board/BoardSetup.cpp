#include "engine/board/BoardSetup.h"

#include "engine/FrontEnd.h"
#include "engine/lib/HiiString.h"
#include "engine/post/screen/PostManager.h"
#include "engine/variables/Defaults.h"
#include "platform/base/ByteWriter.h"
#include "platform/base/Firmware.h"
#include "platform/base/Protocol.h"

namespace {

ByteBuffer gPublishedVariableList;

EFI_STATUS EFIAPI GetEngineTables(ENGINE_TABLES* Tables) {
  const UINT32 Count = GetVariableCount(), FirstRecord = (1 + Count) * sizeof(UINT32);
  ByteWriter List;
  List.U32(Count);
  for (UINT32 Index = 0; Index < Count; ++Index) List.U32(FirstRecord + Index * sizeof(VARIABLE_DESCRIPTOR));
  for (const VARIABLE_DESCRIPTOR& Variable : gVariableList) List.Write(Variable);
  if (List.Failed()) return EFI_OUT_OF_RESOURCES;

  // An earlier caller may still be reading an unchanged list.
  if (!SameBytes(List.View(), gPublishedVariableList.Span())) gPublishedVariableList = List.Finish();
  *Tables = {gVariableCache.Data(), gPublishedVariableList.Data()};
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI SetVariable(UINT32 Index, const void* Data, UINTN Size) {
  return SetVariableByIndex(Index, Data, Size);
}

void* EFIAPI GetVariable(UINT32 Index, UINTN* Size) {
  ByteBuffer Value = GetVariableByIndex(Index);
  *Size = Value.Size();
  return Value.Empty() ? nullptr : Value.Release().Release();
}

UINT8 EFIAPI ShowBoardMessageBox(const MESSAGE_BOX_PARAMS* Params, UINT8 BoxType) {
  const PoolString Title = GetHiiString(Params->HiiHandle, Params->TitleToken);
  const PoolString Text = GetHiiString(Params->HiiHandle, Params->TextToken);
  UINT8 Answer = MESSAGE_BOX_NOT_SHOWN;
  const EFI_STATUS Status = PostManagerInterface.DisplayMsgBox(Title.Get(), Text.Get(), BoxType, &Answer);
  return EFI_ERROR(Status) ? UINT8{MESSAGE_BOX_NOT_SHOWN} : Answer;
}

EFI_STATUS EFIAPI FindVariableCacheEntry(const CHAR16* Name, const EFI_GUID* Guid, void** Data, UINTN* Size) {
  const auto Index = FindVariableByName(Name, *Guid);
  if (!Index) return EFI_NOT_FOUND;
  const ByteSpan Value = CachedBytes(gVariableCache, *Index);
  *Data = Value.data();
  *Size = Value.size();
  return EFI_SUCCESS;
}

UINT64 EFIAPI GetStringStepKeys() { return gStringStepKeys; }

EFI_STATUS EFIAPI ReturnSuccess() { return EFI_SUCCESS; }

void* EFIAPI ShowBoardInputBox(EFI_HII_HANDLE Handle, EFI_STRING_ID Title, EFI_STRING_ID Prompt, CHAR16* Buffer,
                               UINTN MaxLength) {
  ShowInputBox(Handle, Title, Prompt, Buffer, MaxLength);
  return nullptr;
}

void EFIAPI LoadStdDefaults() { LoadDefaultValues(gStdDefaultCache, nullptr); }

}  // namespace

BOARD_SETUP_PROTOCOL BoardSetupInterface{
    .GetEngineTables = GetEngineTables,
    .SetVariableByIndex = SetVariable,
    .GetVariableByIndex = GetVariable,
    .ShowBoardMessageBox = ShowBoardMessageBox,
    .FindVariableCacheEntry = FindVariableCacheEntry,
    .GetStringStepKeys = GetStringStepKeys,
    .Reserved = ReturnSuccess,
    .ShowInputBox = ShowBoardInputBox,
    .LaunchUserProfile = LaunchUserProfile,
    .LoadStdDefaults = LoadStdDefaults,
};

void InstallBoardSetupProtocol() {
  EFI_HANDLE Image = gImageHandle;
  InstallProtocol(Image, &BoardSetupInterface);  // refused from the second run of setup on
  SignalProtocolEvent(BOARD_SETUP_PROTOCOL::InstalledSignal);
}
