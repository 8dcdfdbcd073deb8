#include "update/pages/BrowserPage.h"

#include "artwork/Update.h"
#include "engine/lib/HiiString.h"
#include "engine/lib/Print.h"
#include "gui/core/loop/Application.h"
#include "gui/widgets/base/Surroundings.h"
#include "gui/widgets/pages/PageContainer.h"
#include "platform/services/FirmwareIdentity.h"
#include "screens/Header.h"
#include "screens/run/GraphicalSetup.h"
#include "strings/Browser.h"
#include "update/capsule/FlashDriver.h"
#include "update/pages/Messages.h"

namespace {

BrowserPage& PageOf(SetupItem& Item) { return *Item.Node->GetRoot()->ItemAs<BrowserPage>(); }

class DriveList : public ListSource {
  bool Fill(Vector<PoolString>& Rows) override {
    const BrowserPage& Page = PageOf(*this);
    for (UINTN Row = 0; Row < Page.GetDriveCount(); ++Row) {
      if (!Rows.Append(DuplicateText(Page.GetDriveText(Row)))) return false;
    }
    return true;
  }
  void OnChosen(UINTN Row) override { PageOf(*this).OpenDrive(Row); }
};

class FileList : public ListSource {
  bool Fill(Vector<PoolString>& Rows) override {
    for (const DIRECTORY_ENTRY& Entry : PageOf(*this).Directory.Entries()) {
      if (!Rows.Append(FormatDirectoryRow(Entry))) return false;
    }
    if (SelectedIndex >= Rows.Size()) SelectedIndex = 0;
    return true;
  }
  void OnChosen(UINTN Row) override { PageOf(*this).OpenEntry(Row); }
};

class ExitButton : public SetupItem {
  void OnActivated(WidgetEvent&) override { PageOf(*this).OnCancelled(); }
};

constexpr MenuItemTemplate BackRows[] = {
    {NODE_BROWSER_TITLE, NO_PARENT, WIDGET_TYPE_LABEL},
    {NODE_BROWSER_FIRMWARE_BOX, NO_PARENT, WIDGET_TYPE_IMAGE_ITEM},
    {NODE_BROWSER_FIRMWARE_ICON, NO_PARENT, WIDGET_TYPE_IMAGE_ITEM},
    {NODE_BROWSER_FIRMWARE_HEADING, NO_PARENT, WIDGET_TYPE_LABEL, Caption(STR_BROWSER_FLASH)},
    {NODE_BROWSER_MODEL, NO_PARENT, WIDGET_TYPE_LABEL},
    {NODE_BROWSER_VERSION, NO_PARENT, WIDGET_TYPE_LABEL},
    {NODE_BROWSER_DATE, NO_PARENT, WIDGET_TYPE_LABEL},
    {NODE_BROWSER_PATH, NO_PARENT, WIDGET_TYPE_LABEL},
    {NODE_BROWSER_DRIVE_HEADING, NO_PARENT, WIDGET_TYPE_LABEL, Caption(STR_BROWSER_DRIVE)},
    {NODE_BROWSER_FOLDER_HEADING, NO_PARENT, WIDGET_TYPE_LABEL, Caption(STR_BROWSER_FOLDER)},
    {NODE_BROWSER_DRIVE_BOX, NO_PARENT, WIDGET_TYPE_IMAGE_ITEM},
    {NODE_BROWSER_FILE_BOX, NO_PARENT, WIDGET_TYPE_IMAGE_ITEM},
    {NODE_BROWSER_HELP_BOX, NO_PARENT, WIDGET_TYPE_IMAGE_ITEM},
    {NODE_BROWSER_HELP_ICON, NO_PARENT, WIDGET_TYPE_IMAGE_ITEM},
    {NODE_BROWSER_HELP_HEADING, NO_PARENT, WIDGET_TYPE_LABEL, Caption(STR_BROWSER_HELP)},
    {NODE_BROWSER_KEYS, NO_PARENT, WIDGET_TYPE_LABEL, Caption(STR_BROWSER_KEYS)},
};

constexpr MenuItemTemplate FrontRows[] = {
    {NODE_BROWSER_DRIVES, NO_PARENT, WIDGET_TYPE_LIST_BOX, ItemOf<DriveList>()},
    {NODE_BROWSER_FILES, NO_PARENT, WIDGET_TYPE_LIST_BOX, ItemOf<FileList>()},
    {NODE_BROWSER_EXIT, NO_PARENT, WIDGET_TYPE_BUTTON, ItemOf<ExitButton>(STR_BROWSER_EXIT)},
};

using namespace Browser;

constexpr LayoutRun SharedLayout[] = {
    {NODE_BROWSER, Theme::Page, With(Attribute::KeyMode, PageKeyMode::TabCycles)},
    {NODE_BROWSER_TITLE, At(Left, 60), Size(800, 32), Theme::Title},
    {NODE_BROWSER_FIRMWARE_BOX, At(Left, 100), Size(FullWidth, 66), Theme::PanelBox},
    {NODE_BROWSER_FIRMWARE_ICON, At(IconX, 110), Size(17, 17), Image(PICTURE_CHIP_ICON)},
    {NODE_BROWSER_FIRMWARE_HEADING, At(HeadingX, 107), Size(400, 22), Theme::Heading},
    {NODE_BROWSER_MODEL, At(ModelX, 133), Size(310, 24), Theme::Body},
    {NODE_BROWSER_VERSION, At(VersionX, 133), Size(310, 24), Theme::Body},
    {NODE_BROWSER_DATE, At(DateX, 133), Size(186, 24), Theme::Body},
    {NODE_BROWSER_PATH, At(Left, 175), Size(FullWidth, 22), Theme::Note},
    {NODE_BROWSER_DRIVE_HEADING, At(Left, 204), Size(DriveWidth, 22), Theme::Heading},
    {NODE_BROWSER_FOLDER_HEADING, At(FileLeft, 204), Size(FileWidth, 22), Theme::Heading},
    {NODE_BROWSER_HELP_BOX, At(Left, HelpTop), Size(FullWidth, 105), Theme::PanelBox},
    {NODE_BROWSER_HELP_ICON, At(IconX, HelpTop + 14), Size(17, 17), Image(PICTURE_HELP_ICON)},
    {NODE_BROWSER_HELP_HEADING, At(HeadingX, HelpTop + 11), Size(400, 22), Theme::Heading},
    {NODE_BROWSER_KEYS, At(HeadingX, HelpTop + 40), Size(896, 24), Theme::Note},
    {NODE_BROWSER_EXIT, At(Left + FullWidth - 120, ButtonTop), Size(120, Theme::ButtonHeight), Theme::Button},
};

}  // namespace

