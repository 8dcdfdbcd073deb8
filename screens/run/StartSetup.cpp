/*
 * Loads the forms, builds the pages and chooses the first one to show. StartSetup puts up a blank
 * page, lets LoadFormsAndBuildPages do its work until it has succeeded once, and then opens the
 * start form and perhaps the dashboard, or the front page after a failure. EndSetup undoes the
 * load and resets the flags, so that the next start loads anew.
 */
#include "screens/run/StartSetup.h"

#include "engine/Engine.h"
#include "engine/board/BoardSetup.h"
#include "engine/boot/launch/BootFlow.h"
#include "engine/hooks/Hooks.h"
#include "engine/post/handshake/PostState.h"
#include "engine/variables/VariableDescriptor.h"
#include "forms/browser/FormBrowser.h"
#include "platform/base/Nvram.h"
#include "platform/services/BoardItemControl.h"
#include "platform/services/SetupVariable.h"
#include "screens/Theme.h"
#include "screens/advanced/AdvancedMode.h"
#include "screens/board/BoardInfo.h"
#include "screens/dashboard/Dashboard.h"
#include "screens/favourites/Favourites.h"
#include "screens/menus/FrontPage.h"
#include "screens/questions/FormPages.h"
#include "screens/run/GraphicalSetup.h"
#include "screens/tree/MenuTemplate.h"

bool gHideBoardItems;
VARIABLE_CACHE gSetupEntryValues;

namespace {

constexpr NODE_ID NODE_START_PAGE = 1;
constexpr MenuItemTemplate StartPageRows[] = {{NODE_START_PAGE, NO_PARENT, WIDGET_TYPE_PAGE_CONTAINER}};
constexpr LayoutRun StartPageLayout[] = {{NODE_START_PAGE, At(0, 0), Size(1024, 786), Background(OPAQUE_BLACK)}};

SetupPage gStartPage;
bool gFormsLoaded;  // perhaps only in part
// Stays false after a failed load, so the next StartSetup tries again.
bool gSetupStarted;

void ClearChangeFlag() {
  constexpr UINT16 NoChange = 0;
  if (const std::optional<UINT32> Index = FindVariableByVarStoreId(CHANGE_FLAG_VARSTORE_ID))
    SetCachedVariableData(*Index, 0, sizeof NoChange, &NoChange);
}

// All of them or none, since a missing one would look like a change.
void KeepEntryValues() {
  VARIABLE_CACHE Copy;
  // Values kept by an earlier run in this boot are not replaced. The copy is built aside, so
  // running out of memory halfway leaves gSetupEntryValues empty.
  if (!gSetupEntryValues.Empty() || !Copy.Resize(gVariableCache.Size())) return;
  for (UINTN Index = 0; Index < Copy.Size(); ++Index) {
    if (!Copy[Index].Assign(gVariableCache[Index].Bytes())) return;
  }
  gSetupEntryValues = std::move(Copy);
}

// Whoever asked for a certain form gets that form.
bool StartsInDashboard() {
  const auto* Setup = FindCachedVariable<SETUP_DATA>();
  return Setup && Setup->StartInDashboard && !gSendFormRequest && !gStartPageIndex;
}

bool LoadFormsAndBuildPages() {
  gEnterSetup = false;
  EndSetup();  // after an attempt that failed
  // Set before the load, so that EndSetup also frees what a load that failed halfway has left.
  gFormsLoaded = true;
  if (EFI_ERROR(LoadSetupValues())) return false;
  InvokeHooks(ORV_HOOK_ADJUST_SETUP_PAGES);
  AttachDriverFormSets();
  InvokeHooks(ORV_HOOK_SETUP_DATA_READY);
  // Comes before the values are kept, so the cleared flag is part of the state that later changes
  // are compared with.
  ClearChangeFlag();
  KeepEntryValues();
  RefreshFixedTreeTexts();
  InitBoardInfo();
  LoadFavourites();
  return BuildAdvancedMode();
}

}  // namespace

void ShowStartPage() {
  if (!gStartPage) BuildSetupPage(gStartPage, StartPageRows, StartPageLayout);
  MakePageCurrent(gStartPage);
}

bool IsStartPageShown() { return gShownPage == gStartPage; }

void StartSetup() {
  if (const auto Switches = ReadNvramValue<BOARD_ITEM_CONTROL>(BOARD_ITEM_CONTROL::Name, BOARD_ITEM_CONTROL::Guid))
    gHideBoardItems = Switches->HideBanner;
  ShowStartPage();
  // Once setup has started, the forms are not loaded again and only the page to open is chosen.
  gSetupStarted = gSetupStarted || LoadFormsAndBuildPages();
  if (!gSetupStarted) return ShowFrontPage();
  OpenStartForm();
  if (StartsInDashboard()) EnterDashboard();
}

void PrepareSetupExit() { RefreshFixedTreeTexts(); }

void EndSetup() {
  // The flag falls as it is read, so the resources are freed once per load, and a call with
  // nothing loaded frees nothing.
  if (std::exchange(gFormsLoaded, false)) FreeEngineResources();
  gFormSetParentPage = 0;
  gSetupStarted = false;
}
