#include "forms/parser/VarStores.h"

#include "engine/lib/HiiString.h"
#include "engine/variables/VariableIndex.h"
#include "forms/parser/Limits.h"
#include "forms/values/Question.h"
#include "platform/base/Text.h"
#include "platform/uefi/SystemTable.h"

namespace {

constexpr UINT16 MaxVariableSize = 0xFFFF;

std::optional<UINT32> AddVariableRecord(const VARIABLE_DESCRIPTOR& Variable) {
  if (!gVariableList.Append(Variable)) return std::nullopt;
  if (GetVariableCount() == VARIABLE_LIMIT) ShowUnrecoverableError(u"Reached ORV Maximum supported variables");
  return GetVariableCount() - 1;
}

template <class Predicate>
std::optional<UINT32> FindVariable(const EFI_GUID& Guid, Predicate IsWanted) {
  for (UINT32 Index = 0; Index < GetVariableCount(); ++Index) {
    if (gVariableList[Index].VendorGuid == Guid && IsWanted(gVariableList[Index], Index)) return Index;
  }
  return std::nullopt;
}

// False for a name that does not fit: a shortened one would be another variable's.
bool SetAsciiName(VARIABLE_DESCRIPTOR& Variable, ByteView Name) {
  for (UINTN Index = 0; Index < Name.size() && Name[Index] != 0; ++Index) {
    if (Index == VARIABLE_NAME_LENGTH - 1) return false;
    Variable.Name[Index] = Name[Index];
  }
  return true;
}

std::optional<VARIABLE_DESCRIPTOR> DescribeVarStore(IfrOp Op) {
  VARIABLE_DESCRIPTOR Variable{};
  ByteView Name;
  if (Op.Code() == EFI_IFR_VARSTORE_OP) {
    const auto Store = Op.As<EFI_IFR_VARSTORE>();
    Variable = {.VendorGuid = Store.Guid, .VarStoreId = Store.VarStoreId, .Size = Store.Size};
    Name = Op.After<EFI_IFR_VARSTORE>();
  } else if (Op.Code() == EFI_IFR_VARSTORE_EFI_OP) {
    const auto Store = Op.As<EFI_IFR_VARSTORE_EFI>();
    Variable = {.VendorGuid = Store.Guid,
                .Attributes = Store.Attributes,
                .VarStoreId = Store.VarStoreId,
                .Flags = VARIABLE_FLAG_EFI_VARSTORE,
                .Size = Store.Size};
    Name = Op.After<EFI_IFR_VARSTORE_EFI>();
  } else {
    const auto Store = Op.As<EFI_IFR_VARSTORE_NAME_VALUE>();
    Variable = {.VendorGuid = Store.Guid, .VarStoreId = Store.VarStoreId, .Flags = VARIABLE_FLAG_NAME_VALUE};
  }
  if (!SetAsciiName(Variable, Name)) return std::nullopt;
  return Variable;
}

bool IsNameValue(const VARIABLE_DESCRIPTOR& Variable) { return Variable.Flags & VARIABLE_FLAG_NAME_VALUE; }

bool InSameNameValueStore(const VARIABLE_DESCRIPTOR& Known, const VARIABLE_DESCRIPTOR& Store) {
  return IsNameValue(Known) && Known.HiiHandle == Store.HiiHandle && Known.VarStoreId == Store.VarStoreId;
}

// Two drivers may declare buffer stores with one GUID and name, and still mean storage of their own.
bool IsSameStorage(const VARIABLE_DESCRIPTOR& Known, UINT32 Index, const VARIABLE_DESCRIPTOR& Declared) {
  if (IsNameValue(Declared)) return InSameNameValueStore(Known, Declared);
  if (IsNameValue(Known) || !SameText(Known.Name, Declared.Name)) return false;
  return Known.HiiHandle == Declared.HiiHandle || Index == VARIABLE_INDEX_SETUP || IsLiveVariable(Index) ||
         (!Known.HiiHandle && Known.Size == Declared.Size);
}

}  // namespace

EFI_STATUS VarStoreMap::AddDefaultVariable() {
  const EFI_GUID& Guid = FormSet.Id.FormSetGuid;
  const bool Exists = FindVariableByName(u"Setup", Guid) || FindVariableByName(u"setup", Guid);
  return Exists || AddVariableRecord({Guid, u"Setup", VARIABLE_NV_BS_RT}) ? EFI_SUCCESS : EFI_OUT_OF_RESOURCES;
}

