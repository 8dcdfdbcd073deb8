// One run of the graphical setup, from RunGraphicalSetup to its return.
#pragma once

#include "engine/FrontEnd.h"
#include "engine/variables/Variables.h"

// The board wants its banner left off the pages.
extern bool gHideBoardItems;
// The variable cache as it was when setup first started in this boot.
extern VARIABLE_CACHE gSetupEntryValues;

bool IsGraphicalSetupRunning();
// Shows the setup pages; the first time in a run it parses the forms and builds them.
void StartSetup();
// Before the setup pages are left for the front page.
void PrepareSetupExit();
// The main loop ends after this pass.
void QuitGraphicalSetup();

// Lets go of what a file keeps for the run besides its trees, after these are freed. At namespace scope:
//   const AtSetupEnd ForgetResults{[] { gSearchResults.Clear(); }};
class AtSetupEnd {
 public:
  explicit AtSetupEnd(void (*Release)());
  static void RunAll();

 private:
  void (*const Action)();
  const AtSetupEnd* const Earlier;
};
