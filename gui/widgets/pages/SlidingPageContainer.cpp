#include "gui/widgets/pages/SlidingPageContainer.h"

void CSlidingPageContainer::OnNotify(WIDGET_NOTIFY Code) {
  if (Code == WIDGET_NOTIFY_FOCUS_GAINED) return TakeFocusNews();
  const std::optional<ORV_ACTION> Key = KeyOf(Code);
  const std::optional<Direction> Way = Key ? DirectionOf(*Key) : std::nullopt;
  if (Way && View->GetTag()) MoveFocus(*Way, Wrapping::Wrap);
}
