#include "screens/questions/RowItems.h"

#include "engine/boot/menus/SpecialItems.h"
#include "engine/lib/HiiString.h"
#include "engine/post/handshake/PostState.h"
#include "engine/variables/Save.h"
#include "forms/browser/Callbacks.h"
#include "forms/conditions/Conditions.h"
#include "forms/conditions/SpecialControls.h"
#include "forms/values/ConfigStrings.h"
#include "gui/core/render/Compositor.h"
#include "platform/services/SetupForms.h"
#include "screens/advanced/AdvancedMode.h"
#include "screens/dialogs/MessageBox.h"
#include "screens/dialogs/PasswordDialog.h"
#include "screens/questions/FormPages.h"
#include "screens/run/SetupPointer.h"
#include "screens/save/ExitActions.h"
#include "strings/Boot.h"

Weak<CWidget> gOpenEditor;

namespace {

void LaunchItem(const SPECIAL_CONDITION& Item) {
  // A program must not start on settings that only a reset makes true.
  if (gResetRequired) return ConfirmSaveAndReset();
  if (gStayInSetup) return;
  EFI_STATUS Status;
  {
    const ScreenLoan Loan;
    Status = LaunchSpecialItem(Item);
  }
  RefreshAfterValueChange();
  ReturnToCurrentPage();
  if (EFI_ERROR(Status) && !(Item.Entry->Flags & SPECIAL_FLAG_TYPED_ACTION))
    ShowConfirmDialog(STR_WARNING, STR_SHELL_LAUNCH_FAILED);
}

// True when the link is done with, and need not be followed.
bool RunSpecialControlActionGui(CONTROL_DESCRIPTOR& Control) {
  const SPECIAL_CONDITION Item = FindSpecialCondition(Control);
  if (!Item.Entry) return false;
  if (!IsLaunchingItem(*Item.Entry)) return RunTypedSpecialItem(Control, Item);
  LaunchItem(Item);
  return true;
}

void FollowLink(CONTROL_DESCRIPTOR Link) {
  const bool Handled = RunSpecialControlActionGui(Link);
  if (Link.DestPage == NO_PAGE || (Handled && !Link.Has(CONTROL_FLAG_CALLBACK))) return;
  const UINT32 Before = gActiveFormPage;
  SaveCallbackOldValue(nullptr);
  const EFI_STATUS Status = TellDriver(Link);
  // The driver may have asked to leave the form.
  if (gActiveFormPage != Before) return;
  if (EFI_ERROR(Status)) return OpenAdvancedPage(Before);
  AdoptLinkTarget(Link);
  OpenAdvancedPage(Link.DestPage);
}

void RunAction(const CONTROL_DESCRIPTOR& Action) {
  RouteActionQuestionConfig(Action);
  SaveCallbackOldValue(nullptr);
  TellDriver(Action);
  RefreshAfterValueChange();
}

// Counts what is written on the console while it lives. Not nested.
class ConsoleWatch {
 public:
  ConsoleWatch() : Console(gST->ConOut) {
    if (!Console) return;
    Written = 0;
    Original = std::exchange(Console->OutputString, Count);
  }
  ConsoleWatch(const ConsoleWatch&) = delete;
  ~ConsoleWatch() {
    if (Console) Console->OutputString = Original;
  }
  bool Wrote() const { return Written != 0; }

 private:
  static EFI_STATUS EFIAPI Count(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* This, const CHAR16* Text) {
    ++Written;
    return Original(This, Text);
  }

  EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* const Console;
  static inline decltype(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL::OutputString) Original;
  static inline UINTN Written;
};

}  // namespace

EFI_STATUS TellDriver(const CONTROL_DESCRIPTOR& Control, bool* DriverWrote) {
  if (!Control.Has(CONTROL_FLAG_CALLBACK)) return EFI_SUCCESS;
  const ConsoleWatch Watch;
  const EFI_STATUS Status = InvokeControlCallback(Control, EFI_BROWSER_ACTION_CHANGING);
  if (DriverWrote) *DriverWrote = Watch.Wrote();
  // Other drivers write their own boxes to the console, over the page.
  CCompositor& Compositor = CCompositor::Instance();
  if (gPageList[Control.PageIndex].PageId().FormSetGuid != MAIN_FORMSET_GUID)
    Compositor.InvalidateRect(Compositor.GetRootRect());
  return Status;
}

WidgetState QuestionRow::ComputeAccessState() {
  switch (EvaluateControlCondition(Source.Control())) {
    case COND_SUPPRESS: return State = WidgetState::Hidden;
    case COND_GRAYOUT: return State = WidgetState::Greyed;
    default: return State = Source.Control().Has(CONTROL_FLAG_READ_ONLY) ? WidgetState::Greyed : WidgetState::Normal;
  }
}

void QuestionRow::OnFocusChanged(bool Gained) {
  if (WithHelp) ShowQuestionHelp(Gained ? GetControl() : nullptr);
}

void ControlItem::OnEvent(WidgetEvent& Event) {
  if (Event.Code == WIDGET_EVENT_LABEL_CLICKED) return FocusNode(FindFocusableNode(Row.Node));
  if (Event.Code != WIDGET_EVENT_TIMER) return SetupItem::OnEvent(Event);
  gOpenEditor = Event.Number == REFRESH_PAUSE ? Node->Widget.Get() : nullptr;
}

bool ControlItem::Tick() {
  // The engine reloads a question with a refresh event by itself, but the row must still follow.
  if (RefreshInterval == 0 || ++SecondsWaited < RefreshInterval) return Control().Has(CONTROL_FLAG_REFRESH_EVENT);
  SecondsWaited = 0;
  return Reload();
}

TypedValue PromptItem::GetValue() {
  if (Row.Source.Prompt) return TypedValue::FromText(ViewOf(Row.Source.Prompt));
  const PoolString Prompt = GetHiiString(Control().HiiHandle, Control().Prompt);
  // An empty label takes no room, and the value beside it would leave its column.
  return TypedValue::FromText(ViewOf(Prompt).empty() && Node->Next ? u" " : ViewOf(Prompt));
}

void PromptItem::OnActivated(WidgetEvent&) {
  const CONTROL_DESCRIPTOR Chosen = Control();  // a copy, since the row may be given another
  if (Chosen.IsPageLink()) {
    FollowLink(Chosen);
  } else if (Chosen.ControlType == CONTROL_TYPE_PASSWORD) {
    OpenPasswordDialog(Chosen);
  } else {
    RunAction(Chosen);
  }
}

bool PromptItem::Reload() {
  if (GetSuppressIfQuestionValue(Control()) != ACTION_ITEM_REFRESH) return false;
  InvokeActionCallback(Control());
  return true;
}
