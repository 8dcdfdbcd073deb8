// The progress box of a download.
#pragma once

#include "platform/base/Event.h"
#include "platform/base/Pool.h"
#include "platform/services/PostManager.h"

// While this lives the box is up, and a timer keeps it following the network client.
class [[nodiscard]] DownloadProgress {
 public:
  DownloadProgress();
  DownloadProgress(const DownloadProgress&) = delete;
  ~DownloadProgress();

 private:
  static void EFIAPI DownloadProgressTick(EFI_EVENT, void* Context);
  void Display(PROGRESS_BOX_OPERATION Operation);

  const POST_MANAGER_PROTOCOL* const PostManager;
  const PoolString Title, Message;
  UINTN Percent = 0;
  void* Box = nullptr;
  ScopedEvent Timer;
};