BrowserPage* BrowserPage::Build(SetupPage& Page, ItemTemplate Root, MenuTemplate Rows, LayoutTable Layout) {
  if (!IsGraphicalSetupRunning()) return nullptr;
  const MenuItemTemplate RootRow[] = {{NODE_BROWSER, NO_PARENT, WIDGET_TYPE_PAGE_CONTAINER, Root}};
  if (!BuildSetupPage(Page, RootRow, SharedLayout) || !AppendMenuItems(Page, BackRows, SharedLayout) ||
      !AppendMenuItems(Page, Rows, Layout) || !AppendMenuItems(Page, FrontRows, SharedLayout)) {
    FreeSetupSubtree(Page);
    return nullptr;
  }
  ApplyLayoutTable(Page, Layout);
  AppendPageFrame(Page, STR_BROWSER_HEADER);

  auto* Self = Page->ItemAs<BrowserPage>();
  FindItemById(Page, NODE_BROWSER_TITLE)->SetStringId(Root.StringId);
  Self->SetStringId(0);
  Self->ShowRunningFirmwareInfo();
  if (Self->GetDriveCount() > 0) {
    Self->Directory.OpenRoot(Self->GetDrive(0).Name);
  } else {
    FreeSetupSubtree(FindNodeById(Page, NODE_BROWSER_DRIVES));
    FreeSetupSubtree(FindNodeById(Page, NODE_BROWSER_FILES));
  }
  Self->SetLine(NODE_BROWSER_PATH, STR_BROWSER_PATH, Self->Directory.Path());
  return Self;
}

