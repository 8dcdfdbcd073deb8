#include "forms/controls/statements/SubmenuControl.h"

#include "engine/boot/menus/SpecialItems.h"
#include "engine/text/TextScreen.h"
#include "forms/browser/Callbacks.h"
#include "forms/conditions/Conditions.h"
#include "forms/controls/base/Drawing.h"
#include "forms/controls/runner/Application.h"

void SubmenuControl::DrawRow() {
  constexpr CHAR16 Arrow[] = {GLYPH_RIGHT_TRIANGLE, u' ', CHAR_NULL};
  DrawString(CellsLeft(Left, TextLength(Arrow)), Top, Arrow, ValueAttribute());
  PoolString Prompt = FetchPrompt();
  if (Height <= 1) Prompt = ShortenText(Prompt.Get(), Width);
  DrawField(Left, Width, Prompt.Get(), PromptAttribute());
}

void SubmenuControl::Follow() {
  CONTROL_DESCRIPTOR Link = Descriptor;
  EvaluateControlCondition(Link);  // for the link's own expressions, which may write values
  SaveCallbackOldValue(nullptr);
  Notify({.Kind = ORV_NOTIFY_SUBMENU, .Index = Link.DestPage});

  if (Link.Has(CONTROL_FLAG_CALLBACK)) {
    const DRIVER_ANSWER Answer{InvokeControlCallback(Link, EFI_BROWSER_ACTION_CHANGING)};
    // The active page is by now the target.
    if (FindControlOnPage(Link.PageIndex, Link) != this) return;
    if (Answer.Refused()) return Notify({.Kind = ORV_NOTIFY_SUBMENU, .Index = Link.PageIndex});
  }
  RunSpecialControlAction(Link);
}

EFI_STATUS SubmenuControl::HandleAction(ORV_INPUT_EVENT& Event) {
  if (Event.IsTick()) return IsRefreshDue() ? EFI_SUCCESS : EFI_UNSUPPORTED;
  if (!HasFocus || !IsSelectedBy(Event)) return EFI_UNSUPPORTED;
  Follow();
  return EFI_SUCCESS;
}