EFI_STATUS VarStoreMap::ParseVarStore(IfrOp Op) {
  std::optional<VARIABLE_DESCRIPTOR> Declared = DescribeVarStore(Op);
  if (!Declared) return EFI_SUCCESS;
  Declared->HiiHandle = FormSet.Handle;

  std::optional<UINT32> Index = FindVariable(Declared->VendorGuid, [&](const VARIABLE_DESCRIPTOR& Known, UINT32 At) {
    return IsSameStorage(Known, At, *Declared);
  });
  if (!Index) {
    Index = AddVariableRecord(*Declared);
  } else if (!IsNameValue(*Declared)) {
    VARIABLE_DESCRIPTOR& Known = gVariableList[*Index];
    Known.HiiHandle = Declared->HiiHandle;
    Known.VarStoreId = Declared->VarStoreId;
    Known.Flags = (Known.Flags & ~VARIABLE_FLAG_ABANDONED) | Declared->Flags;
    Known.Size = Declared->Size;
  }
  if (!FormSet.FirstStore) FormSet.FirstStore = Index;
  const bool Mapped = Index && Stores.Append({static_cast<EFI_VARSTORE_ID>(Declared->VarStoreId), *Index});
  return Mapped ? EFI_SUCCESS : EFI_OUT_OF_RESOURCES;
}

EFI_STATUS VarStoreMap::PlaceQuestion(CONTROL_DESCRIPTOR& Question) {
  const auto Header = Question.QuestionIfr.As<EFI_IFR_QUESTION_HEADER>();
  for (const STORE& Store : Stores) {
    if (Store.VarStoreId != Header.VarStoreId) continue;
    VARIABLE_DESCRIPTOR& Variable = gVariableList[Store.VariableIndex];
    if (IsNameValue(Variable)) return PlaceByName(Question, Store.VariableIndex, Header.VarStoreInfo);
    if (Variable.Flags != 0) Variable.VarStoreInfo = Header.VarStoreInfo;
    Question.VariableIndex = Store.VariableIndex;
    Question.Offset = Header.VarStoreInfo;
    return EFI_SUCCESS;
  }
  return PlacePrivately(Question);
}

// Each name of a name/value store is a variable of its own. The first takes over the store's nameless record.
EFI_STATUS VarStoreMap::PlaceByName(CONTROL_DESCRIPTOR& Question, UINT32 StoreIndex, EFI_STRING_ID NameId) {
  VARIABLE_DESCRIPTOR Named = gVariableList[StoreIndex];
  const PoolString Name = GetHiiString(FormSet.Handle, NameId);
  if (ViewOf(Name).empty() || !CopyText(Named.Name, ViewOf(Name))) return PlacePrivately(Question);
  Named.Flags &= ~VARIABLE_FLAG_ABANDONED;
  Named.VarStoreInfo = NameId;
  Named.Size = GetQuestionWidth(Question);

  std::optional<UINT32> Index = FindVariable(Named.VendorGuid, [&](const VARIABLE_DESCRIPTOR& Known, UINT32) {
    return InSameNameValueStore(Known, Named) && (Known.Name[0] == 0 || SameText(Known.Name, Named.Name));
  });
  if (!Index && !(Index = AddVariableRecord(Named))) return EFI_OUT_OF_RESOURCES;
  gVariableList[*Index] = Named;
  Question.VariableIndex = *Index;
  return EFI_SUCCESS;
}

EFI_STATUS VarStoreMap::PlacePrivately(CONTROL_DESCRIPTOR& Question) {
  if (!FormSet.PrivateVariable) {
    FormSet.PrivateVariable = AddVariableRecord(
        {.VendorGuid = FormSet.Id.FormSetGuid, .Flags = VARIABLE_FLAG_NEVER_WRITTEN | VARIABLE_FLAG_CACHE_ONLY});
    if (!FormSet.PrivateVariable) return EFI_OUT_OF_RESOURCES;
  }
  Question.VariableIndex = *FormSet.PrivateVariable;

  const UINT16 Width = GetQuestionWidth(Question);
  if (Width == 0) return EFI_SUCCESS;
  for (const PRIVATE_SLOT& Slot : FormSet.PrivateSlots.Span().first(EarlierSlots)) {
    if (Slot.QuestionId != Question.QuestionId || Slot.Width != Width) continue;
    Question.Offset = Slot.Offset;
    return EFI_SUCCESS;
  }

  UINT16& Used = gVariableList[Question.VariableIndex].Size;
  if (Width > MaxVariableSize - Used || !FormSet.PrivateSlots.Append({Question.QuestionId, Width, Used})) {
    return EFI_OUT_OF_RESOURCES;
  }
  Question.Offset = std::exchange(Used, Used + Width);
  return EFI_SUCCESS;
}
