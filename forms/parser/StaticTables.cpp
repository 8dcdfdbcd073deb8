#include "forms/parser/StaticTables.h"

#include <algorithm>

#include "engine/setup/SetupData.h"
#include "engine/setup/SetupRecords.h"
#include "engine/variables/VariableDescriptor.h"
#include "forms/parser/FormLinks.h"
#include "forms/parser/FormParser.h"
#include "forms/parser/FormSetParser.h"
#include "platform/services/SetupForms.h"

namespace {

constexpr UINT16 TypeMask = 0xFFF;

// What a stored control keeps among its flags.
constexpr UINT32 AccessShift = 1;
constexpr UINT32 AccessMask = 0x3 << AccessShift;
constexpr UINT32 RefreshShift = 8;
constexpr UINT32 RefreshMask = 0xFF << RefreshShift;

// The root page's controls name their links by where they would lie in a package of nothing but links.
constexpr UINTN FirstRootLinkOffset = 27;
constexpr UINTN RootLinkSize = 15;

ByteReader ReaderAt(UINTN Offset) {
  ByteReader Reader{gSetupDataBlob};
  Reader.Seek(Offset);
  return Reader;
}

UINT32 ListCount(UINT32 List) { return ReaderAt(List).U32(); }
UINT32 ListOffset(UINT32 List, UINTN Index) { return ReaderAt(List + sizeof(UINT32) * (1 + Index)).U32(); }

template <class Record>
EFI_STATUS ReadList(UINT32 List, Vector<Record>& Records) {
  Records.Truncate(0);
  for (UINT32 Index = 0; Index < ListCount(List); ++Index) {
    ByteReader Reader = ReaderAt(UINTN{List} + ListOffset(List, Index));
    const auto Stored = Reader.Read<Record>();
    if (Reader.Failed()) return EFI_VOLUME_CORRUPTED;
    if (!Records.Append(Stored)) return EFI_OUT_OF_RESOURCES;
  }
  return EFI_SUCCESS;
}

UINT32 StaticPageCount() { return ListCount(gSetupDataHeader.PageListOffset); }

struct StaticPage {
  explicit StaticPage(UINTN Index)
      : Controls(ReaderAt(ListOffset(gSetupDataHeader.PageListOffset, Index))), Stored(Controls.Read<STATIC_PAGE>()) {
    Controls = Controls.Sub(UINTN{Stored.ControlCount} * sizeof(UINT32));
  }

  PAGE_DESCRIPTOR Describe() const {
    return {.PageIdIndex = Stored.PageIdIndex,
            .FormId = Stored.FormId,
            .Title = Stored.Title,
            .PageNumber = static_cast<UINT16>(gPageList.Size()),
            .ParentPage = Stored.ParentPage,
            .Flags = Stored.Flags};
  }

  ByteReader Controls;  // their offsets
  STATIC_PAGE Stored;
};

struct StaticControl {
  explicit StaticControl(UINT32 Offset) {
    ByteReader Reader = ReaderAt(UINTN{gSetupDataHeader.ControlDataOffset} + Offset);
    Stored = Reader.Read<STATIC_CONTROL>();
    Defaults =
        Reader.Take(2 * Stored.DefaultSize + (sizeof(EFI_DEFAULT_ID) + Stored.DefaultSize) * Stored.DefaultCount);
  }

  CONTROL_DESCRIPTOR Describe() const {
    return {.HiiHandle = reinterpret_cast<EFI_HII_HANDLE>(Stored.HiiHandle),
            .ControlType = static_cast<CONTROL_TYPE>(Stored.ControlType & TypeMask),
            .Flags = Stored.Flags & ~(AccessMask | RefreshMask),
            .Access = static_cast<CONTROL_ACCESS>((Stored.Flags & AccessMask) >> AccessShift),
            .RefreshTicks = static_cast<UINT8>(Stored.Flags >> RefreshShift),
            .Prompt = Stored.Prompt,
            .Help = Stored.Help,
            .QuestionId = Stored.QuestionId,
            .DestPage = Stored.DestPage,
            .RefQuestionId = Stored.RefQuestionId,
            .VariableIndex = Stored.VariableIndex,
            .DefaultSize = Stored.DefaultSize,
            .StaticDefaults = Defaults};
  }

