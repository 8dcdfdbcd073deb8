#include "tests/support/ClockDialog.h"

#include "engine/lib/HiiString.h"
#include "screens/advanced/AdvancedMode.h"
#include "strings/Dialogs.h"
#include "tests/host/Memory.h"

namespace Host {

std::vector<SetupTreeNode*> ClockDialogFields() {
  const SparedAllocations Spared;  // looking takes nothing from the setup
  if (!gShownPage || gShownPage.Get() == gAdvancedPage.Get()) return {};
  const PoolString Title = GetHiiString(STR_CLOCK_TITLE);
  const auto IsTitle = [&](SetupTreeNode& Node) {
    return Node.Item->GetValueKind() == VALUE_KIND_STRING && ViewOf(Node.Item->GetValue().Text()) == ViewOf(Title);
  };
  if (!Title || !gShownPage->Find(IsTitle)) return {};
  std::vector<SetupTreeNode*> Fields;
  gShownPage->ForEach([&](SetupTreeNode& Node) {
    if (Node.WidgetType == WIDGET_TYPE_EDIT_BOX) Fields.push_back(&Node);
  });
  return Fields;
}

}  // namespace Host
