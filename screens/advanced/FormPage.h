// The form pages and the tabs of the advanced page, as the files of this folder share them.
#pragma once

#include "screens/advanced/AdvancedMode.h"

constexpr INT32 FORM_PAGE_WIDTH = 837, FORM_PAGE_HEIGHT = 466;

// The help panel's text, which follows the language.
class HelpItem final : public SetupItem {
 public:
  VALUE_KIND GetValueKind() const override { return VALUE_KIND_STRING; }
  TypedValue GetValue() override;

  bool HasQuestion = false;
};

// Shows the page; Slide lets it come in from the side. False when there is no such page.
bool SwitchFormPage(UINT16 PageNumber, bool Slide);
// One step back: to the parent form, or to the favourites. False on a top-level form.
bool OpenParentPage();

void BuildAdvancedTabs();
// The tab above the page will open that page again.
void RememberTabPage(const PAGE_DESCRIPTOR& Page);
// Marks the tab above the page, without opening it.
void FocusTabOfForm(const PAGE_DESCRIPTOR& Page);
// Gives the focus, and the mark, to the tab of the page shown: that of the favourites when it was reached from there.
void FocusTabOfShownPage();
