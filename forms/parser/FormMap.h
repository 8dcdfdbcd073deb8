// The forms of one form set: the page number that each gets, and the page that is its parent.
#pragma once

#include "forms/tables/FormSets.h"

class FormMap {
 public:
  struct FORM {
    IfrOp Op;
    EFI_FORM_ID FormId;
    UINT16 PageNumber;
    UINTN Parent;  // a position in the map; the first form is its own
  };

  // A form that an earlier package of the form set had gets its old number; the others follow the page list.
  EFI_STATUS Build(const HII_FORMSET_ENTRY& FormSet);

  std::span<const FORM> Forms() const { return Entries.Span(); }

  // 0 for an unknown form.
  UINT16 FormIdToPageNumber(EFI_FORM_ID FormId) const;

  // The last page that links to the form, else the first form's page; 0 for the first form.
  UINT16 ParentPageOf(const FORM& Form) const;

 private:
  UINTN Find(EFI_FORM_ID FormId) const;
  void FollowLinks();
  void BreakCycles();

  Vector<FORM> Entries;
};

// The op that follows Op among those of a form set, with a form counting as one op.
inline IfrOp NextFormSetOp(IfrOp Op) { return IsFormOp(Op.Code()) ? Op.NextSibling() : Op.Next(); }
