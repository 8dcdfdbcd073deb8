// The top of the text-mode page runner: its pages, its keyboard and what it is asked to do next.
//
// The driver runs setup graphically and never makes one. A front end that does offers each event of Reader to the
// active page and then to the application, and acts on the requests below between two events.
#pragma once

#include "forms/controls/base/Object.h"
#include "platform/base/Vector.h"

struct CONTROL_DESCRIPTOR;
class ORV_CONTROL;
class ORV_PAGE;

// How the current page was reached.
enum class NAVIGATION { None, MenuBar, Link };

class ORV_APPLICATION : public ORV_OBJECT {
 public:
  ORV_APPLICATION();
  ~ORV_APPLICATION() override;

  // Builds every page of gPageList. One that cannot be built has no object.
  EFI_STATUS Initialize();

  // Hot keys and hot clicks.
  EFI_STATUS HandleAction(ORV_INPUT_EVENT& Event) override;

  // Null when there is no object for that page.
  ORV_PAGE* GetPage(UINTN PageNumber) const;
  ORV_PAGE* ActivePage() const { return GetPage(CurrentPage); }

  // Replaces the page's object by one made from its present record. Not for a page that is handling an event.
  EFI_STATUS RebuildPage(UINTN PageNumber);

  void ShowPage(UINT16 PageNumber, NAVIGATION How);

  ActionReader Reader;
  UINT16 CurrentPage = 0;

  bool PageChanged = true;  // the current page is to be rebuilt and drawn whole
  NAVIGATION NavigationRequest = NAVIGATION::None;
  bool LanguageChanged = false;
  bool BootAttempted = false;  // a program has had the screen
  bool ExitRequested = false;

 private:
  Vector<PoolPtr<ORV_PAGE>> Pages;
};

inline PoolPtr<ORV_APPLICATION> gApplication;

// Makes gApplication for the forms that were parsed. The driver's link keeps the runner by this name.
extern "C" EFI_STATUS CreateApplication();

// The rest may be called without an application, and then finds or does nothing.

inline void RequestPageRedraw() {
  if (gApplication) gApplication->PageChanged = true;
}

// The object that shows a question, by its package, type and id.
ORV_CONTROL* FindControlOnPage(UINTN PageNumber, const CONTROL_DESCRIPTOR& Question);
ORV_CONTROL* FindControlOnActivePage(const CONTROL_DESCRIPTOR& Question);

// Whether the user is in the middle of an edit on the active page.
bool IsPageEditing();

// Whether there is an active page, and it is not modal.
bool AcceptsGlobalInput();

// True when an INCONSISTENT_IF of the active page holds; its error text has then been shown.
bool CheckActivePageInconsistency();
