#include "forms/controls/questions/BoardEditors.h"

#include "forms/controls/questions/DateTimeControl.h"
#include "forms/controls/questions/NumericControl.h"

namespace {

template <class Class>
EFI_STATUS ReturnUnsupported(Class&) {
  return EFI_UNSUPPORTED;
}

// Only '+' and '-' change the date.
EFI_STATUS HandleBoardDateAction(DateControl& Control, ORV_INPUT_EVENT& Event) {
  return Control.HandleEvent(Event, {.WholeRowSelects = true, .CommitsDigits = false});
}

EFI_STATUS HandleBoardTimeAction(TimeControl& Control, ORV_INPUT_EVENT& Event) {
  return Control.HandleEvent(Event, {.WholeRowSelects = true});
}

EFI_STATUS HandleBoardNumericAction(NumericControl& Control, ORV_INPUT_EVENT& Event) {
  return Event.IsTick() ? Control.HandleTick() : EFI_UNSUPPORTED;
}

}  // namespace

void AdjustControlClassesForBoard() {
  gDateControlMethods = {ReturnUnsupported, HandleBoardDateAction};
  gTimeControlMethods.HandleAction = HandleBoardTimeAction;
  gNumericControlMethods = {ReturnUnsupported, HandleBoardNumericAction};
}
