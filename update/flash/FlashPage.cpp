/*
 * Builds the page on which a firmware file is picked from a drive and flashed, and offers the
 * functions by which the flash steps and the internet update draw on it. A chosen file passes from
 * the browser through the questions to a capsule driver, which checks it, describes it and writes
 * it. The functions at the end find their nodes through gFlashPage, so the page has to be built
 * before they have anything to change. The progress rows are added when a flash first reports its
 * progress and removed when it fails.
 */
#include "update/flash/FlashPage.h"

#include "artwork/Update.h"
#include "engine/board/BoardSetup.h"
#include "engine/lib/HiiString.h"
#include "engine/lib/Print.h"
#include "gui/core/render/Compositor.h"
#include "platform/base/BootMode.h"
#include "platform/base/Nvram.h"
#include "platform/services/BoardItemControl.h"
#include "platform/services/BootVariables.h"
#include "platform/services/SetupVariable.h"
#include "screens/Tools.h"
#include "screens/run/GraphicalSetup.h"
#include "strings/Browser.h"
#include "strings/Flash.h"
#include "strings/Internet.h"
#include "update/flash/FlashSteps.h"
#include "update/flash/UpdateMethodDialog.h"
#include "update/internet/Connection.h"
#include "update/internet/InternetUpdate.h"
#include "update/pages/BrowserPage.h"
#include "update/pages/Messages.h"

SetupPage gFlashPage;

namespace {

enum : NODE_ID {
  NODE_INTERNET = 1,
  NODE_STORAGE_ICON,
  NODE_STORAGE_HEADING,
  NODE_CAPSULE_BOX,
  NODE_CAPSULE_ICON,
  NODE_CAPSULE_HEADING,
  NODE_CAPSULE_MODEL,
  NODE_CAPSULE_VERSION,
  NODE_CAPSULE_DATE,
  NODE_PROGRESS_BOX,
  NODE_PROGRESS_TEXT,
  NODE_PROGRESS_BAR,
};

// With a TPM in use the drive may be encrypted, and would ask for its recovery key after the update.
bool MayHaveEncryptedDrive() {
  // Needs both copies of the setup data: the stored one must have the TPM enabled, and the one
  // being edited must not mark it absent. If either copy cannot be had the answer is false, and
  // the notice is left out.
  const auto Stored = ReadNvramValue<SETUP_DATA>(SETUP_DATA::Name, SETUP_DATA::Guid);
  const auto* Edited = FindCachedVariable<SETUP_DATA>();
  return Stored && Edited && Stored->Tpm.Enabled == 1 && Edited->Tpm.Absent == 0;
}

// The browser page, specialised for capsule files. It lists every volume, on USB or not, and
// remembers where the user came from.
class FlashUtility : public BrowserPage {
 public:
  FlashUtility() : BrowserPage({u".cap", u".CAP"}, STR_FLASH_TITLE) {}

  UINTN GetDriveCount() const override { return Volumes.Volumes.Size(); }
  const VOLUME& GetDrive(UINTN Row) const override { return Volumes.Volumes[Row]; }
  const CHAR16* GetDriveText(UINTN Row) const override { return GetDrive(Row).Label; }

  void OnCancelled() override {
    if (!Ask(STR_FLASH_TITLE, STR_FLASH_LEAVE_QUESTION)) return;
    // These boots have no setup pages to return to.
    if (IsFlashBootMode()) ResetAfterFlash();
    // The switch comes first, so that the page is no longer the current one when its nodes are
    // freed.
    MakePageCurrent(EarlierPage, EarlierItem);
    FreeSetupSubtree(Node);
  }

 private:
  // Every question stands before the step that it guards, and a no to any of them returns with
  // nothing written. The drive is checked after the questions, since it can be pulled out while
  // they are on the screen.
  void OnFileChosen(const CHAR16* Path) override {
    if (MayHaveEncryptedDrive() && !Ask(STR_FLASH_NOTICE_TITLE, STR_FLASH_ENCRYPTION_NOTICE)) return;
    if (!Ask(STR_FLASH_TITLE, STR_FLASH_READ_QUESTION) || !HasFolderDrive()) return;
    // The driver works on a span of this buffer, so the buffer is declared first and outlives it.
    const ByteBuffer Capsule = ReadWholeFile(OpenVolumeFile(Volumes, Path, EFI_FILE_MODE_READ));
    if (Capsule.Empty()) return Tell(STR_FLASH_TITLE, STR_FLASH_READ_FAILED);

    CapsuleFlashDriver Driver{Capsule.Span()};
    if (!AcceptCapsule(Driver) || !Ask(STR_FLASH_QUESTION, DescribeCapsule(Driver.Info()).Get())) return;
    const FLASH_SERVICE_INFO Info = Driver.Info();
    SetLine(NODE_BROWSER_PATH, STR_BROWSER_PATH,
            ViewOf(WideFormat(u"%s%a-TOVU-%a%a.CAP", Directory.Path(), +Info.Model, +Info.VersionMajor,
                              +Info.VersionMinor)));
    FlashAndReset(Driver);
    // Reached only when the flash has failed, since a success ends in the reset.
    RefreshFileList();
  }

