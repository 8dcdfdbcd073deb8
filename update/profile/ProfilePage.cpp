// The page on which settings profiles are saved to USB drives and loaded from them.

#include <algorithm>

#include "engine/hooks/Hooks.h"
#include "engine/lib/HiiString.h"
#include "engine/lib/Print.h"
#include "engine/variables/Variables.h"
#include "gui/core/loop/Application.h"
#include "gui/widgets/base/Surroundings.h"
#include "platform/base/Scope.h"
#include "screens/dashboard/Dashboard.h"
#include "screens/dialogs/Dialog.h"
#include "strings/Browser.h"
#include "strings/Profile.h"
#include "update/pages/BrowserPage.h"
#include "update/pages/Messages.h"
#include "update/profile/SettingsText.h"

namespace {

enum : NODE_ID { NODE_SAVE = 1, NODE_EXPORT };

constexpr UINTN MAX_NAME_LENGTH = 20;

enum class SAVED_AS { Profile, Text };

EFI_STRING_ID DescribeLoadResult(INTN Result) {
  switch (Result) {
    case PROFILE_DONE: return STR_PROFILE_LOADED;
    case PROFILE_DAMAGED: return STR_PROFILE_DAMAGED;
    case PROFILE_OTHER_PLATFORM: return STR_PROFILE_OTHER_PLATFORM;
    case PROFILE_OTHER_PROCESSOR: return STR_PROFILE_OTHER_PROCESSOR;
    case PROFILE_OTHER_CONTROL_VERSION: return STR_PROFILE_OTHER_CONTROL_VERSION;
    default: return STR_PROFILE_LOAD_FAILED;
  }
}

class UserProfiles : public BrowserPage {
 public:
  UserProfiles() : BrowserPage({u".CMO", u".cmo"}, STR_PROFILE_TITLE) {}

  UINTN GetDriveCount() const override { return Volumes.UsbIndex.Size(); }
  const VOLUME& GetDrive(UINTN Row) const override { return Volumes.Usb(Row); }
  const CHAR16* GetDriveText(UINTN Row) const override { return GetDrive(Row).Name; }

  void OnCancelled() override {
    if (Ask(STR_PROFILE_LEAVE_QUESTION, NO_STRING)) EndDialog();
  }

  bool OnKey(WidgetEvent& Event) override {
    const EXTENDED_KEY_DATA Key = CApplication::Instance().GetLastKey();
    if (Key.ScanCode != SCAN_F2) return BrowserPage::OnKey(Event);
    Save(Key.KeyShiftState & (EFI_LEFT_CONTROL_PRESSED | EFI_RIGHT_CONTROL_PRESSED) ? SAVED_AS::Text
                                                                                    : SAVED_AS::Profile);
    return true;
  }

  void Save(SAVED_AS Kind) {
    if (!HasFolderDrive()) return;
    Kind == SAVED_AS::Text ? SaveSettingsText() : SaveProfile();
    RefreshFileList();
  }

  PROFILE_DATA_HANDLER Handler = nullptr;
  bool HasLoaded = false;

 private:
  using NameField = std::array<CHAR16, MAX_NAME_LENGTH + 1>;

  // Empty when the user gave none, or one that no file can have. Without the leading blanks, which a FAT drive drops,
  // so that the path said to be saved is the one the drive holds.
  static NameField AskForName(EFI_STRING_ID Prompt) {
    NameField Typed{};
    ShowInputBox(gHiiHandle, STR_PROFILE_TITLE, Prompt, Typed.data(), MAX_NAME_LENGTH, FAT_NAME_REFUSED_CHARACTERS);
    TextView Name = ViewOfField(Typed);
    // The drive would read dots alone as this folder or the one above, or drop them with the blanks.
    if (Name.find_first_not_of(u". ") == TextView::npos) {
      if (!Name.empty()) Tell(STR_PROFILE_TITLE, STR_PROFILE_NAME_OF_DOTS_AND_SPACES);
      return {};
    }
    Name.remove_prefix(Name.find_first_not_of(u' '));
    NameField Kept{};
    std::ranges::copy(Name, Kept.begin());
    return Kept;
  }

  void OnFileChosen(const CHAR16* Path) override {
    if (!Ask(STR_PROFILE_TITLE, STR_PROFILE_LOAD_QUESTION) || !HasFolderDrive()) return;
    ByteBuffer Content = ReadWholeFile(OpenVolumeFile(Volumes, Path, EFI_FILE_MODE_READ));
    if (Content.Empty()) return Tell(STR_PROFILE_TITLE, STR_PROFILE_READ_FAILED);
    UINTN Size = Content.Size();
    void* Data = Content.Data();
    const INTN Result = Handler(PROFILE_LOAD, &Size, &Data);
    // The board has written the settings being edited, as an edit would.
    if (Result == PROFILE_DONE) {
      InvokeHooks(ORV_HOOK_SETUP_VARIABLE_CHANGED);
      gVariablesChanged = HasLoaded = true;
    }
    Tell(STR_PROFILE_TITLE, DescribeLoadResult(Result));
  }

