#include "update/internet/InternetPage.h"

#include "artwork/Internet.h"
#include "engine/lib/HiiString.h"
#include "engine/post/handshake/PostKeys.h"
#include "gui/core/loop/Application.h"
#include "gui/core/render/Compositor.h"
#include "gui/core/time/Timer.h"
#include "screens/run/GraphicalSetup.h"
#include "strings/Flash.h"
#include "strings/Internet.h"
#include "update/flash/FlashPage.h"
#include "update/flash/FlashSteps.h"
#include "update/internet/DownloadProgress.h"
#include "update/internet/InternetUpdate.h"
#include "update/internet/PreCheck.h"
#include "update/pages/Messages.h"

SetupPage gInternetPage;

namespace {

enum : NODE_ID { NODE_PICTURE = FIRST_PANEL_NODE, NODE_FILE_NAME, NODE_QUESTION, NODE_OK, NODE_CANCEL };

const AtSetupEnd HangUp{StopUpdateConnection};

class InternetPageRoot final : public SetupItem {
 public:
  void OnCancelled() override { CloseInternetPage(); }

  // As on the flash page beneath, of the hot keys only the screenshot acts.
  bool OnKey(WidgetEvent& Event) override {
    return CApplication::Instance().GetLastKey().ScanCode == SCAN_F12 && SetupItem::OnKey(Event);
  }
};

void SetPanelText(NODE_ID Id, const CHAR16* Text) {
  if (SetupItem* Label = FindItemById(gInternetPage, Id)) Label->SetText(ViewOf(Text));
  RefreshSetupTree(gInternetPage);
}

// The main loop stands still while the network is waited for: no key acts.
void ShowWaitingLine(EFI_STRING_ID Text) {
  ShowFlashPageKeys(false);
  SetPanelText(NODE_PANEL_WAIT, GetHiiString(Text).Get());
  CCompositor::Instance().Update();
}

// A key pressed in impatience must not answer what comes next.
void EndWaiting() {
  ResetConsoleInput();
  CTimerManager::Instance().Restart();
  ShowFlashPageKeys(true);
  ShowInternetState();
}

// ---- The result

struct INTERNET_RESULT {
  EFI_STRING_ID Title, Text;
};
constexpr INTERNET_RESULT CONNECTION_FAILED{STR_CONNECTION_FAILED, STR_CHECK_NETWORK};
constexpr INTERNET_RESULT FILE_NOT_FOUND{STR_FILE_NOT_FOUND, STR_SERVER_FAILED};
constexpr INTERNET_RESULT UP_TO_DATE{STR_SMILE, STR_UP_TO_DATE};

constexpr MenuItemTemplate ResultRows[] = {
    {NODE_PANEL_TITLE, NO_PARENT, WIDGET_TYPE_LABEL},
    {NODE_PANEL_TEXT, NO_PARENT, WIDGET_TYPE_LABEL},
    {NODE_OK, NO_PARENT, WIDGET_TYPE_BUTTON, Command(STR_PANEL_OK, CloseInternetPage)},
};

constexpr LayoutRun ResultLayout[] = {
    {NODE_PANEL_TITLE, At(112, 325), Size(800, 32), Theme::Title, Theme::Centred},
    {NODE_PANEL_TEXT, At(112, 373), Width(800), FitHeight(), Theme::Body, Theme::Centred},
    {NODE_OK, At(447, 527), Theme::DialogOkButton},
};

void ShowInternetResult(INTERNET_RESULT Result) {
  EndWaiting();
  ShowPanel(ResultRows, ResultLayout, NODE_OK);
  SetPanelText(NODE_PANEL_TITLE, GetHiiString(Result.Title).Get());
  SetPanelText(NODE_PANEL_TEXT, GetHiiString(Result.Text).Get());
}

// ---- The new version

ByteView DownloadWithProgress() {
  ShowWaitingLine(STR_DOWNLOADING);
  const DownloadProgress Progress;
  return DownloadNewVersion();
}

void DownloadAndFlash() {
  const ByteView Image = DownloadWithProgress();
  if (Image.empty()) return ShowInternetResult(FILE_NOT_FOUND);
  EndWaiting();
  CloseInternetPage();

  CapsuleFlashDriver Driver{Image};
  if (!AcceptRelease(Driver, GetNewVersion())) return;
  CopyNewVersionToUsb();
  const PoolString Text =
      JoinText({ViewOf(GetHiiString(STR_DOWNLOAD_SUCCEEDED)), u"\n", ViewOf(DescribeCapsule(Driver.Info()))});
  if (Ask(STR_FLASH_QUESTION, Text.Get())) FlashAndReset(Driver);
}

constexpr MenuItemTemplate NewVersionRows[] = {
    {NODE_PICTURE, NO_PARENT, WIDGET_TYPE_IMAGE_ITEM},
    {NODE_PANEL_TITLE, NO_PARENT, WIDGET_TYPE_LABEL, Caption(STR_NEW_VERSION_TITLE)},
    {NODE_PANEL_TEXT, NO_PARENT, WIDGET_TYPE_LABEL, Caption(STR_LATEST_FILE)},
    {NODE_FILE_NAME, NO_PARENT, WIDGET_TYPE_LABEL},
    {NODE_QUESTION, NO_PARENT, WIDGET_TYPE_LABEL, Caption(STR_DOWNLOAD_QUESTION)},
    {NODE_PANEL_WAIT, NO_PARENT, WIDGET_TYPE_LABEL},
    {NODE_OK, NO_PARENT, WIDGET_TYPE_BUTTON, Command(STR_DOWNLOAD_OK, DownloadAndFlash)},
    {NODE_CANCEL, NO_PARENT, WIDGET_TYPE_BUTTON, Command(STR_PANEL_CANCEL, CloseInternetPage)},
};

constexpr INT32 TextLeft = 392, TextWidth = 600;

constexpr LayoutRun NewVersionLayout[] = {
    {NODE_PICTURE, At(248, 285), Size(112, 112), Image(PICTURE_NEW_VERSION)},
    {NODE_PANEL_TITLE, At(TextLeft, 277), Size(TextWidth, 32), Theme::Title},
    {NODE_PANEL_TEXT, At(TextLeft, 321), Size(TextWidth, 24), Theme::Note},
    {NODE_FILE_NAME, At(TextLeft, 345), Size(TextWidth, 28), Theme::Body, TextColor(Theme::Accent)},
    {NODE_QUESTION, At(TextLeft, 393), Width(TextWidth), FitHeight(), Theme::Body},
    {NODE_PANEL_WAIT, At(TextLeft, 465), Size(TextWidth, 24), Theme::Note},
    {NODE_OK, At(374, 527), Theme::DialogOkButton},
    {NODE_CANCEL, At(520, 527), Theme::DialogButton},
};

void OfferNewVersion() {
  switch (CheckForNewVersion()) {
    case VERSION_CHECK::NoIndex: return ShowInternetResult(FILE_NOT_FOUND);
    case VERSION_CHECK::UpToDate: return ShowInternetResult(UP_TO_DATE);
    case VERSION_CHECK::NewVersion:
      EndWaiting();
      ShowPanel(NewVersionRows, NewVersionLayout, NODE_OK);
      return SetPanelText(NODE_FILE_NAME, GetNewVersionFileName());
  }
}

}  // namespace

void StartInternetUpdate() {
  if (!InternetUpdatePreCheck()) return;
  ShowConnectionTypePanel();
  if (!IsConnectedToUpdateServer()) return;
  ShowWaitingLine(STR_CONNECTING);
  OfferNewVersion();
}

void ShowPanel(MenuTemplate Rows, LayoutTable Layout, NODE_ID Focus) {
  CloseInternetPage();
  if (BuildDialog(gInternetPage, {}, Rows, Layout, ItemOf<InternetPageRoot>()))
    ShowSetupPage(gInternetPage, FindItemById(gInternetPage, Focus));
}

void CloseInternetPage() {
  FreeSetupSubtree(gInternetPage);
  ReturnToCurrentPage();
}

void ConnectAndCheck(const CONNECTION_SETTINGS& Settings) {
  ShowWaitingLine(STR_CONNECTING);
  EFI_ERROR(ConnectToUpdateServer(Settings)) ? ShowInternetResult(CONNECTION_FAILED) : OfferNewVersion();
}