  // Both are taken when the object is constructed, which must be before this page is made current;
  // otherwise leaving would lead back to this page. The item is held weakly because it may be
  // freed in the meantime.
  const SetupPage EarlierPage = gCurrentPage;
  const Weak<SetupItem> EarlierItem = gCurrentItem;
};

// Holds the number that the range bar draws. ShowFlashProgress writes Percent directly and then
// marks the node, since a changed field alone redraws nothing.
class ProgressBar : public SetupItem {
 public:
  VALUE_KIND GetValueKind() const override { return VALUE_KIND_UINT32; }
  TypedValue GetValue() override { return TypedValue::FromNumber(Percent); }

  UINT32 Percent = 0;
};

// The text is worked out on each reading and not stored, so a change of the connection shows only
// after ShowInternetState has the node read again. Without a connection the base class answers.
class InternetButton final : public SetupItem {
 public:
  TypedValue GetValue() override {
    if (!IsConnectedToUpdateServer()) return SetupItem::GetValue();
    return TypedValue::FromText(ViewOf(GetHiiString(STR_INTERNET_ONLINE)));
  }
};

constexpr MenuItemTemplate FlashRows[] = {
    {NODE_INTERNET, NO_PARENT, WIDGET_TYPE_BUTTON, ItemOf<InternetButton>(STR_INTERNET_OFFLINE, StartInternetUpdate)},
    {NODE_STORAGE_ICON, NO_PARENT, WIDGET_TYPE_IMAGE_ITEM},
    {NODE_STORAGE_HEADING, NO_PARENT, WIDGET_TYPE_LABEL, Caption(STR_FLASH_STORAGE)},
    {NODE_CAPSULE_BOX, NO_PARENT, WIDGET_TYPE_IMAGE_ITEM},
    {NODE_CAPSULE_ICON, NO_PARENT, WIDGET_TYPE_IMAGE_ITEM},
    {NODE_CAPSULE_HEADING, NO_PARENT, WIDGET_TYPE_LABEL, Caption(STR_FLASH_FILE)},
    {NODE_CAPSULE_MODEL, NO_PARENT, WIDGET_TYPE_LABEL, Caption(STR_BROWSER_MODEL)},
    {NODE_CAPSULE_VERSION, NO_PARENT, WIDGET_TYPE_LABEL, Caption(STR_BROWSER_VERSION)},
    {NODE_CAPSULE_DATE, NO_PARENT, WIDGET_TYPE_LABEL, Caption(STR_BROWSER_DATE)},
};

// They cover the help while a flash runs.
constexpr MenuItemTemplate ProgressRows[] = {
    {NODE_PROGRESS_BOX, NO_PARENT, WIDGET_TYPE_PAGE_CONTAINER},
    {NODE_PROGRESS_TEXT, NODE_PROGRESS_BOX, WIDGET_TYPE_LABEL, Caption(STR_FLASH_PROCESSING)},
    {NODE_PROGRESS_BAR, NODE_PROGRESS_BOX, WIDGET_TYPE_RANGE_BAR, ItemOf<ProgressBar>()},
};

using namespace Browser;

// The list of drives gets what the heading and the button leave: 248 - 44 - 54 = 150 high, from
// ListTop + 38 to ListTop + 188. The button starts at ListTop + 204, which leaves a gap of 16.
constexpr INT32 ListHeight = 248, CapsuleTop = 490;
constexpr INT32 InternetHeight = 44;

// Serves both sets of rows, and also places the NODE_BROWSER nodes, which neither set contains.
// The progress entries find no node until ShowFlashProgress appends theirs with this same table.
constexpr LayoutRun FlashLayout[] = {
    {NODE_BROWSER_DRIVE_BOX, At(Left, ListTop), Size(DriveWidth, ListHeight), Theme::PanelBox},
    {NODE_STORAGE_ICON, At(IconX, ListTop + 14), Size(16, 16), Image(PICTURE_STORAGE_ICON)},
    {NODE_STORAGE_HEADING, At(HeadingX, ListTop + 10), Size(208, 24), Theme::Note},
    {NODE_BROWSER_DRIVES, At(Left + 4, ListTop + 38), Size(DriveWidth - 8, ListHeight - InternetHeight - 54),
     PlainList},
    {NODE_INTERNET, At(Left + 8, ListTop + ListHeight - InternetHeight), Size(DriveWidth - 16, Theme::ButtonHeight),
     Theme::Button},
    {NODE_BROWSER_FILE_BOX, At(FileLeft, ListTop), Size(FileWidth, ListHeight), Theme::PanelBox},
    {NODE_BROWSER_FILES, At(FileLeft + 4, ListTop + 4), Size(FileWidth - 8, ListHeight - 16), PlainList},
    {NODE_CAPSULE_BOX, At(Left, CapsuleTop), Size(FullWidth, 83), Theme::PanelBox},
    {NODE_CAPSULE_ICON, At(IconX, CapsuleTop + 16), Size(17, 17), Image(PICTURE_CHIP_ICON)},
    {NODE_CAPSULE_HEADING, At(HeadingX, CapsuleTop + 13), Size(400, 22), Theme::Heading},
    {NODE_CAPSULE_MODEL, At(ModelX, CapsuleTop + 43), Size(310, 24), Theme::Body},
    {NODE_CAPSULE_VERSION, At(VersionX, CapsuleTop + 43), Size(310, 24), Theme::Body},
    {NODE_CAPSULE_DATE, At(DateX, CapsuleTop + 43), Size(186, 24), Theme::Body},
    {NODE_PROGRESS_BOX, At(Left, HelpTop), Size(FullWidth, 105), Theme::PanelBox},
    {NODE_PROGRESS_TEXT, At(40, 22), Size(864, 24), Theme::Body},
    {NODE_PROGRESS_BAR, At(40, 56), Size(864, 20), Background(Theme::Raised),
     With(Attribute::AccentColor, Theme::Accent)},
};

}  // namespace

