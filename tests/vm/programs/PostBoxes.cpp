// Another driver that asks the user through each of the post manager's dialogs, and logs the answers.

#include "platform/base/Event.h"
#include "platform/base/Protocol.h"
#include "platform/services/PostEvents.h"
#include "platform/services/PostManager.h"
#include "platform/uefi/Console.h"
#include "platform/uefi/Hii.h"
#include "tests/vm/programs/Guest.h"

namespace {

POST_MANAGER_PROTOCOL* gPost;
EFI_HII_HANDLE gStrings;  // any package list will do to add some to

EFI_STRING_ID Token(const CHAR16* Text) {
  const auto* Strings = Locate<EFI_HII_STRING_PROTOCOL>();
  EFI_STRING_ID Id = 0;
  CHECK(Strings->NewString(Strings, gStrings, &Id, "en-US", nullptr, Text, nullptr) == EFI_SUCCESS);
  return Id;
}

void AskQuestion() {
  UINT8 Answer = MESSAGE_BOX_NOT_SHOWN;
  CHECK(gPost->DisplayMsgBox(u"Array degraded",
                             u"One disk of the array is missing. Rebuild the array on the spare disk now?",
                             MESSAGE_BOX_YES_NO, &Answer) == EFI_SUCCESS);
  Log("answer ", Answer);
}

void ShowProgress() {
  void* Box = nullptr;
  CHECK(gPost->DisplayProgress(PROGRESS_BOX_OPEN, u"Rebuilding", u"Copying to the spare disk", u"Esc: stop", 0, &Box,
                               nullptr) == EFI_SUCCESS);
  MSGBOX_HOT_KEY Key{};
  while (Key.ScanCode != SCAN_ESC)
    gPost->DisplayProgress(PROGRESS_BOX_UPDATE, nullptr, nullptr, nullptr, 60, &Box, &Key);
  gPost->DisplayProgress(PROGRESS_BOX_CLOSE, nullptr, nullptr, nullptr, 0, &Box, nullptr);
}

void AskForText() {
  CHAR16 Name[13] = u"", Pin[5] = u"";
  TEXT_INPUT_ITEM Items[] = {{Token(u"Array name"), 12, TEXT_INPUT_ANY, false, Name},
                             {Token(u"PIN"), 4, TEXT_INPUT_DIGITS, true, Pin}};
  CHECK(gPost->DisplayTextEntryBox(gStrings, Token(u"New array"), Items, 2, nullptr) == EFI_SUCCESS);
  Log("entered ", Name, " ", Pin);
}

// The menu is refused until the handshake runs.
void EFIAPI ShowMenu(EFI_EVENT, void*) {
  POST_MENU_ITEM Items[] = {{Token(u"Mirror")}, {POST_MENU_SEPARATOR_TOKEN}, {Token(u"Stripe")}};
  UINT16 Selection = 0;
  CHECK(gPost->DisplayPostMenu(gStrings, Token(u"Array layout"), Token(u"Enter selects"), Items, 3, &Selection) ==
        EFI_SUCCESS);
  Log("selected ", Selection);
  CHECK(gPost->DisplayInfoBox(u"Done", u"The array is ready.", 5, nullptr) == EFI_SUCCESS);
  ChecksDone();
}

}  // namespace

EFI_STATUS ImageEntry(EFI_HANDLE, EFI_SYSTEM_TABLE*) {
  const auto* Database = Locate<EFI_HII_DATABASE_PROTOCOL>();
  EFI_HII_HANDLE Lists[64];
  UINTN Size = sizeof Lists;
  RETURN_IF_ERROR(Database->ListPackageLists(Database, EFI_HII_PACKAGE_STRINGS, nullptr, &Size, Lists));
  gStrings = Lists[0];
  gPost = Locate<POST_MANAGER_PROTOCOL>();

  CHECK(gPost->SwitchToPostScreen() == EFI_SUCCESS);
  AskQuestion();
  ShowProgress();
  AskForText();
  static ScopedEvent BeforeWait;
  return BeforeWait.WatchProtocol(POST_EVENT_BEFORE_WAIT, ShowMenu);
}
