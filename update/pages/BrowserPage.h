// What the flash page and the profile page share: the running firmware, a list of drives, a list of files, and help.
#pragma once

#include "screens/Theme.h"
#include "screens/tree/MenuTemplate.h"
#include "update/files/Folder.h"

// A page's own nodes are numbered from 1.
enum : NODE_ID {
  NODE_BROWSER = 0x7000,
  NODE_BROWSER_TITLE,
  NODE_BROWSER_FIRMWARE_BOX,
  NODE_BROWSER_FIRMWARE_ICON,
  NODE_BROWSER_FIRMWARE_HEADING,
  NODE_BROWSER_MODEL,
  NODE_BROWSER_VERSION,
  NODE_BROWSER_DATE,
  NODE_BROWSER_PATH,
  NODE_BROWSER_DRIVE_HEADING,
  NODE_BROWSER_FOLDER_HEADING,
  NODE_BROWSER_HELP_BOX,
  NODE_BROWSER_HELP_ICON,
  NODE_BROWSER_HELP_HEADING,
  NODE_BROWSER_KEYS,
  NODE_BROWSER_EXIT,
  // The page's own layout places these.
  NODE_BROWSER_DRIVE_BOX,
  NODE_BROWSER_FILE_BOX,
  NODE_BROWSER_DRIVES,
  NODE_BROWSER_FILES,
};

namespace Browser {

inline constexpr INT32 Left = 40, FullWidth = 944, ListTop = 230;
inline constexpr INT32 DriveWidth = 256, FileLeft = 312, FileWidth = Left + FullWidth - FileLeft;
inline constexpr INT32 HeadingX = 80, IconX = 56;
inline constexpr INT32 ModelX = 80, VersionX = 400, DateX = 790;
inline constexpr INT32 HelpTop = 585, ButtonTop = 702;
inline constexpr auto PlainList = Join(Theme::List, Fills(Always(Theme::Clear)),
                                       Frames({Theme::Clear, Theme::Accent, Theme::Clear, Theme::Clear, Theme::Accent}),
                                       With(Attribute::FitList, false), With(Attribute::AccentColor, Theme::Greyed));

}  // namespace Browser

// The root item of such a page.
class BrowserPage : public SetupItem {
 public:
  // The title is that of the page's messages.
  BrowserPage(const NAME_PATTERNS& Patterns, EFI_STRING_ID Title) : Directory(Volumes, Patterns), MessageTitle(Title) {}

  // Root makes an item of a derived class, and its string is the title. Rows come behind the shared ones and before the
  // lists in the order of focus. Null without memory, and while the graphical setup does not run.
  static BrowserPage* Build(SetupPage& Page, ItemTemplate Root, MenuTemplate Rows, LayoutTable Layout);

  // Lists the folder anew, and moves the focus there.
  void RefreshFileList();
  void OpenDrive(UINTN Row);
  void OpenEntry(UINTN Row);

  // True while the folder's drive is there. Otherwise says that it is gone, and lists the drives anew.
  bool HasFolderDrive();

  // Gives the node the text of Label followed by Value.
  void SetLine(NODE_ID Id, EFI_STRING_ID Label, TextView Value);

  void OnCancelled() override = 0;
  // No function key but the screenshot's acts here.
  bool OnKey(WidgetEvent& Event) override;
  // Drives come and go while the page is open; a dialog over it has the drives it was opened with.
  void OnTimer() override;

  // The rows of the drive list.
  virtual UINTN GetDriveCount() const = 0;
  virtual const VOLUME& GetDrive(UINTN Row) const = 0;
  virtual const CHAR16* GetDriveText(UINTN Row) const = 0;

  VolumeList Volumes = LoadVolumeList();
  Folder Directory;

 protected:
  virtual void OnFileChosen(const CHAR16* Path) = 0;

 private:
  void ShowRunningFirmwareInfo();
  void ShowFolder(bool MoveFocus = true);
  // Lists the drives anew when one has come or gone, and stays in the folder if its drive is still there.
  void FollowDrives();
  void SayDriveIsGone();
  // The row of the drive list that holds the folder; none when its drive is gone.
  std::optional<UINTN> FolderDriveRow() const;

  const EFI_STRING_ID MessageTitle;
};