// Opens the page and then, depending on the boot mode, flashes a waiting capsule or asks for the
// update method. The page has to be current before either, as both work on top of it.
EFI_STATUS RunFlashUtility() {
  const auto Items = ReadNvramValue<BOARD_ITEM_CONTROL>(BOARD_ITEM_CONTROL::Name, BOARD_ITEM_CONTROL::Guid);
  const bool HasInternet = Items && Items->InternetUpdate;
  gHideBoardItems = Items && Items->HideBanner;
  if (auto* Page = BrowserPage::Build(gFlashPage, ItemOf<FlashUtility>(STR_FLASH_PAGE_TITLE), FlashRows, FlashLayout)) {
    // The rows are constant and include the internet button, so a board without the internet
    // update has it removed after the build.
    if (!HasInternet) FreeSetupSubtree(FindNodeById(gFlashPage, NODE_INTERNET));
    MakePageCurrent(gFlashPage, FindItemById(Page->Node, NODE_BROWSER_DRIVES));
    // Comes back only if that flash was refused or failed; the page is then left for the user to
    // pick a file.
    if (GetBootMode() == BOOT_ON_FLASH_UPDATE) FlashFromCapsuleHob();
    if (HasInternet && !IsFlashBootMode()) ShowUpdateMethodDialog();
  }
  // Zero is written whether or not the page could be built. The status returned is that of this
  // write alone, so it says nothing about the page.
  return WriteNvramValue<UINT8>(u"EnterNimoUpdate", UPDATE_REQUEST_GUID, VARIABLE_NV_BS, 0);
}

void OnFlashUtilityAction() { RunFlashUtility(); }

void ShowFlashPage() { ShowSetupPage(gFlashPage, FindItemById(gFlashPage, NODE_BROWSER_DRIVES)); }

void ShowInternetState() { RereadSetupTree(FindNodeById(gFlashPage, NODE_INTERNET)); }

// Can be called when no page exists, and then does nothing. The fields of Info are narrow text,
// which %a widens for the labels.
void ShowCapsuleInfo(const FLASH_SERVICE_INFO& Info) {
  if (!gFlashPage) return;
  auto& Page = *gFlashPage->ItemAs<BrowserPage>();
  Page.SetLine(NODE_CAPSULE_MODEL, STR_BROWSER_MODEL, ViewOf(WideFormat(u"%a", +Info.Model)));
  Page.SetLine(NODE_CAPSULE_VERSION, STR_BROWSER_VERSION,
               ViewOf(WideFormat(u"%a%a", +Info.VersionMajor, +Info.VersionMinor)));
  Page.SetLine(NODE_CAPSULE_DATE, STR_BROWSER_DATE, ViewOf(WideFormat(u"%a", +Info.Date)));
  RefreshSetupTree(gFlashPage);
}

void ShowFlashPageKeys(bool Shown) {
  SetupItem* Keys = FindItemById(gFlashPage, NODE_BROWSER_KEYS);
  if (!Keys) return;
  // The node stays and only its text is emptied, so the same call with true can bring the keys
  // back.
  Keys->SetText(Shown ? ViewOf(GetHiiString(STR_BROWSER_KEYS)) : TextView{});
  RefreshSetupTree(gFlashPage);
}

// The flash calls this from within FlashCapsule. The first call appends the rows; later ones find
// the box and change only the number.
void ShowFlashProgress(UINT32 Percent) {
  if (!FindNodeById(gFlashPage, NODE_PROGRESS_BOX)) AppendMenuItems(gFlashPage, ProgressRows, FlashLayout);
  if (auto* Bar = FindItemById<ProgressBar>(gFlashPage, NODE_PROGRESS_BAR)) {
    Bar->Percent = Percent;
    Bar->Node->Mark(NODE_UPDATE_TEXT);
  }
  RefreshSetupTree(gFlashPage);
  // The frame is drawn here and now, because control does not return to the page until the flash
  // has ended.
  CCompositor::Instance().Update();
}

// Frees the text and the bar along with the box, so a second flash starts with fresh rows.
void HideFlashProgress() { FreeSetupSubtree(FindNodeById(gFlashPage, NODE_PROGRESS_BOX)); }
