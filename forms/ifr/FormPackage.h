// The engine's checked copy of a driver's form package.
#pragma once

#include "forms/ifr/IfrOp.h"
#include "forms/ifr/Shared.h"
#include "platform/base/Vector.h"

class FormPackage : public Shared<FormPackage> {
 public:
  // Package starts with its header. Null unless it holds a form set whose ops all fit and whose scopes all close.
  static Ref<const FormPackage> Copy(ByteView Package);

  UINTN Size() const { return Bytes.Size(); }
  IfrOp FormSet() const { return OpAt(sizeof(EFI_HII_PACKAGE_HEADER)); }
  IfrOp OpAt(UINTN Offset) const;

  // The innermost condition op whose scope holds Op, or null. It is looked up, not walked to, so its cost does not
  // grow with the number of questions that share the condition.
  IfrOp EnclosingCondition(IfrOp Op) const;
  IfrOp OutermostCondition(IfrOp Op) const;

 private:
  struct CONDITION_SCOPE {
    UINT32 Start;
    UINT32 End;
    UINTN Parent;  // index in Conditions, or NotFound
  };

  bool IndexScopes();
  UINT32 OffsetOf(IfrOp Op) const { return Op.Address() - Bytes.Data(); }

  ByteBuffer Bytes;
  Vector<CONDITION_SCOPE> Conditions;  // in package order
};

// The first form package of the package list; null when it has none, or a malformed one.
Ref<const FormPackage> GetFormPackageOfHandle(EFI_HII_HANDLE Handle);

Vector<EFI_HII_HANDLE> ListAllHiiHandles();
