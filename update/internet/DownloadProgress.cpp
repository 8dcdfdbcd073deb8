#include "update/internet/DownloadProgress.h"

#include "engine/lib/HiiString.h"
#include "platform/base/Protocol.h"
#include "strings/Internet.h"
#include "update/net/NetClient.h"

namespace {

constexpr UINT64 TICK_PERIOD = TimerMilliseconds(100);

}  // namespace

DownloadProgress::DownloadProgress()
    : PostManager(Locate<POST_MANAGER_PROTOCOL>()),
      Title(GetHiiString(STR_DOWNLOAD_TITLE)),
      Message(GetHiiString(STR_DOWNLOAD_MESSAGE)) {
  Display(PROGRESS_BOX_OPEN);
  Timer.StartTimer(TimerPeriodic, TICK_PERIOD, DownloadProgressTick, this);
}

DownloadProgress::~DownloadProgress() {
  Timer.Close();
  Display(PROGRESS_BOX_CLOSE);
}

void EFIAPI DownloadProgress::DownloadProgressTick(EFI_EVENT, void* Context) {
  DownloadProgress& Progress = *static_cast<DownloadProgress*>(Context);
  UINT64 Total, Received;
  gNetClient.Download->GetDownloadProgress(gNetClient.Download, &Total, &Received);
  if (Total != 0) Progress.Percent = Received * 100 / Total;
  Progress.Display(PROGRESS_BOX_UPDATE);
}

void DownloadProgress::Display(PROGRESS_BOX_OPERATION Operation) {
  if (PostManager) PostManager->DisplayProgress(Operation, Title.Get(), Message.Get(), nullptr, Percent, &Box, nullptr);
}
