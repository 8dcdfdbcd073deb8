// What the flash utility's link comes to in a driver that is built without the utility.
#include "engine/FrontEnd.h"

[[gnu::weak]] void OnFlashUtilityAction() {}
[[gnu::weak]] void ShowInputBox(EFI_HII_HANDLE, EFI_STRING_ID, EFI_STRING_ID, CHAR16*, UINTN) {}
