#include "engine/variables/VariableDescriptor.h"

#include "engine/setup/SetupData.h"
#include "platform/base/ByteReader.h"
#include "platform/base/Text.h"

Vector<VARIABLE_DESCRIPTOR> gVariableList;

namespace {

template <class Predicate>
std::optional<UINT32> FindVariable(Predicate Matches) {
  for (UINT32 Index = 0; Index < GetVariableCount(); ++Index) {
    if (Matches(gVariableList[Index])) return Index;
  }
  return std::nullopt;
}

}  // namespace

EFI_STATUS ResetVariableList() {
  gVariableList.Truncate(0);
  ByteReader Offsets{gSetupDataBlob};
  Offsets.Seek(gSetupDataHeader.VariableListOffset);
  ByteReader Records{Offsets.Rest()};
  for (UINT32 Count = Offsets.U32(); Count > 0; --Count) {
    Records.Seek(Offsets.U32());
    const auto Variable = Records.Read<VARIABLE_DESCRIPTOR>();
    if (Offsets.Failed() || Records.Failed()) return EFI_VOLUME_CORRUPTED;
    if (!gVariableList.Append(Variable)) return EFI_OUT_OF_RESOURCES;
  }
  return gVariableList.Empty() ? EFI_NOT_FOUND : EFI_SUCCESS;
}

VARIABLE_DESCRIPTOR* GetVariableDescriptor(UINT32 Index) {
  return Index < GetVariableCount() ? &gVariableList[Index] : nullptr;
}

std::optional<UINT32> FindVariableByVarStoreId(UINT32 VarStoreId) {
  return FindVariable([=](const VARIABLE_DESCRIPTOR& Variable) { return Variable.VarStoreId == VarStoreId; });
}

std::optional<UINT32> FindVariableByName(const CHAR16* Name, const EFI_GUID& Guid) {
  return FindVariable([&](const VARIABLE_DESCRIPTOR& Variable) {
    return Variable.VendorGuid == Guid && ViewOfField(Variable.Name) == ViewOf(Name);
  });
}
