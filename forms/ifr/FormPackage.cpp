#include "forms/ifr/FormPackage.h"

#include <algorithm>

#include "engine/lib/HiiString.h"

namespace {

constexpr UINTN MaxScopeDepth = 64;

ByteBuffer ExportPackageList(EFI_HII_HANDLE Handle) {
  ByteBuffer List;
  for (UINTN Size = sizeof(EFI_HII_PACKAGE_LIST_HEADER); Size > List.Size() && List.Resize(Size);) {
    const EFI_STATUS Status = gHiiDatabase->ExportPackageLists(
        gHiiDatabase, Handle, &Size, reinterpret_cast<EFI_HII_PACKAGE_LIST_HEADER*>(List.Data()));
    if (!EFI_ERROR(Status)) return List;
    if (Status != EFI_BUFFER_TOO_SMALL) break;
  }
  return {};
}

}  // namespace

Ref<const FormPackage> FormPackage::Copy(ByteView Package) {
  Ref<FormPackage> Result{new FormPackage};
  if (!Result || !Result->Bytes.Assign(Package) || !Result->IndexScopes()) return nullptr;
  return Result;
}

IfrOp FormPackage::OpAt(UINTN Offset) const { return Offset < Size() ? IfrOp{Bytes.Span().subspan(Offset)} : IfrOp{}; }

bool FormPackage::IndexScopes() {
  if (FormSet().Code() != EFI_IFR_FORM_SET_OP || !FormSet().OpensScope()) return false;
  bool IsCondition[MaxScopeDepth];
  UINTN Depth = 0;
  UINTN Innermost = Conditions.NotFound;
  for (IfrOp Op = FormSet(); Op; Op = Op.Next()) {
    if (Op.Code() == EFI_IFR_END_OP) {
      if (Op.OpensScope()) return false;
      if (--Depth == 0) return true;
      if (!IsCondition[Depth]) continue;
      Conditions[Innermost].End = OffsetOf(Op);
      Innermost = Conditions[Innermost].Parent;
    } else if (Op.OpensScope()) {
      if (Depth == MaxScopeDepth) return false;
      IsCondition[Depth++] = IsConditionOp(Op.Code());
      if (!IsConditionOp(Op.Code())) continue;
      if (!Conditions.Append({OffsetOf(Op), 0, Innermost})) return false;
      Innermost = Conditions.Size() - 1;
    }
  }
  return false;
}

IfrOp FormPackage::EnclosingCondition(IfrOp Op) const {
  if (!Op) return {};
  const UINT32 Offset = OffsetOf(Op);
  const CONDITION_SCOPE* Later = std::partition_point(
      Conditions.begin(), Conditions.end(), [Offset](const CONDITION_SCOPE& Scope) { return Scope.Start < Offset; });
  if (Later == Conditions.begin()) return {};
  // The last condition that starts before Op either holds it, or lies inside every condition that does.
  for (UINTN Index = Later - Conditions.begin() - 1; Index != Conditions.NotFound; Index = Conditions[Index].Parent) {
    if (Conditions[Index].End > Offset) return OpAt(Conditions[Index].Start);
  }
  return {};
}

IfrOp FormPackage::OutermostCondition(IfrOp Op) const {
  IfrOp Outermost;
  while ((Op = EnclosingCondition(Op))) Outermost = Op;
  return Outermost;
}

Ref<const FormPackage> GetFormPackageOfHandle(EFI_HII_HANDLE Handle) {
  // To the database a null handle means every package list.
  if (!Handle) return nullptr;
  const ByteBuffer List = ExportPackageList(Handle);
  ByteReader Packages{List.Span()};
  Packages.Skip(sizeof(EFI_HII_PACKAGE_LIST_HEADER));
  for (;;) {
    const auto Header = ByteReader{Packages.Rest()}.Read<EFI_HII_PACKAGE_HEADER>();
    if (Header.Length < sizeof(Header) || Header.Type == EFI_HII_PACKAGE_END) return nullptr;
    const ByteView Package = Packages.Take(Header.Length);
    if (Header.Type == EFI_HII_PACKAGE_FORMS) return FormPackage::Copy(Package);
  }
}

Vector<EFI_HII_HANDLE> ListAllHiiHandles() {
  Vector<EFI_HII_HANDLE> Handles;
  UINTN Size = 0;
  const auto List = [&] {
    return gHiiDatabase->ListPackageLists(gHiiDatabase, EFI_HII_PACKAGE_TYPE_ALL, nullptr, &Size, Handles.Data());
  };
  if (List() != EFI_BUFFER_TOO_SMALL || !Handles.Resize(Size / sizeof(EFI_HII_HANDLE)) || EFI_ERROR(List())) return {};
  return Handles;
}
