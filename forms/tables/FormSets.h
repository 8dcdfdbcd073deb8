// What the engine remembers of each package list that has, or had, forms.
#pragma once

#include <compare>
#include <optional>

#include "forms/tables/Tables.h"

struct QUESTION_PLACE {
  EFI_QUESTION_ID QuestionId;
  UINT16 PageIndex;
  UINT16 Position;

  auto operator<=>(const QUESTION_PLACE&) const = default;
};

// Where a question without storage keeps its value in the form set's private variable.
struct PRIVATE_SLOT {
  EFI_QUESTION_ID QuestionId;
  UINT16 Width;
  UINT16 Offset;
};

struct HII_FORMSET_ENTRY {
  // Takes a new package, or none, and reads its class.
  void SetPackage(Ref<const FormPackage> NewPackage);
  EFI_IFR_FORM_SET Header() const { return Package->FormSet().As<EFI_IFR_FORM_SET>(); }

  // Builds Questions from the live Pages.
  EFI_STATUS IndexQuestions();

  EFI_HII_HANDLE Handle = nullptr;
  Ref<const FormPackage> Package;  // null once the driver has removed its forms
  PAGE_ID_DESCRIPTOR Id{};
  bool Parsed = false;
  std::optional<UINT32> FirstStore;  // the variable of the first varstore that it declares

  // These three outlast a change of package, so that forms keep their page numbers and questions their values.
  Vector<UINT16> Pages;
  std::optional<UINT32> PrivateVariable;
  Vector<PRIVATE_SLOT> PrivateSlots;

  Vector<QUESTION_PLACE> Questions;  // sorted
};

extern StableList<HII_FORMSET_ENTRY> gFormSetList;

HII_FORMSET_ENTRY* FindFormSet(EFI_HII_HANDLE Handle);

// Null when memory runs out.
HII_FORMSET_ENTRY* AddFormSet(EFI_HII_HANDLE Handle);
