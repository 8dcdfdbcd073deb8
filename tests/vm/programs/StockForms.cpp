// Runs the forms engine over the form sets of the firmware's own drivers, and logs what it makes of them.
// With the option "increment" it then raises the number that has this prompt, as a user would, and saves.

#include "engine/FrontEnd.h"
#include "engine/lib/HiiString.h"
#include "engine/setup/Languages.h"
#include "engine/setup/SetupData.h"
#include "engine/variables/Save.h"
#include "engine/variables/Variables.h"
#include "forms/browser/Callbacks.h"
#include "forms/browser/FormBrowser.h"
#include "forms/conditions/Conditions.h"
#include "forms/expressions/Expression.h"
#include "forms/parser/DynamicPages.h"
#include "forms/parser/Parser.h"
#include "forms/tables/FormSets.h"
#include "forms/values/Question.h"
#include "forms/values/Values.h"
#include "platform/base/Protocol.h"
#include "platform/uefi/LoadedImage.h"
#include "tests/vm/programs/Guest.h"

namespace {

// This program has an engine of its own, which borrows the driver's setup data and its place as the browser.
EFI_STATUS StartEngine() {
  RETURN_IF_ERROR(LocateHiiProtocols());
  for (const EFI_HANDLE Image : HandlesWith(EFI_LOADED_IMAGE_PROTOCOL::Guid)) {
    if (!EFI_ERROR(LoadSetupData(Image))) break;
  }
  RETURN_IF_ERROR(ParseSetupDataHeader());
  RETURN_IF_ERROR(LoadStaticTables());
  InitializeLanguageTable();
  UninstallOtherFormBrowsers();
  RETURN_IF_ERROR(PublishProtocol(&gFormBrowser2Protocol));
  RETURN_IF_ERROR(LoadSetupValues());
  ProcessPendingFormChanges();
  return EFI_SUCCESS;
}

PoolString PromptOf(const CONTROL_DESCRIPTOR& Control) {
  return DuplicateText(GetHiiString(Control.HiiHandle, Control.Prompt).Get());
}

void LogControl(const CONTROL_DESCRIPTOR& Control) {
  const CONDITION_STATE State = EvaluateControlCondition(Control);
  UINT64 Value = 0;
  if (GetQuestionWidth(Control) <= sizeof(Value))
    ReadControlValue(Control, WritableBytesOf(Value).first(GetQuestionWidth(Control)));
  Log("control in state ", State, ": ", PromptOf(Control).Get(), " = ", Value);
}

void LogUnevaluated(const CONTROL_DESCRIPTOR& Control) {
  for (IfrOp Condition = Control.QuestionIfr; (Condition = Control.Package->EnclosingCondition(Condition));) {
    IFR_EXPRESSION_VALUE Value;
    const EFI_STATUS Status = EvaluateExpression(Control, Condition.Next(), Value);
    if (EFI_ERROR(Status))
      Log("unevaluated ", Hex{Status}, " on page ", Control.PageIndex, " at ", Control.QuestionKey);
  }
}

void LogFormSets() {
  for (const HII_FORMSET_ENTRY& FormSet : gFormSetList) {
    if (!FormSet.Package) continue;
    const auto Class = ByteReader{FormSet.Package->FormSet().After<EFI_IFR_FORM_SET>()}.Read<EFI_GUID>();
    Log("form set of ", Class == EFI_HII_PLATFORM_SETUP_FORMSET_GUID ? "setup" : "other", " class with ",
        FormSet.Pages.Size(),
        " pages: ", DuplicateText(GetHiiString(FormSet.Handle, FormSet.Header().FormSetTitle).Get()).Get());
  }
}

void Commit(const CONTROL_DESCRIPTOR& Control) {
  if (Control.Has(CONTROL_FLAG_CALLBACK))
    CHECK(InvokeControlCallback(Control, EFI_BROWSER_ACTION_CHANGING) == EFI_SUCCESS);
}

// The driver takes its page's values from the browser when the last action of that page is chosen.
void IncrementAndSave(TextView Prompt) {
  ForEachLiveControl([Prompt](const CONTROL_DESCRIPTOR& Control) {
    if (ViewOf(PromptOf(Control)) != Prompt) return;
    gActiveFormPage = Control.PageIndex;
    UINT64 Value = 0;
    const ByteSpan Bytes = WritableBytesOf(Value).first(GetQuestionWidth(Control));
    CHECK(ReadControlValue(Control, Bytes) == EFI_SUCCESS);
    ++Value;
    SaveCallbackOldValue(&Control);
    CHECK(WriteControlValue(Control, Bytes) == EFI_SUCCESS);
    Commit(Control);

    const PAGE_DESCRIPTOR& Page = gPageList[Control.PageIndex];
    Commit(Page.Controls[Page.Controls.Size() - 1]);
  });
  CHECK(SaveAllVariables() == EFI_SUCCESS);
}

}  // namespace

EFI_STATUS ImageEntry(EFI_HANDLE, EFI_SYSTEM_TABLE*) {
  CHECK(StartEngine() == EFI_SUCCESS);
  LogFormSets();
  ForEachLiveControl(LogControl);
  ForEachLiveControl(LogUnevaluated);
  if (const auto Option = ReadOption("increment")) {
    IncrementAndSave(ViewOf(WidenAscii({reinterpret_cast<const CHAR8*>(Option->Data()), Option->Size()})));
  }
  return ChecksDone();
}
