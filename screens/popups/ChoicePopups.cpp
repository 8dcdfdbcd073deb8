/*
 * Opens a small list under a button, for the language or for the lighting, and carries out the
 * choice. Both lists go through OpenPopup and share gChoicePopup. OnChosen puts the chosen row's
 * index into the cached variables, closes the popup, which shows gCurrentPage again, and then
 * refreshes what depends on the value.
 */
#include "screens/popups/ChoicePopups.h"

#include "engine/board/BoardSetup.h"
#include "engine/lib/HiiString.h"
#include "engine/setup/Languages.h"
#include "gui/core/render/Display.h"
#include "platform/services/SetupVariable.h"
#include "screens/Theme.h"
#include "screens/advanced/AdvancedMode.h"
#include "screens/events/HotKeys.h"
#include "screens/popups/HoverButtons.h"

namespace {

SetupPage gChoicePopup;

// This frees the tree to which the calling item belongs, so the callers use only locals and
// globals after it.
void ClosePopup(SetupItem* FocusItem) {
  FreeSetupSubtree(gChoicePopup);
  ShowSetupPage(gCurrentPage, FocusItem);
}

class PopupRoot final : public SetupItem {
  void OnCancelled() override { ClosePopup(gCurrentItem); }
  bool OnKey(WidgetEvent&) override { return DispatchScreenshotKey(); }
};

class LanguageList final : public ListSource {
  bool Fill(Vector<PoolString>& Rows) override {
    SelectedIndex = FindLanguage(CachedBytes(gVariableCache, VARIABLE_INDEX_LANGUAGE)).value_or(0);
    // One row for each language, in table order, because OnChosen stores the row's index as the
    // language. The first row that cannot be appended ends the filling with false.
    return std::ranges::all_of(Languages(), [&Rows](const LANGUAGE_ENTRY& Each) {
      return Rows.Append(DuplicateText(ViewOf(Each.LanguageName)));
    });
  }

  void OnChosen(UINTN Index) override {
    const UINT16 Language = Index;
    SetCachedVariableData(VARIABLE_INDEX_LANGUAGE, 0, sizeof Language, &Language);
    // The language belongs to no page: in advanced mode the question or tab that had the focus has it again, and its
    // help.
    const bool Advanced = gCurrentPage == gAdvancedPage;
    ClosePopup(Advanced ? nullptr : gCurrentItem.Get());
    RefreshFixedTreeTexts();
    if (Advanced) FocusAdvancedForms();
  }
};

SETUP_LED_DATA* FindLighting() {
  // Both variables must be in the cache, though only the second is handed out.
  return FindCachedVariable<SETUP_DATA>() ? FindCachedVariable<SETUP_LED_DATA>() : nullptr;
}

class LightingList final : public ListSource {
  bool Fill(Vector<PoolString>& Rows) override {
    const SETUP_LED_DATA* Lighting = FindLighting();
    // Gives 0 or 1, whatever nonzero value is stored; without the data the row for off is
    // selected.
    SelectedIndex = Lighting && Lighting->LightingOn;
    return Rows.Append(GetHiiString(STR_LIGHTING_OFF)) && Rows.Append(GetHiiString(STR_LIGHTING_ON));
  }

  void OnChosen(UINTN Index) override {
    if (SETUP_LED_DATA* Lighting = FindLighting()) {
      Lighting->LightingOn = Lighting->StandbyLightingOn = Index;
      gVariablesChanged = true;
    }
    ClosePopup(gCurrentItem);
    RefreshAfterValueChange();
  }
};

enum : NODE_ID { NODE_POPUP = 1, NODE_LIST };
constexpr INT32 LANGUAGE_LIST_WIDTH = 250, LIGHTING_LIST_WIDTH = 160;

// The root covers the screen, so that a click beside the list closes it and does nothing else.
constexpr LayoutRun PopupLayout[] = {
    {NODE_POPUP, Theme::FullScreen},
    {NODE_LIST, Theme::List, With(Attribute::ReportClickOutside)},
};

void OpenPopup(const SetupTreeNode* Button, ItemTemplate Choices, INT32 ListWidth) {
  const MenuItemTemplate Rows[] = {
      {NODE_POPUP, NO_PARENT, WIDGET_TYPE_PAGE_CONTAINER, ItemOf<PopupRoot>()},
      {NODE_LIST, NODE_POPUP, WIDGET_TYPE_LIST_BOX, Choices},
  };
  // The button is checked first, so nothing is built when the shown page does not have it.
  if (!Button || !BuildSetupPage(gChoicePopup, Rows, PopupLayout)) return;
  // Measured while the button's page is still the shown one.
  const Point Under = GetPlaceUnder(*Button->GetView());
  SetupTreeNode* List = gChoicePopup->FirstChild;
  // The width joins the layout before the popup is shown, but the position has to wait for the
  // widget, which is there only afterwards.
  List->AddLayout(Width(ListWidth));
  ShowSetupPage(gChoicePopup);
  if (!List->Widget) return ClosePopup(gCurrentItem);
  // Keeps the list inside the right edge: unscaled, on a screen 1024 wide, a list of 250 under a
  // button at 900 begins at 774.
  List->GetView()->SetPosition({std::min(Under.X, gScreenWidth - ScaleX(ListWidth)), Under.Y});
}

}  // namespace

// Passes its own address, since a button is found by the command it runs.
void OpenLanguagePopup() { OpenPopup(FindShownButton(OpenLanguagePopup), ItemOf<LanguageList>(), LANGUAGE_LIST_WIDTH); }

void OnLightingKey() {
  if (FindLighting()) OpenPopup(FindShownButton(OnLightingKey), ItemOf<LightingList>(), LIGHTING_LIST_WIDTH);
}
