#include "update/pages/Messages.h"

#include "engine/lib/HiiString.h"

namespace {

PoolString TextOf(EFI_STRING_ID Id) { return Id == NO_STRING ? nullptr : GetHiiString(Id); }

bool Show(EFI_STRING_ID Title, const CHAR16* Text, UINT8 Kind) {
  const PoolString Heading = TextOf(Title);
  UINT8 Answer = MESSAGE_BOX_NOT_SHOWN;
  ShowMessageBoxTexts(Heading ? Heading.Get() : u"", Text ? Text : u"", Kind, &Answer);
  return Answer == MESSAGE_BOX_ACCEPTED;
}

}  // namespace

void Tell(EFI_STRING_ID Title, const CHAR16* Text) { Show(Title, Text, MESSAGE_BOX_OK); }
void Tell(EFI_STRING_ID Title, EFI_STRING_ID Text) { Tell(Title, TextOf(Text).Get()); }

bool Ask(EFI_STRING_ID Title, const CHAR16* Text) { return Show(Title, Text, MESSAGE_BOX_YES_NO); }
bool Ask(EFI_STRING_ID Title, EFI_STRING_ID Text) { return Ask(Title, TextOf(Text).Get()); }
