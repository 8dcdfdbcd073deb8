#include "screens/menus/BootOrderList.h"

#include "artwork/Menus.h"
#include "engine/boot/options/OptionKind.h"
#include "gui/core/text/TextLabel.h"
#include "gui/widgets/buttons/Button.h"
#include "platform/uefi/LegacyBios.h"

namespace {

UINT16 GetBootOptionIcon(const BOOT_OPTION_ENTRY& Option) {
  if (!Option.IsLegacyGroup())
    return Option.FilePath()->Is(MEDIA_DEVICE_PATH, MEDIA_CDROM_DP) ? PICTURE_ENTRY_OPTICAL : PICTURE_ENTRY_DRIVE;
  switch (Option.BbsDeviceType()) {
    case BBS_FLOPPY: return PICTURE_ENTRY_FLOPPY;
    case BBS_CDROM: return PICTURE_ENTRY_OPTICAL;
    case BBS_USB: return PICTURE_ENTRY_USB;
    default: return PICTURE_ENTRY_DRIVE;
  }
}

// A description may be of any length: what does not fit into the row is cut off.
class BootOptionItem final : public SetupItem {
  TypedValue GetValue() override {
    TypedValue Name = SetupItem::GetValue();
    CButton* Row = Node->WidgetAs<CButton>();
    const auto Fits = [&] {
      Row->SetTitle(Name.Text());
      return Row->Title->GetView()->GetHeight() <= Row->GetView()->GetHeight();
    };
    for (UINTN Kept = TextLength(Name.Text()); Row && Kept > 0 && !Fits();) {
      Kept = Kept * 7 / 8;
      Name = TypedValue::FromText(
          ViewOf(JoinText({TextView{Name.Text(), std::min(Kept, TextLength(Name.Text()))}, u"..."})));
    }
    return Name;
  }
};

}  // namespace

void BootOrderList::Build(std::span<const UINT16> Numbers, LayoutTable Layout) {
  FreeChildNodes(Node);
  Node->Mark(NODE_RESET_VALUE);
  Shown.Truncate(0);
  if (!Order.Assign(Numbers)) return Order.Clear();

  for (const UINT16 Number : Order) {
    const BOOT_OPTION_ENTRY* Option = FindBootOption(Number);
    if (!Option || Option->IsHidden() || Shown.Contains(Number)) continue;
    SetupTreeNode* Row =
        AppendMenuItem(Node, NODE_BOOT_OPTION, WIDGET_TYPE_BUTTON, PoolPtr<SetupItem>{new BootOptionItem}, Layout);
    if (!Row || !Shown.Append(Number)) return FreeSetupSubtree(Row);
    Row->Item->SetText(ViewOf(GetBootOptionName(*Option)));
    Row->AddLayout(With(Attribute::IconImage, GetBootOptionIcon(*Option)));
  }
}

TypedValue BootOrderList::GetValue() { return TypedValue::FromBytes(AsBytes(Shown.Span())); }

void BootOrderList::OnActivated(WidgetEvent& Event) {
  const std::span<const UINT16> Dropped = Event.Value.Ids();
  if (!std::ranges::is_permutation(Dropped, Shown)) return;

  // The rows stand in the order in which their numbers first appear.
  UINTN Row = 0;
  for (UINT16& Number : Order) {
    if (Row < Shown.Size() && Number == Shown[Row]) Number = Dropped[Row++];
  }
  std::ranges::copy(Dropped, Shown.begin());
}
