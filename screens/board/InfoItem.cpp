/*
 * Fetches one fact about the board on request, keeps the last text it got, and gives the label
 * that text behind an optional grey prefix.
 */
#include "screens/board/InfoItem.h"

#include "engine/lib/HiiString.h"
#include "platform/base/Text.h"
#include "screens/board/InfoText.h"
#include "screens/tree/SetupTree.h"

InfoItem::InfoItem(SYSTEM_INFO Which, EFI_STRING_ID PrefixId) : Id(Which), Prefix(PrefixId) { Read(); }

void InfoItem::Read() {
  if (PoolString Text = GetSystemInfoText(Id, &Raw)) Reading = std::move(Text);
  // The constructor reads too, before a node holds the item.
  if (Node) Node->Mark(NODE_UPDATE_TEXT);
}

TypedValue InfoItem::GetValue() {
  const TextView Text = Reading ? ViewOf(Reading) : NOT_AVAILABLE;
  if (Prefix == 0) return TypedValue::FromText(Text);
  return TypedValue::FromText(ViewOf(JoinText({ESCAPE_GREY, ViewOf(GetHiiString(Prefix)), ESCAPE_WHITE, Text})));
}
