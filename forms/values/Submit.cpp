#include "forms/values/Submit.h"

#include "engine/variables/DriverStores.h"
#include "engine/variables/Variables.h"
#include "forms/tables/Tables.h"
#include "forms/values/ConfigStrings.h"
#include "forms/values/Question.h"
#include "platform/base/FirstFailure.h"
#include "platform/base/Nvram.h"

namespace {

// The cached orders hold placeholders, and a question of theirs stands for the whole list: only a full save can turn
// them into what is stored.
bool MovesWithItsPage(const CONTROL_DESCRIPTOR& Control) {
  const UINT32 Index = Control.VariableIndex;
  return GetQuestionWidth(Control) != 0 && GetDateTimeStorage(Control) == EFI_QF_STORAGE_NORMAL &&
         Index < GetVariableCount() && Index != VARIABLE_INDEX_BOOT_ORDER && Index != VARIABLE_INDEX_DRIVER_ORDER &&
         Index != VARIABLE_INDEX_LEGACY_DEV_ORDER;
}

// Copies the bytes of the page's questions in that variable, as far as both images reach.
void CopyQuestions(const PAGE_DESCRIPTOR& Page, UINT32 Index, ByteSpan To, ByteView From) {
  for (const CONTROL_DESCRIPTOR& Control : Page.Controls) {
    if (Control.VariableIndex != Index || !MovesWithItsPage(Control)) continue;
    if (Control.Offset >= To.size() || Control.Offset >= From.size()) continue;
    const ByteView Rest = From.subspan(Control.Offset);
    const UINTN Width = GetQuestionWidth(Control);
    CopyBytes(To.subspan(Control.Offset), Width < Rest.size() ? Rest.first(Width) : Rest);
  }
}

// A driver may act on what it is given, and keep something else: the cache then follows the driver.
EFI_STATUS SubmitToDriver(UINT32 Index, ByteView Submitted) {
  const EFI_STATUS Status = RouteVariableConfig(gVariableList[Index], Submitted);
  if (EFI_ERROR(Status)) return Status;
  NoteWrittenToDriver(Index, Submitted);
  FollowDriverStore(Index);
  return Status;
}

// The rest of the variable keeps its stored bytes, and in the cache its edits.
EFI_STATUS SubmitVariable(const PAGE_DESCRIPTOR& Page, UINT32 Index) {
  if (gVariableList[Index].Flags & VARIABLE_FLAG_NEVER_WRITTEN) return EFI_SUCCESS;
  ByteBuffer Stored = GetVariableByIndex(Index);
  const ByteView Cached = CachedBytes(gVariableCache, Index);
  if (Cached.empty()) return EFI_SUCCESS;
  // An NVRAM variable that does not exist yet is created; a driver that does not answer cannot be submitted to.
  if (Stored.Empty() && !IsLiveVariable(Index)) return EFI_NOT_FOUND;
  if (Stored.Size() < Cached.size() && !Stored.AppendAll(Cached.subspan(Stored.Size()))) return EFI_OUT_OF_RESOURCES;

  CopyQuestions(Page, Index, Stored.Span(), Cached);
  const VARIABLE_DESCRIPTOR& Variable = gVariableList[Index];
  if (!IsLiveVariable(Index)) return SubmitToDriver(Index, Stored.Span());
  return WriteNvramVariable(Variable.Name, Variable.VendorGuid, Variable.Attributes, Stored.Span());
}

EFI_STATUS DiscardVariable(const PAGE_DESCRIPTOR& Page, UINT32 Index) {
  const ByteBuffer Stored = GetVariableByIndex(Index);
  CopyQuestions(Page, Index, CachedBytes(gVariableCache, Index), Stored.Span());
  return EFI_SUCCESS;
}

using VariableAction = EFI_STATUS (*)(const PAGE_DESCRIPTOR& Page, UINT32 Index);

// Runs Action once for each variable of each page that can be reached from FirstPage.
EFI_STATUS ForLinkedPages(UINTN FirstPage, VariableAction Action) {
  if (!GetPageByIndex(FirstPage)) return EFI_INVALID_PARAMETER;
  if (!gPageList[FirstPage].IsLive()) return EFI_NOT_FOUND;
  Vector<UINTN> Visited;
  if (!Visited.Append(FirstPage)) return EFI_OUT_OF_RESOURCES;

  FirstFailure Result;
  for (UINTN Next = 0; Next < Visited.Size(); ++Next) {
    const PAGE_DESCRIPTOR& Page = gPageList[Visited[Next]];
    Vector<UINT32> Handled;
    for (const CONTROL_DESCRIPTOR& Control : Page.Controls) {
      const PAGE_DESCRIPTOR* Target = Control.IsPageLink() ? GetPageByIndex(Control.DestPage) : nullptr;
      if (Target && Target->IsLive() && !Visited.Contains(Control.DestPage) && !Visited.Append(Control.DestPage)) {
        return EFI_OUT_OF_RESOURCES;
      }
      if (!MovesWithItsPage(Control) || Handled.Contains(Control.VariableIndex)) continue;
      if (!Handled.Append(Control.VariableIndex)) return EFI_OUT_OF_RESOURCES;
      Result.Note(Action(Page, Control.VariableIndex));
    }
  }
  return Result.Status();
}

}  // namespace

EFI_STATUS SubmitPage(UINTN PageIndex) { return ForLinkedPages(PageIndex, SubmitVariable); }
EFI_STATUS DiscardPage(UINTN PageIndex) { return ForLinkedPages(PageIndex, DiscardVariable); }
