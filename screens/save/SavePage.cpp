#include "screens/save/SavePage.h"

#include "engine/lib/HiiString.h"
#include "engine/variables/Save.h"
#include "screens/board/TuningMode.h"
#include "screens/dialogs/Dialog.h"
#include "screens/favourites/Favourites.h"
#include "screens/run/GraphicalSetup.h"
#include "screens/save/ChangeLog.h"
#include "screens/save/ExitActions.h"
#include "strings/Boxes.h"
#include "strings/Exit.h"
#include "strings/Save.h"

namespace {

// Any operating system can write the log, and each row is a widget.
constexpr UINTN MAX_SHOWN_LINES = 255;

class ChangeList final : public ListSource {
 public:
  explicit ChangeList(bool (*Source)(Vector<PoolString>&)) : GetLines(Source) {}

 protected:
  bool Fill(Vector<PoolString>& Rows) override {
    if (!GetLines(Rows)) return false;
    Rows.Truncate(MAX_SHOWN_LINES);
    return !Rows.Empty() || Rows.Append(GetHiiString(STR_NO_CHANGES));
  }

 private:
  bool (*const GetLines)(Vector<PoolString>&);
};

void OnSavePageOk() {
  ReturnToCurrentPage();
  if (!SaveBeforeLeaving() || !WasSaved(SaveFavourites())) return;
  gResetRequired = true;
  QuitGraphicalSetup();
}

enum : NODE_ID { NODE_TITLE = 1, NODE_QUESTION, NODE_LIST, NODE_OK, NODE_CANCEL };

constexpr MenuItemTemplate SavePageRows[] = {
    {NODE_TITLE, NO_PARENT, WIDGET_TYPE_LABEL, Caption(STR_SAVE_AND_RESET)},
    {NODE_QUESTION, NO_PARENT, WIDGET_TYPE_LABEL, Caption(STR_SAVE_AND_RESET_QUESTION)},
    {NODE_LIST, NO_PARENT, WIDGET_TYPE_LIST_BOX, ItemOf<ChangeList, GatherChangesToSave>()},
    {NODE_OK, NO_PARENT, WIDGET_TYPE_BUTTON, Command(STR_OK, OnSavePageOk)},
    {NODE_CANCEL, NO_PARENT, WIDGET_TYPE_BUTTON, Command(STR_CANCEL, ReturnToCurrentPage)},
};

constexpr MenuItemTemplate ChangeLogRows[] = {
    {NODE_TITLE, NO_PARENT, WIDGET_TYPE_LABEL, Caption(STR_CHANGE_LOG_TITLE)},
    {NODE_QUESTION, NO_PARENT, WIDGET_TYPE_LABEL, Caption(STR_CHANGE_LOG_TEXT)},
    {NODE_LIST, NO_PARENT, WIDGET_TYPE_LIST_BOX, ItemOf<ChangeList, ReadChangeLog>()},
    {NODE_CANCEL, NO_PARENT, WIDGET_TYPE_BUTTON, Command(STR_CANCEL, ReturnToCurrentPage)},
};

constexpr DIALOG_BAND ChangesBand{.Height = 410};

constexpr LayoutRun ChangesLayout[] = {
    {NODE_TITLE, Theme::DialogTitle, At(256, 239), Width(512), FitHeight()},
    {NODE_QUESTION, Theme::Small, At(256, 275), Width(512), FitHeight()},
    {NODE_LIST, Theme::DialogList, At(256, 324), Size(512, 240)},
    {NODE_OK, Theme::DialogOkButton, At(498, 594)},
    {NODE_CANCEL, Theme::DialogButton, At(638, 594)},
};

SetupPage gSavePage, gChangeLogPage;

}  // namespace

void OpenSaveChangesPage() {
  SyncTuningMode();  // the save writes the mode that the switches stand for, and the list compares it
  if (BuildDialog(gSavePage, ChangesBand, SavePageRows, ChangesLayout))
    ShowSetupPage(gSavePage, FindItemById(gSavePage, NODE_OK));
}

void OpenChangeLogPage() {
  if (BuildDialog(gChangeLogPage, ChangesBand, ChangeLogRows, ChangesLayout)) ShowSetupPage(gChangeLogPage);
}