  STATIC_CONTROL Stored;
  ByteView Defaults;
};

HII_FORMSET_ENTRY* FindFormSetOfPage(const PAGE_DESCRIPTOR& Page) {
  for (HII_FORMSET_ENTRY& FormSet : gFormSetList) {
    if (FormSet.Id != Page.PageId()) continue;
    for (const IfrOp Op : FormSet.Package->FormSet().Scope()) {
      if (IsFormOp(Op.Code()) && Op.As<EFI_FORM_ID>() == Page.FormId) return &FormSet;
    }
  }
  return nullptr;
}

bool IsCompiledFrom(const HII_FORMSET_ENTRY& FormSet) {
  ByteReader Lengths = ReaderAt(gSetupDataHeader.ParserTableOffset)
                           .Sub(gSetupDataHeader.SpecialGuidListOffset - gSetupDataHeader.ParserTableOffset);
  for (UINT32 Index = 1; Index < ListCount(gSetupDataHeader.PageIdListOffset); ++Index) {
    const UINT32 Length = Lengths.Read<STATIC_PACKAGE_LENGTH>().Length;
    if (gPageIdList[Index] == FormSet.Id && Length != FormSet.Package->Size()) return false;
  }
  return true;
}

CONTROL_DESCRIPTOR BindControl(const StaticControl& Source, const HII_FORMSET_ENTRY& FormSet) {
  CONTROL_DESCRIPTOR Control = Source.Describe();
  const STATIC_CONTROL& Stored = Source.Stored;
  Control.HiiHandle = FormSet.Handle;
  Control.Package = FormSet.Package;
  if (Stored.QuestionOffset != 0) Control.QuestionIfr = FormSet.Package->OpAt(Stored.QuestionOffset);
  if (Stored.ConditionOffset != 0)
    Control.ConditionIfr = FormSet.Package->OpAt(Stored.QuestionOffset + Stored.ConditionOffset);
  if (Control.ControlType == CONTROL_TYPE_CHECKBOX) Control.ControlType = GetCheckboxControlType(Control.QuestionIfr);

  VARIABLE_DESCRIPTOR* Variable = GetVariableDescriptor(Control.VariableIndex);
  if (!Variable) return Control;
  if (!Variable->HiiHandle) Variable->HiiHandle = FormSet.Handle;
  if (IsQuestionOp(Control.QuestionIfr.Code()) && !(Variable->Flags & VARIABLE_FLAG_NAME_VALUE)) {
    Control.Offset = Control.QuestionIfr.As<EFI_IFR_QUESTION_HEADER>().VarStoreInfo;
  }
  return Control;
}

// The form sets that hold the top-level static pages, in page order.
EFI_STATUS ListTopLevelFormSets(Vector<const HII_FORMSET_ENTRY*>& FormSets) {
  for (UINT32 Index = 1; Index < StaticPageCount(); ++Index) {
    const PAGE_DESCRIPTOR Page = StaticPage{Index}.Describe();
    const HII_FORMSET_ENTRY* FormSet = Page.ParentPage == 0 ? FindFormSetOfPage(Page) : nullptr;
    if (FormSet && !FormSets.Append(FormSet)) return EFI_OUT_OF_RESOURCES;
  }
  return EFI_SUCCESS;
}

CONTROL_DESCRIPTOR BindRootControl(const StaticControl& Source, std::span<const HII_FORMSET_ENTRY* const> TopLevel) {
  CONTROL_DESCRIPTOR Control = Source.Describe();
  UINTN LinkOffset = FirstRootLinkOffset;
  for (const HII_FORMSET_ENTRY* FormSet : TopLevel) {
    const bool IsItsLink = Source.Stored.QuestionOffset == std::exchange(LinkOffset, LinkOffset + RootLinkSize);
    Control.Flags &= ~CONTROL_FLAG_VALID;
    if (IsItsLink || Control.ControlType == CONTROL_TYPE_NONE) Control.HiiHandle = FormSet->Handle;
    if (!IsItsLink) continue;
    Control.Prompt = FormSet->Header().FormSetTitle;
    Control.Help = FormSet->Header().Help;
  }
  return Control;
}

EFI_STATUS AddRootPage() {
  Vector<const HII_FORMSET_ENTRY*> TopLevel;
  RETURN_IF_ERROR(ListTopLevelFormSets(TopLevel));
  StaticPage Source{0};
  PAGE_DESCRIPTOR* Root = gPageList.Append(Source.Describe());
  if (!Root) return EFI_OUT_OF_RESOURCES;
  while (!Source.Controls.Empty()) {
    RETURN_IF_ERROR(AddControlRecord(*Root, BindRootControl(StaticControl{Source.Controls.U32()}, TopLevel.Span())));
  }
  StartRootLinks(Root->Controls.Empty() ? StaticControl{0}.Describe() : Root->Controls[0], TopLevel.Size());
  return EFI_SUCCESS;
}

bool IsTab(const PAGE_DESCRIPTOR& Page) {
  return Page.PageId().FormSetGuid == MAIN_FORMSET_GUID &&
         std::find(std::begin(TAB_FORMS), std::end(TAB_FORMS), Page.FormId) != std::end(TAB_FORMS);
}

EFI_STATUS AddStaticPage(StaticPage Source) {
  HII_FORMSET_ENTRY* FormSet = FindFormSetOfPage(Source.Describe());
  if (FormSet && !IsCompiledFrom(*FormSet)) {
    const EFI_STATUS Status = FormSet->Parsed ? EFI_SUCCESS : ParseFormSet(*FormSet);
    return Status == EFI_OUT_OF_RESOURCES ? Status : EFI_SUCCESS;
  }

  PAGE_DESCRIPTOR* Page = gPageList.Append(Source.Describe());
  if (!Page || (FormSet && !FormSet->Pages.Append(Page->PageNumber))) return EFI_OUT_OF_RESOURCES;
  if (FormSet) {
    FormSet->Parsed = true;
    Page->HiiHandle = FormSet->Handle;
  }
  while (!Source.Controls.Empty()) {
    const StaticControl Control{Source.Controls.U32()};
    RETURN_IF_ERROR(AddControlRecord(*Page, FormSet ? BindControl(Control, *FormSet) : Control.Describe()));
  }
  if (FormSet) RETURN_IF_ERROR(FormSet->IndexQuestions());
  return IsTab(*Page) ? AddRootLink(*Page) : EFI_SUCCESS;
}

}  // namespace

