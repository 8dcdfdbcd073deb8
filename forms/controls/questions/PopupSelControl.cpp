#include "forms/controls/questions/PopupSelControl.h"

#include <algorithm>

#include "engine/boot/options/OptionKind.h"
#include "engine/boot/options/OrderQuestions.h"
#include "engine/lib/Print.h"
#include "engine/variables/Variables.h"
#include "forms/controls/base/Drawing.h"
#include "forms/values/Values.h"

namespace {

constexpr UINTN ValueMargin = 4;  // the brackets, and the frame's right edge

const OPTION_KIND* OptionKindOf(const CONTROL_DESCRIPTOR& Question) {
  if (Question.VariableIndex == VARIABLE_INDEX_BOOT_ORDER) return &BOOT_OPTION_KIND;
  return Question.VariableIndex == VARIABLE_INDEX_DRIVER_ORDER ? &DRIVER_OPTION_KIND : nullptr;
}

// The entry with which the one at the question's place would change places; nothing when it cannot move.
std::optional<UINT16> FindOrderNeighbour(const CONTROL_DESCRIPTOR& Question, bool Up) {
  const OPTION_KIND* Kind = OptionKindOf(Question);
  if (!Kind) {
    const UINT16 Device = GetAdjacentLegacyDevice(Question, Up);
    return Device == gBootOrderPlaceholder ? std::nullopt : std::optional{Device};
  }
  const std::span<const UINT16> Order = CachedOrder(*Kind);
  const auto IsEnabled = [&](UINTN Place) { return Place < Order.size() && Order[Place] != Kind->Placeholder; };
  const UINTN Place = Question.Offset / sizeof(UINT16), Neighbour = Up ? Place - 1 : Place + 1;
  return IsEnabled(Place) && IsEnabled(Neighbour) ? std::optional{Order[Neighbour]} : std::nullopt;
}

}  // namespace

ByteView PopupSelControl::BytesOfOption(UINTN Index) {
  return BytesOf(Options()[Index].Value).first(GetQuestionWidth(Descriptor));
}

std::optional<UINTN> PopupSelControl::FindStoredOption(bool FromStdDefaults) {
  UINT64 Value = 0;
  if (EFI_ERROR(GetCachedVariableData(Descriptor.VariableIndex, Descriptor.Offset, GetQuestionWidth(Descriptor), &Value,
                                      FromStdDefaults))) {
    return std::nullopt;
  }
  for (UINTN Index = 0; Index < Options().Size(); ++Index) {
    if (Options()[Index].Value == Value) return Index;
  }
  return std::nullopt;
}

bool PopupSelControl::WriteOption(UINTN Index) {
  Selected = Index;
  return !EFI_ERROR(WriteControlValue(Descriptor, BytesOfOption(Index)));
}

// A value that no option has is replaced, so that what is shown is what a save would store.
void PopupSelControl::SelectStoredOption() {
  const std::optional<UINTN> Stored = FindStoredOption(false);
  Selected = Stored.value_or(0);
  if (Stored || Options().Empty() || OptionKindOf(Descriptor)) return;
  const std::optional<UINTN> Default = Descriptor.DefaultSize > 0 ? FindStoredOption(true) : std::nullopt;
  if (Default && WriteOption(*Default)) return;
  WriteOption(std::ranges::min_element(Options(), {}, &CONTROL_OPTION::Value) - Options().begin());
}

void PopupSelControl::DrawRow() {
  FetchOptions();
  SelectStoredOption();
  DrawPrompt();
  DrawRepeated(ValueColumn(), Top, u' ', ValueCells(), Attribute());

  const PoolString Text = OptionText(Selected);
  if (Height > 1) return DrawField(ValueColumn(), ValueCells(), WideFormat(u"[%s]", Text).Get(), ValueAttribute());
  const PoolString Shortened = ShortenText(Text.Get(), CellsLeft(Left + ValueCells(), ValueMargin));
  DrawString(ValueColumn(), Top, WideFormat(u"[%s]", Shortened).Get(), ValueAttribute());
}

UINTN PopupSelControl::GetControlHeight(FRAME_COLUMNS Frame) {
  if (!Popup) FetchOptions();
  const PoolString Value = WideFormat(u"[%s]", OptionText(FindStoredOption(false).value_or(Selected)));
  return std::max(CountValueLines(Value.Get(), Frame), OptionRow::GetControlHeight(Frame));
}

void PopupSelControl::Choose(UINTN Index) {
  if (std::exchange(Selected, Index) != Index) CommitValue(BytesOfOption(Index));
}

// The cache makes the exchange when a place is given its neighbour's entry.
void PopupSelControl::MoveOrderEntry(bool Up) {
  if (const std::optional<UINT16> Neighbour = FindOrderNeighbour(Descriptor, Up)) NotifyValue(BytesOf(*Neighbour));
}

EFI_STATUS PopupSelControl::HandleClosed(ORV_INPUT_EVENT& Event) {
  if (IsSelectedBy(Event)) {
    OpenPopup(Selected);
    return EFI_SUCCESS;
  }
  const ORV_ACTION Action = Event.Action();
  if (Action != ORV_ACTION_PLUS && Action != ORV_ACTION_MINUS) return EFI_UNSUPPORTED;
  if (OptionKindOf(Descriptor) || Descriptor.VariableIndex == VARIABLE_INDEX_LEGACY_DEV_ORDER) {
    MoveOrderEntry(Action == ORV_ACTION_PLUS);
  } else if (const UINTN Count = Options().Size(); Count > 0) {
    Selected = (Selected + (Action == ORV_ACTION_PLUS ? 1 : Count - 1)) % Count;
    CommitValue(BytesOfOption(Selected));
  }
  return EFI_SUCCESS;
}