  void SaveProfile() {
    const NameField Name = AskForName(STR_PROFILE_SAVE_PROMPT);
    if (Name[0] == 0) return;
    UINTN Size = 0;
    void* Data = nullptr;
    Handler(PROFILE_SAVE, &Size, &Data);
    Write(Name, u".CMO", BytesAt(Data, Data ? Size : 0));
  }

  void SaveSettingsText() {
    const NameField Name = AskForName(STR_PROFILE_EXPORT_PROMPT);
    ByteBuffer Content;
    if (Name[0] != 0 && (EFI_ERROR(BuildSettingsText(Content)) || !Content.Empty()))
      Write(Name, u"_setting.txt", Content.Span());
  }

  // No content is a failure.
  void Write(const NameField& Name, TextView Suffix, ByteView Content) {
    // The drive may have been pulled while the name was typed.
    if (!HasFolderDrive()) return;
    const PoolString Path = Directory.PathOf(ViewOfField(Name), Suffix);
    switch (Path && !Content.empty() ? SaveVolumeFile(Volumes, Path.Get(), Content) : SAVE_RESULT::NotWritten) {
      case SAVE_RESULT::Saved:
        return Tell(STR_PROFILE_SAVED, WideFormat(GetHiiString(STR_PROFILE_SAVED_AS).Get(), Path).Get());
      case SAVE_RESULT::NotCreated: return Tell(STR_PROFILE_TITLE, STR_FILE_NOT_CREATED);
      case SAVE_RESULT::NotWritten: return Tell(STR_PROFILE_TITLE, STR_PROFILE_SAVE_FAILED);
    }
  }
};

// The legend of the two keys, which the pointer can press.
template <SAVED_AS Kind>
class SaveButton : public SetupItem {
  void OnActivated(WidgetEvent&) override { Node->GetRoot()->ItemAs<UserProfiles>()->Save(Kind); }
};

constexpr MenuItemTemplate ProfileRows[] = {
    {NODE_SAVE, NO_PARENT, WIDGET_TYPE_BUTTON, ItemOf<SaveButton<SAVED_AS::Profile>>(STR_PROFILE_SAVE_KEY)},
    {NODE_EXPORT, NO_PARENT, WIDGET_TYPE_BUTTON, ItemOf<SaveButton<SAVED_AS::Text>>(STR_PROFILE_EXPORT_KEY)},
};

using namespace Browser;

constexpr INT32 ListHeight = 343;

constexpr LayoutRun ProfileLayout[] = {
    {NODE_BROWSER_DRIVE_BOX, At(Left, ListTop), Size(DriveWidth, ListHeight), Theme::PanelBox},
    {NODE_BROWSER_DRIVES, At(Left + 4, ListTop + 4), Size(DriveWidth - 8, ListHeight - 16), PlainList},
    {NODE_BROWSER_FILE_BOX, At(FileLeft, ListTop), Size(FileWidth, ListHeight), Theme::PanelBox},
    {NODE_BROWSER_FILES, At(FileLeft + 4, ListTop + 4), Size(FileWidth - 8, ListHeight - 16), PlainList},
    {NODE_SAVE, At(Left, ButtonTop), Size(DriveWidth, Theme::ButtonHeight), Theme::Button},
    {NODE_EXPORT, At(FileLeft, ButtonTop), Size(360, Theme::ButtonHeight), Theme::Button},
};

}  // namespace

EFI_STATUS EFIAPI LaunchUserProfile(PROFILE_DATA_HANDLER Handler) {
  const SetupPage EarlierPage = gCurrentPage;
  const Weak<SetupItem> EarlierItem = gCurrentItem;
  SetupPage Page;
  auto* Profiles = static_cast<UserProfiles*>(
      BrowserPage::Build(Page, ItemOf<UserProfiles>(STR_PROFILE_PURPOSE), ProfileRows, ProfileLayout));
  if (!Profiles || Profiles->GetDriveCount() == 0) {
    FreeSetupSubtree(Page);
    Tell(STR_PROFILE_NOT_LAUNCHED, STR_PROFILE_NO_DRIVE);
    return EFI_LOAD_ERROR;
  }

  Profiles->Handler = Handler;
  MakePageCurrent(Page);
  Profiles->RefreshFileList();
  const ScopedValue ListsReport{gDialogOpen, false};
  // Without memory for its widgets nothing could end the loop.
  if (const ScopedValue Quit{CApplication::Instance().ModalQuit, false}; Page->GetView())
    CApplication::Instance().RunModal();
  MakePageCurrent(EarlierPage, EarlierItem);
  if (Profiles->HasLoaded) ReloadDashboardValues(false);
  FreeSetupSubtree(Page);
  RefreshFixedTreeTexts();
  return EFI_SUCCESS;
}