EFI_STATUS ResetStaticTables() {
  RETURN_IF_ERROR(ReadList(gSetupDataHeader.PageIdListOffset, gPageIdList));
  RETURN_IF_ERROR(ReadList(gSetupDataHeader.SpecialGuidListOffset, gSpecialGuidList));
  gPageList.Blank();
  for (UINT32 Index = 0; Index < StaticPageCount(); ++Index) {
    const StaticPage Source{Index};
    if (Source.Controls.Failed()) return EFI_VOLUME_CORRUPTED;
    if (!gPageList.Append(Source.Describe())) return EFI_OUT_OF_RESOURCES;
  }
  return EFI_SUCCESS;
}

EFI_STATUS BindStaticPages() {
  gPageList.Blank();
  RETURN_IF_ERROR(AddRootPage());
  for (UINT32 Index = 1; Index < StaticPageCount(); ++Index) RETURN_IF_ERROR(AddStaticPage(StaticPage{Index}));
  return EFI_SUCCESS;
}

bool HasStaticPages(const EFI_GUID& FormSetGuid) {
  for (UINT32 Index = 0; Index < StaticPageCount(); ++Index) {
    if (StaticPage{Index}.Describe().PageId().FormSetGuid == FormSetGuid) return true;
  }
  return false;
}
