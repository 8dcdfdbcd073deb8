#include "forms/controls/questions/OrderedListControl.h"

#include <algorithm>

#include "engine/lib/Glyphs.h"
#include "engine/lib/Print.h"
#include "engine/variables/VariableIndex.h"
#include "forms/controls/base/Drawing.h"
#include "forms/values/Values.h"

namespace {

constexpr UINTN Brackets = 2;
constexpr UINTN PopupPadding = 5;

}  // namespace

// Options that the stored list lacks come last.
void OrderedListControl::SortOptionsByStoredOrder() {
  const UINTN Size = GetOrderedListElementSize(Descriptor);
  ByteBuffer Stored;
  if (!Stored.Resize(GetQuestionWidth(Descriptor)) || EFI_ERROR(ReadControlValue(Descriptor, Stored.Span()))) return;
  for (UINTN Place = 0; Place < std::min(Options().Size(), Stored.Size() / Size); ++Place) {
    UINT64 Value = 0;
    CopyBytes(WritableBytesOf(Value), Stored.Span().subspan(Place * Size, Size));
    CONTROL_OPTION* Found = std::ranges::find(&Options()[Place], Options().end(), Value, &CONTROL_OPTION::Value);
    if (Found != Options().end()) std::swap(Options()[Place], *Found);
  }
}

void OrderedListControl::DrawRow() {
  FetchOptions();
  SortOptionsByStoredOrder();
  DrawPrompt();
  for (UINTN Index = 0; Index < std::min(Options().Size(), Height); ++Index) {
    const PoolString Text = ShortenText(OptionText(Index).Get(), CellsLeft(ValueCells(), Left + Brackets));
    DrawString(ValueColumn(), Top + Index, WideFormat(u"[%s]", Text).Get(), ValueAttribute());
  }
}

UINTN OrderedListControl::GetControlHeight(FRAME_COLUMNS Frame) {
  return std::max(Options().Size(), OptionRow::GetControlHeight(Frame));
}

EFI_STATUS OrderedListControl::HandleClosed(ORV_INPUT_EVENT& Event) {
  if (!IsSelectedBy(Event)) return EFI_UNSUPPORTED;
  FetchOptions();
  SortOptionsByStoredOrder();
  UINTN Widest = 0;
  for (UINTN Index = 0; Index < Options().Size(); ++Index) {
    Widest = std::max(Widest, GetStringColumns(OptionText(Index).Get()));
  }
  Dragging = false;
  OpenPopup(Selected, Widest + PopupPadding);
  return EFI_SUCCESS;
}

// A press on the highlighted entry picks it up; it then follows the pointer, one place for each event.
ORV_ACTION OrderedListControl::FollowDrag(const ORV_INPUT_EVENT& Event) {
  const POINTER_EVENT& Pointer = Event.Mouse;
  if (!Popup->Contains(Pointer) && !Popup->Contains({Pointer.Row + 1, Pointer.Column})) return ORV_ACTION_NONE;
  const UINTN EntryRow = Popup->SelectedRow();
  Dragging = Event.Action() == ORV_ACTION_BUTTON_DOWN && (Dragging || Pointer.Row == EntryRow);
  if (!Dragging || Pointer.Row == EntryRow) return ORV_ACTION_NONE;
  return Pointer.Row < EntryRow ? ORV_ACTION_PLUS : ORV_ACTION_MINUS;
}

void OrderedListControl::MoveOrderedListItem(bool Up) {
  const UINTN From = Popup->Selected, To = Up ? From - 1 : From + 1;
  if (To >= Options().Size()) return;
  std::swap(Options()[From], Options()[To]);
  std::swap(Popup->Items[From], Popup->Items[To]);
  Popup->Selected = To;
  Popup->Draw();
}

EFI_STATUS OrderedListControl::HandleOpen(ORV_INPUT_EVENT& Event) {
  const ORV_ACTION Action = Event.IsMouse() ? FollowDrag(Event) : Event.Action();
  if (Action != ORV_ACTION_PLUS && Action != ORV_ACTION_MINUS) return OptionRow::HandleOpen(Event);
  MoveOrderedListItem(Action == ORV_ACTION_PLUS);
  return EFI_SUCCESS;
}

void OrderedListControl::Choose(UINTN Index) {
  Selected = Index;
  const bool IsBootOrder = Descriptor.VariableIndex == VARIABLE_INDEX_BOOT_ORDER ||
                           Descriptor.VariableIndex == VARIABLE_INDEX_LEGACY_DEV_ORDER;
  const UINTN Containers = GetQuestionWidth(Descriptor) / GetOrderedListElementSize(Descriptor);
  const UINTN Count = std::min(Options().Size(), Containers);
  const UINTN Size = IsBootOrder ? sizeof(UINT16) : GetOrderedListElementSize(Descriptor);

  ByteBuffer List;
  if (!List.Resize((IsBootOrder ? Count : Containers) * Size)) return;
  for (UINTN Place = 0; Place < Count; ++Place) {
    CopyBytes(List.Span().subspan(Place * Size, Size), BytesOf(Options()[Place].Value));
  }
  CommitValue(List.Span());
}