void BrowserPage::RefreshFileList() {
  Directory.Refresh();
  ShowFolder();
}

void BrowserPage::OpenDrive(UINTN Row) {
  if (Row >= GetDriveCount()) return;
  if (!IsStillThere(GetDrive(Row))) return SayDriveIsGone();
  Directory.OpenRoot(GetDrive(Row).Name);
  ShowFolder();
}

void BrowserPage::OpenEntry(UINTN Row) {
  if (!HasFolderDrive()) return;
  if (const PoolString Path = Directory.Choose(Row)) {
    RereadSetupTree(FindNodeById(Node, NODE_BROWSER_FILES));
    OnFileChosen(Path.Get());
  } else {
    ShowFolder();
  }
}

bool BrowserPage::HasFolderDrive() {
  if (FolderDriveRow()) return true;
  SayDriveIsGone();
  return false;
}

void BrowserPage::SayDriveIsGone() {
  Tell(MessageTitle, STR_BROWSER_DRIVE_GONE);
  FollowDrives();
}

void BrowserPage::FollowDrives() {
  auto* Drives = FindItemById<ListSource>(Node, NODE_BROWSER_DRIVES);
  if (!Drives || HasTheseVolumes(Volumes)) return;
  const std::optional<UINTN> Row = FolderDriveRow();
  const EFI_HANDLE Kept = Row ? GetDrive(*Row).Handle : nullptr;
  Volumes = LoadVolumeList();
  Drives->SelectedIndex = 0;
  for (UINTN Each = 0; Each < GetDriveCount(); ++Each) {
    if (GetDrive(Each).Handle == Kept) Drives->SelectedIndex = Each;
  }
  if (GetDriveCount() == 0) {
    Directory.Close();
  } else if (GetDrive(Drives->SelectedIndex).Handle == Kept) {
    Directory.Rename(GetDrive(Drives->SelectedIndex).Name);
  } else {
    Directory.OpenRoot(GetDrive(0).Name);
  }
  RereadSetupTree(Drives->Node);
  ShowFolder(false);
}

void BrowserPage::SetLine(NODE_ID Id, EFI_STRING_ID Label, TextView Value) {
  if (SetupItem* Line = FindItemById(Node, Id)) Line->SetText(ViewOf(JoinText({ViewOf(GetHiiString(Label)), Value})));
}

bool BrowserPage::OnKey(WidgetEvent& Event) {
  return CApplication::Instance().GetLastKey().ScanCode == SCAN_F12 && SetupItem::OnKey(Event);
}

void BrowserPage::OnTimer() {
  if (!gDialogOpen) FollowDrives();
}

void BrowserPage::ShowRunningFirmwareInfo() {
  const FIRMWARE_IDENTITY Firmware = RunningFirmware();
  SetLine(NODE_BROWSER_MODEL, STR_BROWSER_MODEL, GetRunningModel());
  SetLine(NODE_BROWSER_VERSION, STR_BROWSER_VERSION,
          ViewOf(WideFormat(u"%a%a", Firmware.VersionMajor, Firmware.VersionMinor)));
  SetLine(NODE_BROWSER_DATE, STR_BROWSER_DATE, ViewOf(WidenAscii(Firmware.Date)));
}

std::optional<UINTN> BrowserPage::FolderDriveRow() const {
  const CHAR16* Path = Directory.Path();
  for (UINTN Row = 0; Path[0] && Row < GetDriveCount(); ++Row) {
    if (ViewOf(Path).starts_with(GetDrive(Row).Name) && IsStillThere(GetDrive(Row))) return Row;
  }
  return std::nullopt;
}

void BrowserPage::ShowFolder(bool MoveFocus) {
  SetLine(NODE_BROWSER_PATH, STR_BROWSER_PATH, Directory.Path());
  auto* Files = FindItemById<ListSource>(Node, NODE_BROWSER_FILES);
  if (Files) {
    Files->SelectedIndex = 0;
    Files->Node->Mark(NODE_RESET_VALUE);
  }
  SetupItem* Focus = Directory.Entries().Empty() ? FindItemById(Node, NODE_BROWSER_DRIVES) : Files;
  ShowSetupPage(Node, MoveFocus ? Focus : nullptr);
}
