#include "screens/dialogs/ProgressDialog.h"

#include "engine/lib/HiiString.h"
#include "engine/lib/Print.h"
#include "gui/core/render/Compositor.h"
#include "screens/dialogs/Dialog.h"
#include "screens/run/SetupPointer.h"
#include "strings/Dialogs.h"

namespace {

constexpr UINTN HIGHEST_SHOWN = 99, COMPLETE = 100;

class ProgressBar final : public SetupItem {
 public:
  VALUE_KIND GetValueKind() const override { return VALUE_KIND_UINT64; }
  TypedValue GetValue() override { return TypedValue::FromNumber(Percent); }

  UINTN Percent = 0;
  UINTN Dots = 0;  // they tell that work goes on after the figure has stopped
};

enum : NODE_ID { NODE_TITLE = 1, NODE_MESSAGE, NODE_LINE, NODE_BAR };

constexpr MenuItemTemplate ProgressRows[] = {
    {NODE_TITLE, NO_PARENT, WIDGET_TYPE_LABEL},
    {NODE_MESSAGE, NO_PARENT, WIDGET_TYPE_LABEL},
    {NODE_LINE, NO_PARENT, WIDGET_TYPE_LABEL},
    {NODE_BAR, NO_PARENT, WIDGET_TYPE_RANGE_BAR, ItemOf<ProgressBar>()},
};

constexpr LayoutRun ProgressLayout[] = {
    {NODE_TITLE, Theme::DialogTitle, At(225, 254), Width(600), FitHeight()},
    {NODE_MESSAGE, Theme::Small, At(225, 304), Width(600), FitHeight()},
    {NODE_LINE, Theme::Small, At(300, 404), Width(400), FitHeight()},
    {NODE_BAR, At(300, 436), Size(424, 12), Background(Theme::Backdrop), With(Attribute::AccentColor, Theme::Accent)},
};

SetupPage gProgressDialogTree;
CoveredPage gUnderProgress;

void ShowPointer(bool Shown) {
  if (CView* Cursor = CCompositor::Instance().CursorView) Cursor->SetVisible(Shown);
  if (gPointerDeviceProtocol) {
    gPointerDeviceProtocol->SetVisibility(gPointerDeviceProtocol,
                                          Shown ? POINTER_VISIBILITY::Shown : POINTER_VISIBILITY::Hidden);
  }
}

bool IsInNotification() {
  const EFI_TPL Current = gBS->RaiseTPL(TPL_HIGH_LEVEL);
  gBS->RestoreTPL(Current);
  return Current > TPL_APPLICATION;
}

PoolString FormatProgressLine(ProgressBar& Bar) {
  constexpr TextView Dots = u"...";
  Bar.Dots = Bar.Percent < COMPLETE ? 0 : (Bar.Dots + 1) % (Dots.size() + 1);
  const PoolString Figure = WideFormat(u"%d", std::min(Bar.Percent, HIGHEST_SHOWN));
  return JoinText({ViewOf(GetHiiString(STR_PROGRESS)), ViewOf(Figure), u"%", {Dots.data(), Bar.Dots}});
}

EFI_STATUS DrawProgress(TextView Title, TextView Message, UINTN Percent, bool WithLine) {
  if (!gProgressDialogTree) {
    if (!BuildDialog(gProgressDialogTree, {}, ProgressRows, ProgressLayout)) return EFI_OUT_OF_RESOURCES;
    gUnderProgress.Remember();
  }
  ProgressBar& Bar = *FindItemById<ProgressBar>(gProgressDialogTree, NODE_BAR);
  Bar.Percent = std::min(Percent, COMPLETE);
  Bar.Node->Mark(NODE_UPDATE_TEXT);
  FindItemById(gProgressDialogTree, NODE_TITLE)->SetText(Title);
  FindItemById(gProgressDialogTree, NODE_MESSAGE)->SetText(Message);
  FindItemById(gProgressDialogTree, NODE_LINE)->SetText(ViewOf(WithLine ? FormatProgressLine(Bar) : nullptr));
  ShowSetupPage(gProgressDialogTree);
  // A timer has interrupted the work whose progress this is, so no key or click may act.
  IsInNotification() ? CCompositor::Instance().Update() : RunDialogPass();
  return EFI_SUCCESS;
}

}  // namespace

EFI_STATUS EFIAPI ShowProgressDialogOnce(UINT8 Operation, const CHAR16* Title, const CHAR16* Message,
                                         const CHAR16* /*Legend*/, UINTN Percent, void** Handle,
                                         MSGBOX_HOT_KEY* /*KeyPressed*/) {
  if (!gST->ConOut) return EFI_NOT_READY;
  switch (Operation) {
    case PROGRESS_BOX_OPEN: ShowPointer(false); return DrawProgress(ViewOf(Title), ViewOf(Message), Percent, false);
    case PROGRESS_BOX_UPDATE:
      return Handle ? DrawProgress(ViewOf(Title), ViewOf(Message), Percent, true) : EFI_UNSUPPORTED;
    case PROGRESS_BOX_CLOSE:
      ShowPointer(true);
      if (gProgressDialogTree) gUnderProgress.Uncover(gProgressDialogTree);
      return EFI_SUCCESS;
    default: return EFI_SUCCESS;
  }
}
