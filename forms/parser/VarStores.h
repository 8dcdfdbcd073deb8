// Turns the storage that one form set declares into variables, and tells each question where its value lives.
#pragma once

#include "engine/variables/VariableDescriptor.h"
#include "forms/tables/FormSets.h"

class VarStoreMap {
 public:
  explicit VarStoreMap(HII_FORMSET_ENTRY& Owner) : FormSet(Owner), EarlierSlots(Owner.PrivateSlots.Size()) {}

  // Every form set has a variable named "Setup" under its own GUID, whether or not it declares one.
  EFI_STATUS AddDefaultVariable();

  EFI_STATUS ParseVarStore(IfrOp Op);

  // Sets VariableIndex and Offset. A question without storage gets a private value that is never saved.
  EFI_STATUS PlaceQuestion(CONTROL_DESCRIPTOR& Question);

 private:
  struct STORE {
    EFI_VARSTORE_ID VarStoreId;
    UINT32 VariableIndex;
  };

  EFI_STATUS PlaceByName(CONTROL_DESCRIPTOR& Question, UINT32 StoreIndex, EFI_STRING_ID NameId);
  EFI_STATUS PlacePrivately(CONTROL_DESCRIPTOR& Question);

  HII_FORMSET_ENTRY& FormSet;
  const UINTN EarlierSlots;  // the private slots of the form set's earlier packages
  Vector<STORE> Stores;
};
