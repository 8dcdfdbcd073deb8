#include "forms/controls/runner/HotItems.h"

#include "engine/HotKeys.h"
#include "engine/post/boxes/Boxes.h"
#include "engine/text/TextScreen.h"
#include "engine/variables/Defaults.h"
#include "engine/variables/Save.h"
#include "forms/controls/runner/Application.h"
#include "forms/controls/runner/Page.h"
#include "forms/tables/PageHistory.h"
#include "strings/Exit.h"
#include "strings/TextPages.h"

namespace {

const HOT_KEY_ENTRY* FindHotKey(const EXTENDED_KEY_DATA& Key) {
  for (const HOT_KEY_ENTRY& Entry : gHotKeyTable) {
    if (MatchKey(Key, Entry)) return &Entry;
  }
  return nullptr;
}

// The lines of STR_PAGE_KEY_LEGEND that can be clicked.
enum LEGEND_LINE : UINTN { LINE_HELP = 4, LINE_PREVIOUS_VALUES, LINE_DEFAULTS, LINE_SAVE_AND_EXIT, LINE_EXIT };

constexpr UINT8 LeftAlignedOkBox = MessageBoxType(MESSAGE_BOX_OK, MESSAGE_BOX_LEFT_ALIGNED);

void GoToParentPage() {
  ORV_PAGE& Page = *gApplication->ActivePage();
  if (Page.Descriptor().ParentPage == 0) {
    gApplication->ExitRequested = ExitWithoutSaving();
  } else if (!EFI_ERROR(Page.ReturnToParent())) {
    RecordPageNavigation(Page.Descriptor().PageNumber, gApplication->CurrentPage);
  }
}

void SaveAndExit() {
  const MESSAGE_BOX_PARAMS Question{.TitleToken = STR_SAVE_AND_EXIT, .TextToken = STR_SAVE_AND_EXIT_QUESTION};
  gApplication->ExitRequested = !EFI_ERROR(SaveSetupChanges(&Question));
  if (gApplication->ExitRequested) gChangesSaved = true;
}

void LoadDefaults() {
  const MESSAGE_BOX_PARAMS Question{.TitleToken = STR_LOAD_OPTIMIZED_DEFAULTS,
                                    .TextToken = STR_LOAD_OPTIMIZED_DEFAULTS_QUESTION};
  InvokeHooks(ORV_HOOK_LOAD_DEFAULTS, gStdDefaultCache, &Question);
}

void HandlePageAreaClick(const ORV_INPUT_EVENT& Event, UINTN) {
  if (Event.Mouse.ClickKind == CLICK_RIGHT) gApplication->ExitRequested = ExitWithoutSaving();
}

void HandleKeyLegendClick(const ORV_INPUT_EVENT& Event, UINTN Line) {
  if (Event.Action() != ORV_ACTION_CLICK && Event.Action() != ORV_ACTION_SELECT) return;
  if (gApplication->CurrentPage == 0 && Line < LINE_SAVE_AND_EXIT) return;
  switch (Line) {
    case LINE_HELP:
      ShowIfrMessageBox({.TitleToken = STR_PAGE_HELP_TITLE, .TextToken = STR_PAGE_HELP_KEYS}, LeftAlignedOkBox);
      break;
    case LINE_PREVIOUS_VALUES: LoadPreviousValues(true); break;
    case LINE_DEFAULTS: LoadDefaults(); break;
    case LINE_SAVE_AND_EXIT: SaveAndExit(); break;
    case LINE_EXIT: GoToParentPage(); break;
  }
}

// In cells, bounds included.
struct HOT_CLICK_ENTRY {
  UINTN ScreenColumns, ScreenRows;
  UINTN Left, Right, Top, Bottom;
  void (*Handler)(const ORV_INPUT_EVENT& Event, UINTN Line) = nullptr;

  bool IsHit(const POINTER_EVENT& Click) const {
    return gMaxCols == ScreenColumns && gMaxRows == ScreenRows && Click.Column >= Left && Click.Column <= Right &&
           Click.Row >= Top && Click.Row <= Bottom;
  }
};

// For each layout: the page, the help, the key legend.
constexpr HOT_CLICK_ENTRY gHotClickTable[] = {
    {100, 31, 1, 65, 3, 29, HandlePageAreaClick},     //
    {100, 31, 67, 99, 3, 14},                         //
    {100, 31, 67, 99, 16, 29, HandleKeyLegendClick},  //
    {80, 24, 1, 52, 3, 21, HandlePageAreaClick},      //
    {80, 24, 54, 78, 3, 11},                          //
    {80, 24, 54, 78, 13, 21, HandleKeyLegendClick},
};

}  // namespace

bool IsHotKey(const EXTENDED_KEY_DATA& Key) { return FindHotKey(Key) != nullptr; }

bool RunHotKey(const ORV_INPUT_EVENT& Event) {
  const HOT_KEY_ENTRY* Entry = Event.IsKey() ? FindHotKey(Event.Key) : nullptr;
  if (Entry && Entry->Handler) Entry->Handler();
  return Entry != nullptr;
}

bool RunHotClick(const ORV_INPUT_EVENT& Event) {
  if (!Event.IsMouse() || !AcceptsGlobalInput()) return false;
  for (const HOT_CLICK_ENTRY& Area : gHotClickTable) {
    if (!Area.IsHit(Event.Mouse)) continue;
    if (Area.Handler) Area.Handler(Event, Event.Mouse.Row - Area.Top);
    return true;
  }
  return false;
}
