/*
 * Asks whether to update from a drive or from the internet, and leads on to the answer. Pressing a
 * tile goes through the shared choice object, and either that press or the Next button acts on
 * what is chosen. The choice lives outside the dialog, so both ways read the same state.
 */
#include "update/flash/UpdateMethodDialog.h"

#include "artwork/Update.h"
#include "screens/dialogs/Dialog.h"
#include "strings/Flash.h"
#include "update/flash/FlashPage.h"
#include "update/internet/InternetUpdate.h"
#include "update/pages/TileChoice.h"

namespace {

enum : NODE_ID {
  NODE_TITLE = 1,
  NODE_QUESTION,
  NODE_STORAGE,
  NODE_INTERNET,
  NODE_STORAGE_PICTURE,
  NODE_INTERNET_PICTURE,
  NODE_NEXT,
};

SetupPage gDialog;
TileChoice gMethodChoice;

// Does nothing while neither tile is chosen.
void OnUpdateMethodNext() {
  if (gMethodChoice.Chosen() == NODE_STORAGE) ShowFlashPage();
  if (gMethodChoice.Chosen() == NODE_INTERNET) StartInternetUpdate();
}

// A menu command takes no argument, so each tile gets its own instance with its node built in.
// Press tells whether this press should also act as Next.
template <NODE_ID Button>
void OnUpdateMethod() {
  if (gMethodChoice.Press(FindNodeById(gDialog, Button))) OnUpdateMethodNext();
}

constexpr MenuItemTemplate MethodRows[] = {
    {NODE_TITLE, NO_PARENT, WIDGET_TYPE_LABEL, Caption(STR_UPDATE_METHOD_TITLE)},
    {NODE_QUESTION, NO_PARENT, WIDGET_TYPE_LABEL, Caption(STR_UPDATE_METHOD_QUESTION)},
    {NODE_STORAGE, NO_PARENT, WIDGET_TYPE_BUTTON, Command(STR_UPDATE_METHOD_STORAGE, OnUpdateMethod<NODE_STORAGE>)},
    {NODE_STORAGE_PICTURE, NODE_STORAGE, WIDGET_TYPE_IMAGE_ITEM},
    {NODE_INTERNET, NO_PARENT, WIDGET_TYPE_BUTTON, Command(STR_UPDATE_METHOD_INTERNET, OnUpdateMethod<NODE_INTERNET>)},
    {NODE_INTERNET_PICTURE, NODE_INTERNET, WIDGET_TYPE_IMAGE_ITEM},
    {NODE_NEXT, NO_PARENT, WIDGET_TYPE_BUTTON, Command(STR_UPDATE_NEXT, OnUpdateMethodNext)},
};

// The tiles are centred on a width of 1024: 172 + 328 = 500, a gap of 24, then 524 + 328 = 852,
// which leaves 172 on the right.
constexpr LayoutRun MethodLayout[] = {
    {NODE_TITLE, At(112, 257), Size(800, 32), Theme::Title, Theme::Centred},
    {NODE_QUESTION, At(112, 293), Size(800, 24), Theme::Note, Theme::Centred},
    {NODE_STORAGE, At(172, 349), Width(328), TileChoice::Tile},
    {NODE_INTERNET, At(524, 349), Width(328), TileChoice::Tile},
    {NODE_STORAGE_PICTURE, TileChoice::Picture, Image(PICTURE_VIA_STORAGE)},
    {NODE_INTERNET_PICTURE, TileChoice::Picture, Image(PICTURE_VIA_INTERNET)},
    {NODE_NEXT, At(447, 509), Theme::DialogOkButton},
};

}  // namespace

void ShowUpdateMethodDialog() {
  // If the dialog cannot be built, the flash page below simply stays in view.
  if (BuildDialog(gDialog, {}, MethodRows, MethodLayout)) ShowSetupPage(gDialog);
}
