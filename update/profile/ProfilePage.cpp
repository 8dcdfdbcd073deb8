// The page on which settings profiles are saved to USB drives and loaded from them.

#include "engine/Variables.h"
#include "engine/lib/HiiString.h"
#include "engine/lib/Print.h"
#include "gui/core/loop/Application.h"
#include "platform/base/Scope.h"
#include "screens/dashboard/Dashboard.h"
#include "screens/dialogs/Dialog.h"
#include "strings/Browser.h"
#include "strings/Profile.h"
#include "update/pages/BrowserPage.h"
#include "update/pages/Messages.h"
#include "update/profile/SettingsText.h"

namespace {

enum : NODE_ID { NODE_SAVE_KEYS = 1 };

constexpr UINTN MAX_NAME_LENGTH = 20;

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
  UserProfiles() : BrowserPage({u".CMO", u".cmo"}) {}

  UINTN GetDriveCount() const override { return Volumes.UsbIndex.Size(); }
  const VOLUME& GetDrive(UINTN Row) const override { return Volumes.Usb(Row); }
  const CHAR16* GetDriveText(UINTN Row) const override { return GetDrive(Row).Name; }

  void OnCancelled() override {
    if (Ask(STR_PROFILE_LEAVE_QUESTION, NO_STRING)) EndDialog();
  }

  bool OnKey(WidgetEvent& Event) override {
    const EXTENDED_KEY_DATA Key = CApplication::Instance().GetLastKey();
    if (Key.ScanCode != SCAN_F2) return BrowserPage::OnKey(Event);
    if (Key.KeyShiftState & (EFI_LEFT_CONTROL_PRESSED | EFI_RIGHT_CONTROL_PRESSED)) {
      SaveSettingsText();
    } else {
      SaveProfile();
    }
    RefreshFileList();
    return true;
  }

  PROFILE_DATA_HANDLER Handler = nullptr;

 private:
  using NameField = std::array<CHAR16, MAX_NAME_LENGTH + 1>;

  static NameField AskForName(EFI_STRING_ID Prompt) {
    NameField Name{};
    ShowInputBox(gHiiHandle, STR_PROFILE_TITLE, Prompt, Name.data(), MAX_NAME_LENGTH);
    return Name;
  }

  void OnFileChosen(const CHAR16* Path) override {
    if (!Ask(STR_PROFILE_TITLE, STR_PROFILE_LOAD_QUESTION)) return;
    ByteBuffer Content = ReadWholeFile(OpenVolumeFile(Volumes, Path, EFI_FILE_MODE_READ));
    if (Content.Empty()) return Tell(STR_PROFILE_TITLE, STR_PROFILE_READ_FAILED);
    UINTN Size = Content.Size();
    void* Data = Content.Data();
    const INTN Result = Handler(PROFILE_LOAD, &Size, &Data);
    if (Result == PROFILE_DONE) gVariablesChanged = true;
    Tell(STR_PROFILE_TITLE, DescribeLoadResult(Result));
  }

  void SaveProfile() {
    const NameField Name = AskForName(STR_PROFILE_SAVE_PROMPT);
    if (Name[0] == 0) return;
    UINTN Size = 0;
    void* Data = nullptr;
    Handler(PROFILE_SAVE, &Size, &Data);
    Save(Name, u".CMO", BytesAt(Data, Data ? Size : 0));
  }

  void SaveSettingsText() {
    const NameField Name = AskForName(STR_PROFILE_EXPORT_PROMPT);
    ByteBuffer Content;
    if (Name[0] != 0 && (EFI_ERROR(BuildSettingsText(Content)) || !Content.Empty()))
      Save(Name, u"_setting.txt", Content.Span());
  }

  // No content is a failure.
  void Save(const NameField& Name, TextView Suffix, ByteView Content) {
    const PoolString Path = Directory.PathOf(ViewOfField(Name), Suffix);
    switch (Path && !Content.empty() ? SaveVolumeFile(Volumes, Path.Get(), Content) : SAVE_RESULT::NotWritten) {
      case SAVE_RESULT::Saved:
        return Tell(STR_PROFILE_SAVED, WideFormat(GetHiiString(STR_PROFILE_SAVED_AS).Get(), Path).Get());
      case SAVE_RESULT::NotCreated: return Tell(STR_PROFILE_TITLE, STR_FILE_NOT_CREATED);
      case SAVE_RESULT::NotWritten: return Tell(STR_PROFILE_TITLE, STR_PROFILE_SAVE_FAILED);
    }
  }
};

constexpr MenuItemTemplate ProfileRows[] = {{NODE_SAVE_KEYS, NO_PARENT, WIDGET_TYPE_LABEL, Caption(STR_PROFILE_KEYS)}};

using namespace Browser;

constexpr INT32 ListHeight = 343;

constexpr LayoutRun ProfileLayout[] = {
    {NODE_BROWSER_DRIVE_BOX, At(Left, ListTop), Size(DriveWidth, ListHeight), Theme::PanelBox},
    {NODE_BROWSER_DRIVES, At(Left + 4, ListTop + 4), Size(DriveWidth - 8, ListHeight - 16), PlainList},
    {NODE_BROWSER_FILE_BOX, At(FileLeft, ListTop), Size(FileWidth, ListHeight), Theme::PanelBox},
    {NODE_BROWSER_FILES, At(FileLeft + 4, ListTop + 4), Size(FileWidth - 8, ListHeight - 16), PlainList},
    {NODE_SAVE_KEYS, At(HeadingX, HelpTop + 66), Size(896, 24), Theme::Small},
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
  // Without memory for its widgets nothing could end the loop.
  if (const ScopedValue Quit{CApplication::Instance().ModalQuit, false}; Page->GetView())
    CApplication::Instance().RunModal();
  MakePageCurrent(EarlierPage, EarlierItem);
  FreeSetupSubtree(Page);
  ReloadDashboardValues(false);
  RefreshFixedTreeTexts();
  return EFI_SUCCESS;
}
