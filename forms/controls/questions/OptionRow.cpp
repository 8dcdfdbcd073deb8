#include "forms/controls/questions/OptionRow.h"

#include <algorithm>

#include "engine/lib/HiiString.h"

namespace {

constexpr UINTN ColumnsBesidePopup = 5;

}  // namespace

EFI_STATUS OptionRow::Initialize(const CONTROL_DESCRIPTOR& Source) {
  RETURN_IF_ERROR(PageRow::Initialize(Source));
  return FetchOptions();
}

PoolString OptionRow::OptionText(UINTN Index) const {
  return Index < Offered.Options.Size() ? GetHiiString(Offered.HiiHandle, Offered.Options[Index].Token) : nullptr;
}

void OptionRow::NotePopupAnswer(ORV_OBJECT* Row, ORV_OBJECT&, const ORV_NOTIFICATION* Choice) {
  static_cast<OptionRow*>(Row)->Answer = Choice ? ANSWER::Chosen : ANSWER::Cancelled;
}

void OptionRow::OpenPopup(UINTN Highlighted, UINTN MinWidth) {
  PoolPtr<ListBox> List{new ListBox};
  if (!List || EFI_ERROR(List->Initialize(Descriptor)) || List->Items.Size() != Options().Size()) return;
  for (UINTN Index = 0; Index < Options().Size(); ++Index) List->Items[Index].PromptToken = Options()[Index].Token;
  List->Width = std::min(std::max(List->Width, MinWidth), gMaxCols - ColumnsBesidePopup);
  List->Selected = Highlighted < Options().Size() ? Highlighted : 0;
  List->SetCallback(this, NotePopupAnswer);

  Popup = std::move(List);
  PopupOpen = true;
  Answer = ANSWER::None;
  Popup->Draw();
}

EFI_STATUS OptionRow::HandleOpen(ORV_INPUT_EVENT& Event) {
  const EFI_STATUS Status = Popup->HandleAction(Event);
  if (Answer == ANSWER::None) return Status;
  const UINTN Index = Popup->Selected;
  Popup.Reset();
  PopupOpen = false;
  if (Answer == ANSWER::Chosen) Choose(Index);
  return Status;
}

EFI_STATUS OptionRow::HandleAction(ORV_INPUT_EVENT& Event) {
  if (Event.IsTick()) return HandleTick();
  if (!HasFocus || Descriptor.Has(CONTROL_FLAG_READ_ONLY)) return EFI_UNSUPPORTED;
  return Popup ? HandleOpen(Event) : HandleClosed(Event);
}
