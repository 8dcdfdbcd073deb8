#include "forms/parser/Limits.h"

#include "platform/base/Protocol.h"
#include "platform/services/PostManager.h"
#include "platform/uefi/Console.h"

void ShowUnrecoverableError(const CHAR16* Message) {
  constexpr UINTN TimeoutSeconds = 20;
  auto* PostManager = Locate<POST_MANAGER_PROTOCOL>();
  EFI_EVENT Timeout = nullptr;
  if (PostManager &&
      !EFI_ERROR(PostManager->DisplayInfoBox(u" Unrecoverable Error", Message, TimeoutSeconds, &Timeout))) {
    return;
  }
  if (gST->ConOut) gST->ConOut->OutputString(gST->ConOut, Message);
}
